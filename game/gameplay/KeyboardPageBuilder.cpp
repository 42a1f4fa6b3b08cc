#include "gameplay/KeyboardPageBuilder.h"

#include <string>

#include "core/MainManager.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_Keyboard_Button.h"
#include "gameplay/UI_Keyboard_ViewKey.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

constexpr Vec2 KeySize{180, 180};
constexpr Vec2 AidKeySize{240, 220};
// 88 x 104, the slot art's proportions: ten fit the strip at full size.
constexpr Vec2 SlotSize{88, 104};
constexpr float SlotLetterSize = 52;
constexpr const char* CheatLabel = "حل کن";  // "solve it"

// The price in the pale band of an aid key; written once, from the configured prices.
engine::Text& AddPrice(engine::Button& key, int price) {
    // The band's text centre is (100, 156) on the key, 56 high and 160 wide.
    return Widgets::AddText(key.Owner(), "Price", std::to_string(price), 42, ArtPoint(100, 156, AidKeySize), {160, 56},
                            Palette::Ink);
}

UI_Keyboard_Button& MakeKey(GameObject& parent) {
    GameObject& object = parent.CreateChild("Key");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SizeDelta = KeySize;
    Widgets::Paint(object, "Sprites/Ui/Key");
    object.AddComponent<engine::Button>();  // the key finds it when it wakes
    auto& key = object.AddComponent<UI_Keyboard_Button>();
    key.MyRect = rect;
    key.MyText = Widgets::AddText(object, "Letter", "", 112, {0, 10}, KeySize, Palette::Ink);
    key.MyAnimator = Widgets::AddAnimator(object, "Animations/KeyboardKey");
    return key;
}

UI_Keyboard_ViewKey& MakeSlot(GameObject& parent) {
    GameObject& object = parent.CreateChild("Slot");
    auto& slot = object.AddComponent<UI_Keyboard_ViewKey>();
    slot.MyRect = object.AddComponent<engine::RectTransform>();
    slot.MyRect->SizeDelta = SlotSize;
    Widgets::Paint(object, "Sprites/Ui/Slot").RaycastTarget = false;
    // 52 keeps the widest isolated letters (ش, ص) clear of the 88-unit slot's frame.
    slot.HintText = Widgets::AddText(object, "Hint", "", SlotLetterSize, {0, 4}, SlotSize, Palette::HintLetter);
    slot.LetterText = Widgets::AddText(object, "Letter", "", SlotLetterSize, {0, 4}, SlotSize, Palette::Ink);
    // The cursor mark sits 10 units under the slot's bottom edge.
    GameObject& line = object.CreateChild("Line");
    auto& lineRect = line.AddComponent<engine::RectTransform>();
    lineRect.AnchorMin = lineRect.AnchorMax = {0.5f, 0};
    lineRect.AnchoredPosition = {0, -16};
    lineRect.SizeDelta = {76, 13};
    Widgets::Paint(line, "Sprites/Ui/Slot_Cursor", Palette::Ink).RaycastTarget = false;
    slot.LineObj = line;
    slot.MyAniamtor = Widgets::AddAnimator(object, "Animations/KeyboardSlot");
    return slot;
}

} // namespace

