/*
 * Builds both wallet widgets, the counter board and the coin page, and wires them to their
 * components. Each builder creates the objects, stores references to the changing parts in the
 * component and returns it. Presses on the board's plus go through the wallet, which opens its
 * CoinShopPage; presses on the page go to the page component itself. Neither builder registers its
 * result with the wallet, so the caller has to set CoinBoard and CoinShopPage.
 */
#include "economy/CoinWidgets.h"

#include <string>

#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "economy/UI_CoinSystem_Page.h"
#include "economy/UI_DiffrentCoin.h"
#include "menus/PageWidgets.h"
#include "scenes/SceneWidgets.h"

using engine::GameObject;
using engine::Vec2;
using PageWidgets::ArtPoint;
using SceneWidgets::PagePoint;

namespace {

constexpr Vec2 BoardSize{360, 120};
constexpr Vec2 CardSize{900, 600};
constexpr int PopupCount = 3;
// Already shaped and in display order, so it goes to the label as it stands.
constexpr const char* PageTitle = "ﺎﻫ‌ﻪﮑﺳ";  // "coins"

// The coin icon's nudge when the count changes: trigger "Move".
std::shared_ptr<const engine::AnimatorController> IconController() {
    using namespace engine;
    // Built on first use and kept for the whole run; every icon animator gets the same const
    // object.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.Name = "CoinIcon";
        c.Parameters.push_back({"Move", AnimatorParameterType::Trigger});
        c.States.push_back({"Idle", 0, false, {}, {}});
        AnimatorState move{"Move", 0.3f, false, {}, {}};
        move.Tracks.push_back({TrackProperty::Scale, "", {{0, {1, 1, 1}, AnimationEase::Out}, {0.12f, {1.3f, 1.3f, 1}, AnimationEase::In}, {0.3f, {1, 1, 1}}}});
        c.States.push_back(std::move(move));
        // Entering Move takes the trigger of that name. The way back to Idle lists no trigger, so
        // the icon returns by itself once the nudge has played.
        c.Transitions.push_back({"", "Move", {{"Move"}}, std::nullopt});
        c.Transitions.push_back({"Move", "Idle", {}, 1.0f});
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

void OpenShop() {
    // Without a wallet the press does nothing.
    if (CoinSystem* wallet = CoinSystem::Instance()) wallet->GoToShop();
}

} // namespace

CoinSystemBoard& BuildCoinBoard(GameObject& canvas) {
    engine::Image& art = PageWidgets::AddImage(canvas, "CoinBoard", "Sprites/Ui/CoinBoard", PagePoint(880, 110), BoardSize);
    GameObject& object = art.Owner();
    auto& board = object.AddComponent<CoinSystemBoard>();

    engine::Image& icon = PageWidgets::AddImage(object, "Icon", "Sprites/Ui/Coin", ArtPoint(58, 60, BoardSize), {84, 84});
    auto& animator = icon.Owner().AddComponent<engine::Animator>();
    animator.SetController(IconController());
    // The board sets the "Move" trigger on this animator at each change it shows, so the name must
    // match the controller's parameter.
    board.CoinIconAnimator = &animator;
    board.CoinText = &PageWidgets::AddLabel(object, "Count", "", 52, ArtPoint(195, 60, BoardSize), {190, 80});

    // The plus at the right end opens the coin page.
    GameObject& plus = object.CreateChild("Plus");
    auto& plusRect = plus.AddComponent<engine::RectTransform>();
    plusRect.AnchoredPosition = ArtPoint(318, 60, BoardSize);
    plusRect.SizeDelta = {70, 70};
    // Clear, so that only the board's own art shows under the button.
    plus.AddComponent<engine::Image>().Color = engine::Color::Clear();
    plus.AddComponent<engine::Button>().OnClick.Add(OpenShop);

    // Several labels let quick changes overlap: a gain that comes while an earlier popup is still
    // active takes the next free one.
    for (int i = 0; i < PopupCount; ++i) {
        const std::string name = "Popup" + std::to_string(i);
        // Starts under the board and rises towards it (UI_DiffrentCoin::PopupController).
        engine::Text& label = PageWidgets::AddLabel(object, name.c_str(), "", 50, {20, -115}, {260, 70});
        label.Bold = true;
        GameObject& popupObject = label.Owner();
        popupObject.AddComponent<engine::Animator>().SetController(UI_DiffrentCoin::PopupController());
        auto& popup = popupObject.AddComponent<UI_DiffrentCoin>();
        popup.MyText = &label;
        board.DCoins.push_back(&popup);
    }
    return board;
}

UI_CoinSystem_Page& BuildCoinPage(GameObject& canvas) {
    PageWidgets::Page page = PageWidgets::AddPage(canvas, "CoinPage", "Sprites/Ui/MessageBox", CardSize);
    auto& coinPage = page.Root.AddComponent<UI_CoinSystem_Page>();
    // The button callbacks below keep this Ref by value and test it, so a press after the page is
    // gone does nothing.
    engine::Ref<UI_CoinSystem_Page> self(coinPage);

    GameObject& content = page.Card.CreateChild("Content");
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Content fills the card, so the positions measured on CardSize hold for its children too.
    contentRect.Stretch();
    coinPage.ContentTransform = &contentRect;
    PageWidgets::AddLabel(content, "Title", PageTitle, 60, ArtPoint(450, 90, CardSize), {600, 90}, PageWidgets::Ink);
    PageWidgets::AddImage(content, "Coin", "Sprites/Ui/Coin", ArtPoint(560, 220, CardSize), {96, 96});
    // Left empty here; the page component holds the reference through which the amount can be set.
    coinPage.VideoAdCoinValue =
        &PageWidgets::AddLabel(content, "Reward", "", 72, ArtPoint(400, 220, CardSize), {240, 100}, PageWidgets::Ink);
    engine::Button& video = PageWidgets::AddButton(content, "Video", "Sprites/Ui/Button", ArtPoint(450, 420, CardSize),
                                                   {400, 160}, "", [self] { if (self) self->OnAdVideoClick(); });
    // The button gets no label text of its own; this separate text under it gives the page a
    // reference for changing the wording.
    coinPage.VideoAdAvailibityText =
        &PageWidgets::AddLabel(video.Owner(), "Label", "", 46, {0, 6}, {380, 140});
    PageWidgets::AddIconButton(page.Card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(880, 20, CardSize),
                               [self] { if (self) self->OnCloseClick(); });
    return coinPage;
}
