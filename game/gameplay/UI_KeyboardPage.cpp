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

constexpr Color Ink{0.231f, 0.165f, 0.184f, 1};        // #3B2A2F
constexpr Color FaintGold{0.851f, 0.557f, 0.122f, 0.7f};  // #D98E1F at 70 %: the lamp's suggestion
constexpr Color Cream{1.0f, 0.965f, 0.898f, 1};         // #FFF6E5
constexpr Color Dim{0.118f, 0.078f, 0.094f, 0.55f};     // #1E1418, the shade over the room
constexpr Color TypedPlate{0.118f, 0.078f, 0.094f, 0.75f};

// The page art is drawn for the 1080 x 1920 reference screen; its guide gives points from the top-left.
constexpr float ArtHeight = 1920;

// Centres the object on a point of the page art, at a size in canvas units.
engine::RectTransform& PlaceOnArt(GameObject& object, Vec2 guidePoint, Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = rect.AnchorMax = {0, 0};
    rect.AnchoredPosition = {guidePoint.X, ArtHeight - guidePoint.Y};
    rect.SizeDelta = size;
    return rect;
}

// Centred in the parent, offset in canvas units.
engine::RectTransform& PlaceInParent(GameObject& object, Vec2 offset, Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = offset;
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

engine::Text& AddText(GameObject& parent, const char* name, float fontSize, Color colour, Vec2 offset = {}, Vec2 size = {}) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Stretch();
    rect.AnchoredPosition = offset;
    rect.SizeDelta = size;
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

engine::Button& AddArtButton(GameObject& parent, const char* name, const char* sprite, Vec2 guidePoint, Vec2 size, Color fallback) {
    GameObject& object = parent.CreateChild(name);
    PlaceOnArt(object, guidePoint, size);
    AddImage(object, sprite, fallback);
    return object.AddComponent<engine::Button>();
}

// The price in the pale band of an aid key; written once, from the configured prices.
engine::Text& AddPrice(engine::Button& key, int price) {
    // The band's text centre is (100, 156) on the 240 x 220 key: 20 left of and 46 below its centre.
    engine::Text& text = AddText(key.Owner(), "Price", 42, Ink, {-20, -46}, {-80, -164});
    text.SetText(std::to_string(price));
    return text;
}

UI_Keyboard_Button& MakeKey(GameObject& parent) {
    GameObject& object = parent.CreateChild("Key");
    object.AddComponent<engine::RectTransform>().SizeDelta = {180, 180};
    AddImage(object, "Key", Cream);
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& letter = AddText(object, "Letter", 112, Ink, {0, 10});
    auto& animator = AddAnimator(object, "KeyboardKey");
    auto& key = object.AddComponent<UI_Keyboard_Button>();
    key.MyText = letter;
    key.MyRect = object.GetComponent<engine::RectTransform>();
    key.MyButton = button;
    key.MyAnimator = animator;
    return key;
}

// 88 x 104, the slot art's proportions: ten fit the strip at full size.
constexpr Vec2 SlotSize{88, 104};

UI_Keyboard_ViewKey& MakeSlot(GameObject& parent) {
    GameObject& object = parent.CreateChild("Slot");
    object.AddComponent<engine::RectTransform>().SizeDelta = SlotSize;
    AddImage(object, "Slot", Cream).RaycastTarget = false;
    // 60 keeps the widest isolated letters (ش, ص) inside the 88-unit slot.
    engine::Text& hint = AddText(object, "Hint", 60, FaintGold, {0, 4});
    engine::Text& letter = AddText(object, "Letter", 60, Ink, {0, 4});
    // The cursor mark sits 10 units under the slot's bottom edge.
    GameObject& line = object.CreateChild("Line");
    auto& lineRect = line.AddComponent<engine::RectTransform>();
    lineRect.AnchorMin = lineRect.AnchorMax = {0.5f, 0};
    lineRect.AnchoredPosition = {0, -16};
    lineRect.SizeDelta = {76, 13};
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
    // Takes every press beyond the art on a taller screen, so nothing behind the open page answers.
    GameObject& backdrop = page.CreateChild("Backdrop");
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().Color = Color::Clear();

    // The art covers the reference screen: its shade over the room, the card, the strips.
    GameObject& panel = page.CreateChild("Panel");
    PlaceInParent(panel, {}, {1080, ArtHeight});
    AddImage(panel, "KeyboardPage", Dim);

    // The typed word joined up, as it reads (the slots show its letters apart), on a plate of its own
    // so it reads over whatever part of the room lies above the card.
    GameObject& typed = panel.CreateChild("Typed");
    PlaceOnArt(typed, {540, 572}, {560, 92});
    auto& plate = typed.AddComponent<engine::Image>();
    plate.Color = TypedPlate;
    plate.RaycastTarget = false;
    keyboard.ViewText = AddText(typed, "Text", 64, Cream, {0, 4});

    // Under the slots, inside the strip's dashed edge: the shaking letters stay crisp over it.
    GameObject& wrong = panel.CreateChild("Wrong");
    PlaceOnArt(wrong, {540, 790}, {930, 172});
    auto& wrongImage = wrong.AddComponent<engine::Image>();
    wrongImage.Color = {0.878f, 0.322f, 0.247f, 0.4f};  // the art's red
    wrongImage.RaycastTarget = false;
    keyboard.WrongWordObj = wrong;

    GameObject& slots = panel.CreateChild("Slots");
    PlaceOnArt(slots, {540, 790}, {960, 200});
    auto& slotRow = slots.AddComponent<engine::HorizontalLayout>();
    slotRow.Spacing = 6;
    slotRow.ChildAlignment = engine::Alignment::MiddleCenter;
    keyboard.ParentOfViewKeys = slotRow;

    GameObject& keys = panel.CreateChild("Keys");
    PlaceOnArt(keys, {540, 1280}, {840, 620});
    auto& grid = keys.AddComponent<engine::GridLayout>();
    grid.CellSize = {180, 180};
    grid.Spacing = {40, 40};
    grid.ColumnCount = 4;
    grid.StartCorner = engine::Corner::UpperRight;
    grid.ChildAlignment = engine::Alignment::UpperCenter;
    keyboard.ParentOfButton = grid;

    MainManager* main = MainManager::Instance();
    engine::Button& lamp = AddArtButton(panel, "Lamp", "LampKey", {250, 1765}, {240, 220}, FaintGold);
    lamp.OnClick.Add([&keyboard] { keyboard.OnClickLamp(); });
    keyboard.LampButton = lamp;
    keyboard.LampButtonObj = lamp.Owner();
    keyboard.LampPriceText = AddPrice(lamp, main ? main->LampCoin : 0);
    engine::Button& bomb = AddArtButton(panel, "Bomb", "BombKey", {530, 1765}, {240, 220}, Color{0.878f, 0.322f, 0.247f, 1});
    bomb.OnClick.Add([&keyboard] { keyboard.OnClickBomb(); });
    keyboard.BombButton = bomb;
    keyboard.BombButtonObj = bomb.Owner();
    keyboard.BombPriceText = AddPrice(bomb, main ? main->BombCoin : 0);
    engine::Button& remove = AddArtButton(panel, "Remove", "BackspaceKey", {830, 1765}, {180, 180}, Cream);
    remove.OnClick.Add([&keyboard] { keyboard.OnRemoveClick(); });
    keyboard.BackSpaceButton = remove;

    engine::Button& close = AddArtButton(panel, "Close", "Button_Round", {980, 640}, {130, 130}, FaintGold);
    GameObject& closeIcon = close.Owner().CreateChild("Icon");
    PlaceInParent(closeIcon, {0, 2}, {78, 78});
    AddImage(closeIcon, "Icon_Close", Ink).RaycastTarget = false;
    close.OnClick.Add([&keyboard] { keyboard.Deactive(); });

    engine::Button& cheat = AddArtButton(panel, "Cheat", "Button_Red", {200, 450}, {300, 102}, Color{0.878f, 0.322f, 0.247f, 1});
    AddText(cheat.Owner(), "Label", 48, Cream, {0, 4}).SetText(KeyboardText::ForDisplay("حل کن"));
    cheat.OnClick.Add([&keyboard] { keyboard.OnCheatClick(); });
    keyboard.CheatButtonObj = cheat.Owner();

    keyboard.ButtonTemplate = MakeKey;
    keyboard.ViewKeyTemplate = MakeSlot;
    return keyboard;
}
