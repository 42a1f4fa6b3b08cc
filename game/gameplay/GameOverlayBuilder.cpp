#include "gameplay/GameOverlayBuilder.h"

#include "core/DeactiveMe.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "ui/Widgets.h"

using engine::GameObject;
using Widgets::ArtPoint;

namespace {

// Seconds the locked-door notice stays before it hides itself.
constexpr float DoorAlertSeconds = 1.6f;
constexpr const char* DoorAlertText = "در قفله! اول کلمه رو پیدا کن.";  // "locked! find the word first."

// Fades in, holds, fades out, then deactivates its object.
std::shared_ptr<const engine::AnimatorController> DoorAlertController() {
    engine::AnimatorController controller;
    controller.Name = "DoorAlert";
    engine::AnimatorState show;
    show.Name = "Show";
    show.Duration = DoorAlertSeconds;
    show.Tracks.push_back({engine::TrackProperty::Alpha, "",
                           {{0, {0, 0, 0}}, {0.2f, {1, 0, 0}}, {DoorAlertSeconds - 0.3f, {1, 0, 0}}, {DoorAlertSeconds, {0, 0, 0}}}});
    show.Events.push_back({DoorAlertSeconds, "DeactievMe"});
    controller.States.push_back(show);
    return std::make_shared<const engine::AnimatorController>(std::move(controller));
}

void AddItemOverlay(GameObject& canvas, GamePlayManager& manager) {
    engine::Image& book = Widgets::AddImage(canvas, "Book", "Sprites/Ui/BookPage", {0, 0}, {900, 640});
    // On the right-hand page (x 480-820, y 90-560 of the art), where a Persian book starts: lines of
    // the book's length fit its width, and seven of them its height.
    engine::Text& bookText = Widgets::AddText(book.Owner(), "Text", "", 44, {200, -5}, {340, 470}, Palette::Ink);
    bookText.Alignment = engine::Alignment::UpperCenter;
    bookText.LineSpacing = 0.95f;  // Vazirmatn's own line height is tall
    manager.Book = &book.Owner();
    manager.BookText = &bookText;

    // Between the coin board and the wall clock, so it covers neither.
    engine::Button& close = Widgets::AddIconButton(canvas, "ItemClose", "Sprites/Ui/Icon_Close", ArtPoint(975, 255), [] {
        if (GamePlayManager* gameplay = GamePlayManager::Instance()) gameplay->OnClickCloseLevelItem();
    });
    manager.LevelItemCloseButton = &close.Owner();
}

} // namespace

GameUIManager& BuildGameOverlay(GameObject& canvas, GamePlayManager& manager) {
    AddItemOverlay(canvas, manager);
    auto& ui = canvas.AddComponent<GameUIManager>();
    manager.UiManager = &ui;

    // Under room 1's lamp and left of room 2's sound button (700, 300).
    ui.LevelName = &Widgets::AddText(canvas, "LevelName", "", 52, ArtPoint(470, 240), {400, 90}, Palette::Ink);

    Widgets::AddIconButton(canvas, "KeyboardButton", "Sprites/Ui/Icon_Keyboard", ArtPoint(940, 1800), [] {
        if (GamePlayManager* gameplay = GamePlayManager::Instance()) gameplay->OnKeyBoardClick();
    });

    // Under the level name, on a plate dark enough for cream text over the light walls.
    engine::Image& plate = Widgets::AddImage(canvas, "DoorAlert", nullptr, ArtPoint(540, 345), {940, 110}, Palette::Dim(0.9f));
    GameObject& alert = plate.Owner();
    Widgets::AddText(alert, "Text", Widgets::Shaped(DoorAlertText), 48, {0, 2}, {900, 100});
    alert.AddComponent<engine::Animator>().SetController(DoorAlertController());
    alert.AddComponent<DeactiveMe>().Target = &alert;
    ui.DoorAlert = &alert;
    return ui;
}
