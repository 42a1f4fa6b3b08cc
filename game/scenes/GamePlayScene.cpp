#include "scenes/GamePlayScene.h"

#include "core/CameraAspectChecker.h"
#include "core/DeactiveMe.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "gameplay/DoorSounds.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/HintPage.h"
#include "gameplay/HintSystem.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_KeyboardPage.h"
#include "gameplay/UI_WinPage.h"
#include "input/InputManager.h"
#include "menus/MenuPages.h"
#include "menus/PauseSystem.h"
#include "scenes/SceneWidgets.h"
#include "story/StockSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color Cream{1.0f, 0.965f, 0.898f, 1};
constexpr Color Ink{0.231f, 0.165f, 0.184f, 1};
constexpr Color AlertPlate{0.118f, 0.078f, 0.094f, 0.9f};
// Seconds the locked-door notice stays before it hides itself.
constexpr float DoorAlertSeconds = 1.6f;

// The shared sound of a kind, e.g. "Audio/Sfx/CorrectWord"; the source plays in the effects group.
engine::AudioSource& AddSound(GameObject& parent, const char* name, const char* clip) {
    GameObject& object = parent.CreateChild(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    if (engine::Audio* audio = engine::Audio::Current()) source.Clip = audio->LoadClip(clip);
    source.Group = engine::AudioGroup::Effects;
    return source;
}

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

void BuildWorldObjects(engine::Scene& scene, GamePlayManager& manager) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.LocalPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& aspect = cameraObject.AddComponent<CameraAspectChecker>();
    aspect.CameraTransform = &cameraObject;
    aspect.MyCamera = &camera;
    manager.CameraAspectHandler = &aspect;
    manager.Cameras = {&camera};
    manager.grpsArr = {UiGroups::General};
    scene.CreateObject("Input").AddComponent<InputManager>();
}

void BuildSounds(GameObject& root, GamePlayManager& manager) {
    manager.CorrectWordSound = &AddSound(root, "CorrectWordSound", "Audio/Sfx/CorrectWord");
    manager.WrongWordSound = &AddSound(root, "WrongWordSound", "Audio/Sfx/WrongWord");
    manager.BookSound = &AddSound(root, "BookSound", "Audio/Sfx/Book");

    auto& doorSounds = root.AddComponent<DoorSounds>();
    doorSounds.Player = &AddSound(root, "DoorSound", "Audio/Sfx/Lock");
    if (engine::Audio* audio = engine::Audio::Current()) {
        for (const char* clip : {"Audio/Sfx/DoorOpen1", "Audio/Sfx/DoorOpen2"})
            if (const engine::AudioClip* opening = audio->LoadClip(clip)) doorSounds.Opening.push_back(opening);
        doorSounds.Lock = audio->LoadClip("Audio/Sfx/Lock");
    }
    manager.DoorSoudns = &doorSounds;
}

// The book overlay and the close button of a zoomed item, over the room and under the pages.
void BuildItemOverlay(GameObject& canvas, GamePlayManager& manager) {
    GameObject& book = canvas.CreateChild("Book");
    book.AddComponent<engine::RectTransform>().SizeDelta = {900, 640};
    book.AddComponent<engine::Image>().Sprite = SceneWidgets::LoadSprite("Sprites/Ui/BookPage");
    book.GetComponent<engine::Image>()->RaycastTarget = false;
    // On the right-hand page (x 480-820, y 90-560 of the art), where a Persian book starts: lines of
    // the book's length fit its width, and seven of them its height.
    engine::Text& bookText = SceneWidgets::AddText(book, "Text", "", 44, {200, -5}, {340, 470});
    bookText.Alignment = engine::Alignment::UpperCenter;
    bookText.Color = Ink;
    bookText.LineSpacing = 1.2f;
    manager.Book = &book;
    manager.BookText = &bookText;

    // Between the coin board and the wall clock, so it covers neither.
    engine::Button& close = SceneWidgets::AddIconButton(canvas, "ItemClose", "Sprites/Ui/Icon_Close", SceneWidgets::PagePoint(975, 255));
    close.OnClick.Add([] {
        if (GamePlayManager* gameplay = GamePlayManager::Instance()) gameplay->OnClickCloseLevelItem();
    });
    manager.LevelItemCloseButton = &close.Owner();
}

void BuildOverlay(GameObject& canvas, GamePlayManager& manager) {
    auto& ui = canvas.AddComponent<GameUIManager>();
    manager.UiManager = &ui;

    // Under room 1's lamp and left of room 2's sound button (700, 300).
    engine::Text& name = SceneWidgets::AddText(canvas, "LevelName", "", 52, SceneWidgets::PagePoint(470, 240), {400, 90});
    name.Color = Ink;
    ui.LevelName = &name;

    engine::Button& keyboard = SceneWidgets::AddIconButton(canvas, "KeyboardButton", "Sprites/Ui/Icon_Keyboard", SceneWidgets::PagePoint(940, 1800));
    keyboard.OnClick.Add([] {
        if (GamePlayManager* gameplay = GamePlayManager::Instance()) gameplay->OnKeyBoardClick();
    });

    GameObject& alert = canvas.CreateChild("DoorAlert");
    auto& rect = alert.AddComponent<engine::RectTransform>();
    // Under the level name, on a plate dark enough for cream text over the light walls.
    rect.AnchoredPosition = SceneWidgets::PagePoint(540, 345);
    rect.SizeDelta = {940, 110};
    auto& plate = alert.AddComponent<engine::Image>();
    plate.Color = AlertPlate;
    plate.RaycastTarget = false;
    SceneWidgets::AddText(alert, "Text", SceneWidgets::Shaped("در قفله! اول کلمه رو پیدا کن."), 48, {0, 2}, {900, 100})
        .Color = Cream;
    alert.AddComponent<engine::Animator>().SetController(DoorAlertController());
    alert.AddComponent<DeactiveMe>().Target = &alert;
    ui.DoorAlert = &alert;
}

} // namespace

void BuildGamePlayScene(engine::Scene& scene) {
    GameObject& root = scene.CreateObject("GamePlayManager");
    auto& manager = root.AddComponent<GamePlayManager>();
    auto& stock = root.AddComponent<StockSystem>();
    stock.Load();
    BuildWorldObjects(scene, manager);
    BuildSounds(root, manager);

    // Over the room: the level's overlay, then the answer keyboard, then the pages.
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().SortOrder = 10;
    BuildItemOverlay(canvas, manager);
    BuildOverlay(canvas, manager);

    GameObject& keyboardCanvas = scene.CreateObject("KeyboardCanvas");
    keyboardCanvas.AddComponent<engine::Canvas>().SortOrder = 20;
    manager.UIKeyboard = &BuildKeyboardPage(keyboardCanvas);

    // The hint and pause buttons and their pages sit under the keyboard, which covers them while it
    // is open (the hint button would lie on the lamp key); the win page covers everything.
    GameObject& pages = scene.CreateObject("Pages");
    pages.AddComponent<engine::Canvas>().SortOrder = 15;
    manager.MyHintSystem = &BuildHintPage(pages);
    manager.UiManager->PauseSystem = &BuildPausePage(pages);
    GameObject& winCanvas = scene.CreateObject("WinCanvas");
    winCanvas.AddComponent<engine::Canvas>().SortOrder = 30;
    manager.UiManager->WinPage = &BuildWinPage(winCanvas);
}
