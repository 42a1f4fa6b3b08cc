#include "gameplay/HintPage.h"

#include "gameplay/HintBox.h"
#include "gameplay/HintSystem.h"
#include "menus/PageWidgets.h"
#include "scenes/SceneWidgets.h"

using engine::GameObject;
using engine::Vec2;
using PageWidgets::ArtPoint;
using SceneWidgets::PagePoint;

namespace {

constexpr Vec2 BoxSize{880, 360};
constexpr const char* PageTitle = "ﺎﻤﻨﻫﺍﺭ";          // "hint"
constexpr const char* LockedTitle = "ﻡﻭﺩ ﯼﺎﻤﻨﻫﺍﺭ";   // "second hint"

// A box with its open and locked looks; the animator switches between them.
HintBox& AddBox(GameObject& card, const char* name, Vec2 at) {
    GameObject& object = card.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = BoxSize;
    // Before the box: it sets the animator's bool when the object is enabled.
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(PageWidgets::LoadController(object, "Animations/HintBox"));
    auto& box = object.AddComponent<HintBox>();
    box.MyAnimator = &animator;
    box.SwipeAudioSource = &PageWidgets::AddSound(object, "Audio/Sfx/Book", engine::AudioGroup::Effects);

    engine::Image& open = PageWidgets::AddImage(object, "Open", "Sprites/Ui/HintBox_Open", {0, 0}, BoxSize);
    // Written on the paper's rules (y 110, 174, 238 and 302 of the art): at 44 units DejaVu Sans
    // rises 41 above its baseline and skips 52 a line, so the first baseline is on the first rule
    // when the block starts at 69, and 1.23 lines step 64.
    engine::Text& text = PageWidgets::AddLabel(open.Owner(), "Text", "", 44, ArtPoint(440, 69 + 120, BoxSize),
                                               {760, 240}, PageWidgets::Ink);
    text.Alignment = engine::Alignment::UpperCenter;
    text.LineSpacing = 1.23f;
    box.HintText = &text;
    PageWidgets::AddImage(object, "Locked", "Sprites/Ui/HintBox_Locked", {0, 0}, BoxSize);
    return box;
}

} // namespace

HintSystem& BuildHintPage(GameObject& canvas) {
    GameObject& root = canvas.CreateChild("Hints");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& hints = root.AddComponent<HintSystem>();
    engine::Ref<HintSystem> self(hints);

    engine::Button& button = PageWidgets::AddIconButton(root, "HintButton", "Sprites/Ui/Icon_Hint", PagePoint(140, 1800),
                                                        [self] { if (self) self->OnHintButtonClick(); });
    hints.HintButtonObj = &button.Owner();

    PageWidgets::Page page = PageWidgets::AddPage(root, "HintPage", "Sprites/Ui/HintPage");
    // A canvas one above the one it is built in, so the page also covers the buttons built after it
    // there (the pause button).
    const engine::Canvas* pages = canvas.GetComponent<engine::Canvas>();
    page.Root.AddComponent<engine::Canvas>().SortOrder = (pages ? pages->SortOrder : 0) + 1;
    // Each time the page is shown its animator starts over with a short fade in. It leaves the card in
    // place: the release that closes the page also reaches the room, so the close button must stay
    // off the room's items.
    page.Root.AddComponent<engine::Animator>().SetController(PageWidgets::LoadController(page.Root, "Animations/HintPage"));
    hints.HintPageObj = &page.Root;
    PageWidgets::AddLabel(page.Card, "Title", PageTitle, 64, PagePoint(540, 405), {600, 100});
    PageWidgets::AddIconButton(page.Card, "Close", "Sprites/Ui/Icon_Close", PagePoint(1000, 330),
                               [self] { if (self) self->OnCloseClick(); });

    hints.Hint1 = &AddBox(page.Card, "Hint1", PagePoint(540, 700));
    HintBox& second = AddBox(page.Card, "Hint2", PagePoint(540, 1120));
    hints.Hint2 = &second;
    GameObject& locked = *second.Owner().Find("Locked");
    PageWidgets::AddLabel(locked, "Title", LockedTitle, 44, ArtPoint(690, 110, BoxSize), {300, 70});
    engine::Button& buy = PageWidgets::AddButton(locked, "Buy", "Sprites/Ui/Button_Gold", ArtPoint(440, 268, BoxSize),
                                                 {308, 105}, "", [self] { if (self) self->OnClickHint2Buy(); });
    second.PurchaseButtonObj = &buy.Owner();
    hints.Hint2ButtonText = &PageWidgets::AddLabel(buy.Owner(), "Price", "", 44, {-22, 4}, {180, 70}, PageWidgets::Ink);
    PageWidgets::AddImage(buy.Owner(), "Coin", "Sprites/Ui/Coin", {78, 4}, {56, 56});
    // Built open: the page hides itself in Init.
    return hints;
}
