#include "gameplay/HintPageBuilder.h"

#include "gameplay/HintBox.h"
#include "gameplay/HintSystem.h"
#include "ui/CanvasOrder.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

constexpr Vec2 BoxSize{880, 360};
constexpr const char* PageTitle = "راهنما";         // "hint"
constexpr const char* LockedTitle = "راهنمای دوم";  // "second hint"

// A box with its open and locked looks; the animator switches between them.
HintBox& AddBox(GameObject& card, const char* name, Vec2 at) {
    GameObject& object = card.CreateChild(name);
    Widgets::Place(object, at, BoxSize);
    // Before the box: it sets the animator's bool when the object is enabled.
    auto& animator = Widgets::AddAnimator(object, "Animations/HintBox");
    auto& box = object.AddComponent<HintBox>();
    box.MyAnimator = &animator;
    box.SwipeAudioSource = &Widgets::AddSound(object, "Audio/Sfx/Book", engine::AudioGroup::Effects);

    engine::Image& open = Widgets::AddImage(object, "Open", "Sprites/Ui/HintBox_Open", {0, 0}, BoxSize);
    // Written on the paper's rules (y 110, 174, 238 and 302 of the art): at 44 units DejaVu Sans
    // rises 41 above its baseline and skips 52 a line, so the first baseline is on the first rule
    // when the block starts at 69, and 1.23 lines step 64.
    engine::Text& text = Widgets::AddText(open.Owner(), "Text", "", 44, ArtPoint(440, 69 + 120, BoxSize), {760, 240},
                                          Palette::Ink);
    text.Alignment = engine::Alignment::UpperCenter;
    text.LineSpacing = 1.23f;
    box.HintText = &text;
    Widgets::AddImage(object, "Locked", "Sprites/Ui/HintBox_Locked", {0, 0}, BoxSize);
    return box;
}

} // namespace

HintSystem& BuildHintPage(GameObject& canvas) {
    GameObject& root = Widgets::AddLayer(canvas, "Hints");
    auto& hints = root.AddComponent<HintSystem>();
    engine::Ref<HintSystem> self(hints);

    engine::Button& button = Widgets::AddIconButton(root, "HintButton", "Sprites/Ui/Icon_Hint", ArtPoint(140, 1800),
                                                    [self] { if (self) self->OnHintButtonClick(); });
    hints.HintButtonObj = &button.Owner();

    Widgets::Page page = Widgets::AddPage(root, "HintPage", "Sprites/Ui/HintPage");
    page.Root.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::HintPage;
    // Each time the page is shown its animator starts over with a short fade in. It leaves the card in
    // place: the release that closes the page also reaches the room, so the close button must stay
    // off the room's items.
    Widgets::AddAnimator(page.Root, "Animations/HintPage");
    hints.HintPageObj = &page.Root;
    Widgets::AddText(page.Card, "Title", Widgets::Shaped(PageTitle), 64, ArtPoint(540, 405), {600, 100});
    Widgets::AddIconButton(page.Card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(1000, 330),
                           [self] { if (self) self->OnCloseClick(); });

    hints.Hint1 = &AddBox(page.Card, "Hint1", ArtPoint(540, 700));
    HintBox& second = AddBox(page.Card, "Hint2", ArtPoint(540, 1120));
    hints.Hint2 = &second;
    GameObject& locked = *second.Owner().Find("Locked");
    Widgets::AddText(locked, "Title", Widgets::Shaped(LockedTitle), 44, ArtPoint(690, 110, BoxSize), {300, 70});
    engine::Button& buy = Widgets::AddButton(locked, "Buy", "Sprites/Ui/Button_Gold", ArtPoint(440, 268, BoxSize),
                                             {308, 105}, "", [self] { if (self) self->OnClickHint2Buy(); });
    second.PurchaseButtonObj = &buy.Owner();
    hints.Hint2ButtonText = &Widgets::AddText(buy.Owner(), "Price", "", 44, {-22, 4}, {180, 70}, Palette::Ink);
    Widgets::AddImage(buy.Owner(), "Coin", "Sprites/Ui/Coin", {78, 4}, {56, 56});
    // Built open: the page hides itself in Init.
    return hints;
}
