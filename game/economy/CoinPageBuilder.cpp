#include "economy/CoinPageBuilder.h"

#include "economy/UI_CoinSystem_Page.h"
#include "ui/Widgets.h"

using engine::GameObject;
using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 CardSize{900, 600};
constexpr const char* PageTitle = "سکه‌ها";  // "coins"

} // namespace

UI_CoinSystem_Page& BuildCoinPage(GameObject& canvas) {
    Widgets::Page page = Widgets::AddPage(canvas, "CoinPage", "Sprites/Ui/MessageBox", CardSize);
    auto& coinPage = page.Root.AddComponent<UI_CoinSystem_Page>();
    engine::Ref<UI_CoinSystem_Page> self(coinPage);

    GameObject& content = Widgets::AddLayer(page.Card, "Content");
    coinPage.ContentTransform = content.GetComponent<engine::RectTransform>();
    Widgets::AddText(content, "Title", Widgets::Shaped(PageTitle), 60, ArtPoint(450, 90, CardSize), {600, 90}, Palette::Ink);
    Widgets::AddImage(content, "Coin", "Sprites/Ui/Coin", ArtPoint(540, 220, CardSize), {96, 96});
    // The amount ends at x 478, just left of the coin, whatever its width.
    coinPage.VideoAdCoinValue =
        &Widgets::AddText(content, "Reward", "", 72, ArtPoint(358, 220, CardSize), {240, 100}, Palette::Ink);
    coinPage.VideoAdCoinValue->Alignment = engine::Alignment::MiddleRight;
    // Under the art's inner panel (which ends at y 380), as the message box's OK; the label's two lines
    // on the button's face, the upper 83% of its height.
    engine::Button& video = Widgets::AddButton(content, "Video", "Sprites/Ui/Button", ArtPoint(450, 470, CardSize),
                                               {400, 160}, "", [self] { if (self) self->OnAdVideoClick(); });
    coinPage.VideoAdAvailibityText = &Widgets::AddText(video.Owner(), "Label", "", 38, {0, 10}, {380, 124});
    coinPage.VideoAdAvailibityText->LineSpacing = 0.75f;
    Widgets::AddIconButton(page.Card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(880, 20, CardSize),
                           [self] { if (self) self->OnCloseClick(); });
    return coinPage;
}
