#include "gameplay/UI_KeyboardPage.h"

#include <string>

#include "core/MainManager.h"
#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Ui.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_KeyboardText.h"
#include "gameplay/UI_Keyboard_Button.h"
#include "gameplay/UI_Keyboard_ViewKey.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color Ink{0.20f, 0.13f, 0.08f, 1};
constexpr Color FaintInk{0.20f, 0.13f, 0.08f, 0.35f};
constexpr Color KeyFallback{0.96f, 0.90f, 0.78f, 1};
constexpr Color PanelFallback{0.42f, 0.29f, 0.19f, 1};

engine::RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorsAndPivot(anchor);
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

// The sprite when it can be loaded (a window or a headless display), else a plain rectangle of fallback.
engine::Image& AddImage(GameObject& object, const char* sprite, Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    engine::Display* display = engine::Display::Current();
    image.Sprite = display ? display->LoadSprite(std::string("Sprites/Ui/") + sprite) : nullptr;
    image.Color = image.Sprite ? Color::White() : fallback;
    return image;
}

engine::Text& AddText(GameObject& parent, const char* name, float fontSize, Color colour) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& text = object.AddComponent<engine::Text>();
    text.FontSize = fontSize;
    text.Color = colour;
    text.Alignment = engine::Alignment::MiddleCenter;
    text.Wrap = false;
    text.RaycastTarget = false;
    return text;
}

engine::Animator& AddAnimator(GameObject& object, const char* controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(engine::AnimatorSystem::Of(object.GetWorld()).LoadController(std::string("Animations/") + controller));
    return animator;
}

engine::Button& AddKey(GameObject& parent, const char* name, const char* sprite, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, {0.5f, 0}, position, size);
    AddImage(object, sprite, KeyFallback);
    return object.AddComponent<engine::Button>();
}

// A price under an aid key; the scene writes it once, from the configured prices.
engine::Text& AddPrice(engine::Button& key, int price) {
    engine::Text& text = AddText(key.Owner(), "Price", 40, Ink);
    auto* rect = text.Owner().GetComponent<engine::RectTransform>();
    rect->SetAnchorsAndPivot({0.5f, 0});
    rect->AnchoredPosition = {0, -50};
    rect->SizeDelta = {200, 50};
    text.SetText(std::to_string(price));
    return text;
}

UI_Keyboard_Button& MakeKey(GameObject& parent) {
    GameObject& object = parent.CreateChild("Key");
    object.AddComponent<engine::RectTransform>().SizeDelta = {200, 170};
    AddImage(object, "Key", KeyFallback);
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& letter = AddText(object, "Letter", 110, Ink);
    auto& animator = AddAnimator(object, "KeyboardKey");
    auto& key = object.AddComponent<UI_Keyboard_Button>();
    key.MyText = letter;
    key.MyRect = object.GetComponent<engine::RectTransform>();
    key.MyButton = button;
    key.MyAnimator = animator;
    return key;
}

UI_Keyboard_ViewKey& MakeSlot(GameObject& parent) {
    GameObject& object = parent.CreateChild("Slot");
    object.AddComponent<engine::RectTransform>().SizeDelta = {96, 120};
    AddImage(object, "Slot", Color{1, 1, 1, 0.85f}).RaycastTarget = false;
    engine::Text& hint = AddText(object, "Hint", 84, FaintInk);
    engine::Text& letter = AddText(object, "Letter", 84, Ink);
    GameObject& line = object.CreateChild("Line");
    Place(line, {0.5f, 0}, {0, 6}, {80, 12});
    AddImage(line, "Slot_Cursor", Ink).RaycastTarget = false;
    auto& animator = AddAnimator(object, "KeyboardSlot");
    auto& slot = object.AddComponent<UI_Keyboard_ViewKey>();
    slot.MyRect = object.GetComponent<engine::RectTransform>();
    slot.LetterText = letter;
    slot.HintText = hint;
    slot.LineObj = line;
    slot.MyAniamtor = animator;
    return slot;
}

} // namespace