UI_Keyboard& BuildKeyboardPage(GameObject& canvas) {
    GameObject& root = Widgets::AddLayer(canvas, "Keyboard");
    auto& keyboard = root.AddComponent<UI_Keyboard>();
    keyboard.MyAnimator = Widgets::AddAnimator(root, "Animations/KeyboardPage");

    GameObject& page = Widgets::AddLayer(root, "Page");
    page.AddComponent<engine::AlphaGroup>();
    keyboard.Page = page;
    // Takes every press beyond the art on a taller screen, so nothing behind the open page answers.
    GameObject& backdrop = Widgets::AddLayer(page, "Backdrop");
    backdrop.AddComponent<engine::Image>().Color = engine::Color::Clear();

    // The art covers the reference screen: its shade over the room, the card, the strips.
    GameObject& panel = page.CreateChild("Panel");
    Widgets::Place(panel, {}, Widgets::PageSize);
    Widgets::Paint(panel, "Sprites/Ui/KeyboardPage", Palette::KeyboardShade);

    // The typed word joined up, as it reads (the slots show its letters apart), on a plate of its own
    // so it reads over whatever part of the room lies above the card.
    engine::Image& plate = Widgets::AddImage(panel, "Typed", nullptr, ArtPoint(540, 572), {560, 92}, Palette::Dim(0.75f));
    keyboard.ViewText = Widgets::AddText(plate.Owner(), "Text", "", 64, {0, 4}, {560, 92});

    // Under the slots, inside the strip's dashed edge: the shaking letters stay crisp over it.
    engine::Image& wrong = Widgets::AddImage(panel, "Wrong", nullptr, ArtPoint(540, 790), {930, 172},
                                             Palette::WithAlpha(Palette::Red, 0.4f));
    keyboard.WrongWordObj = wrong.Owner();

    GameObject& slots = panel.CreateChild("Slots");
    Widgets::Place(slots, ArtPoint(540, 790), {960, 200});
    auto& slotRow = slots.AddComponent<engine::HorizontalLayout>();
    slotRow.Spacing = 6;
    slotRow.ChildAlignment = engine::Alignment::MiddleCenter;
    keyboard.ParentOfViewKeys = slotRow;

    GameObject& keys = panel.CreateChild("Keys");
    Widgets::Place(keys, ArtPoint(540, 1280), {840, 620});
    auto& grid = keys.AddComponent<engine::GridLayout>();
    grid.CellSize = KeySize;
    grid.Spacing = {40, 40};
    grid.ColumnCount = 4;
    grid.StartCorner = engine::Corner::UpperRight;
    grid.ChildAlignment = engine::Alignment::UpperCenter;
    keyboard.ParentOfButton = grid;

    MainManager* main = MainManager::Instance();
    engine::Button& lamp = Widgets::AddButton(panel, "Lamp", "Sprites/Ui/LampKey", ArtPoint(250, 1765), AidKeySize, "",
                                              [&keyboard] { keyboard.OnClickLamp(); });
    keyboard.LampButton = lamp;
    keyboard.LampButtonObj = lamp.Owner();
    keyboard.LampPriceText = AddPrice(lamp, main ? main->LampCoin : 0);
    engine::Button& bomb = Widgets::AddButton(panel, "Bomb", "Sprites/Ui/BombKey", ArtPoint(530, 1765), AidKeySize, "",
                                              [&keyboard] { keyboard.OnClickBomb(); });
    keyboard.BombButton = bomb;
    keyboard.BombButtonObj = bomb.Owner();
    keyboard.BombPriceText = AddPrice(bomb, main ? main->BombCoin : 0);
    keyboard.BackSpaceButton = Widgets::AddButton(panel, "Remove", "Sprites/Ui/BackspaceKey", ArtPoint(830, 1765), KeySize,
                                                  "", [&keyboard] { keyboard.OnRemoveClick(); });

    Widgets::AddIconButton(panel, "Close", "Sprites/Ui/Icon_Close", ArtPoint(980, 640),
                           [&keyboard] { keyboard.Deactive(); }, 130);

    engine::Button& cheat = Widgets::AddButton(panel, "Cheat", "Sprites/Ui/Button_Red", ArtPoint(200, 450), {300, 102}, "",
                                               [&keyboard] { keyboard.OnCheatClick(); });
    Widgets::AddText(cheat.Owner(), "Label", Widgets::Shaped(CheatLabel), 48, {0, 4}, {300, 102});
    keyboard.CheatButtonObj = cheat.Owner();

    keyboard.ButtonTemplate = MakeKey;
    keyboard.ViewKeyTemplate = MakeSlot;
    return keyboard;
}