UI_Keyboard& BuildKeyboardPage(GameObject& canvas) {
    GameObject& root = canvas.CreateChild("Keyboard");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& keyboard = root.AddComponent<UI_Keyboard>();
    keyboard.MyAnimator = AddAnimator(root, "KeyboardPage");

    GameObject& page = root.CreateChild("Page");
    page.AddComponent<engine::RectTransform>().Stretch();
    page.AddComponent<engine::AlphaGroup>();
    keyboard.Page = page;
    // The dim backdrop takes every press, so nothing behind the open page answers.
    GameObject& backdrop = page.CreateChild("Backdrop");
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().Color = {0, 0, 0, 0.55f};

    GameObject& panel = page.CreateChild("Panel");
    Place(panel, {0.5f, 0}, {0, 30}, {1050, 1250});
    AddImage(panel, "KeyboardPage", PanelFallback);

    GameObject& typed = panel.CreateChild("Typed");
    Place(typed, {0.5f, 1}, {0, -40}, {980, 90});
    keyboard.ViewText = AddText(typed, "Text", 60, Color::White());

    GameObject& slots = panel.CreateChild("Slots");
    Place(slots, {0.5f, 1}, {0, -150}, {1010, 130});
    auto& slotRow = slots.AddComponent<engine::HorizontalLayout>();
    slotRow.Spacing = 6;
    slotRow.ChildAlignment = engine::Alignment::MiddleCenter;
    keyboard.ParentOfViewKeys = slotRow;

    GameObject& wrong = panel.CreateChild("Wrong");
    Place(wrong, {0.5f, 1}, {0, -140}, {1030, 150});
    auto& wrongImage = wrong.AddComponent<engine::Image>();
    wrongImage.Color = {0.85f, 0.1f, 0.1f, 0.45f};
    wrongImage.RaycastTarget = false;
    keyboard.WrongWordObj = wrong;

    GameObject& keys = panel.CreateChild("Keys");
    Place(keys, {0.5f, 1}, {0, -320}, {960, 620});
    auto& grid = keys.AddComponent<engine::GridLayout>();
    grid.CellSize = {220, 185};
    grid.Spacing = {24, 20};
    grid.ColumnCount = 4;
    grid.StartCorner = engine::Corner::UpperRight;
    grid.ChildAlignment = engine::Alignment::UpperCenter;
    keyboard.ParentOfButton = grid;

    MainManager* main = MainManager::Instance();
    engine::Button& remove = AddKey(panel, "Remove", "BackspaceKey", {380, 110}, {200, 150});
    remove.OnClick.Add([&keyboard] { keyboard.OnRemoveClick(); });
    keyboard.BackSpaceButton = remove;
    engine::Button& lamp = AddKey(panel, "Lamp", "LampKey", {130, 130}, {170, 150});
    lamp.OnClick.Add([&keyboard] { keyboard.OnClickLamp(); });
    keyboard.LampButton = lamp;
    keyboard.LampButtonObj = lamp.Owner();
    keyboard.LampPriceText = AddPrice(lamp, main ? main->LampCoin : 0);
    engine::Button& bomb = AddKey(panel, "Bomb", "BombKey", {-130, 130}, {170, 150});
    bomb.OnClick.Add([&keyboard] { keyboard.OnClickBomb(); });
    keyboard.BombButton = bomb;
    keyboard.BombButtonObj = bomb.Owner();
    keyboard.BombPriceText = AddPrice(bomb, main ? main->BombCoin : 0);
    engine::Button& close = AddKey(panel, "Close", "Icon_Close", {-380, 110}, {150, 150});
    close.OnClick.Add([&keyboard] { keyboard.Deactive(); });

    engine::Button& cheat = AddKey(page, "Cheat", "Button_Red", {0, 1400}, {260, 110});
    AddText(cheat.Owner(), "Label", 50, Color::White()).SetText(KeyboardText::ForDisplay("حل کن"));
    cheat.OnClick.Add([&keyboard] { keyboard.OnCheatClick(); });
    keyboard.CheatButtonObj = cheat.Owner();

    keyboard.ButtonTemplate = MakeKey;
    keyboard.ViewKeyTemplate = MakeSlot;
    return keyboard;
}
