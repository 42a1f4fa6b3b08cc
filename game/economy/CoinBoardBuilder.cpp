/*
 * Puts the coin counter together from widgets and hands the board component references to the
 * parts it drives: the icon's animator, the count text and the popups. Texts start empty, since
 * the board and popups fill them at run time. The plus does not touch the board; it goes straight
 * to the wallet.
 */
#include "economy/CoinBoardBuilder.h"

#include <string>

#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "economy/UI_DiffrentCoin.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

constexpr Vec2 BoardSize{360, 120};
constexpr int PopupCount = 3;

// The coin icon's nudge when the count changes: trigger "Move".
std::shared_ptr<const engine::AnimatorController> IconController() {
    using namespace engine;
    // The lambda runs once, on the first call; later boards share the same const controller.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.Name = "CoinIcon";
        c.Parameters.push_back({"Move", AnimatorParameterType::Trigger});
        c.States.push_back({"Idle", 0, false, {}, {}});
        AnimatorState move{"Move", 0.3f, false, {}, {}};
        // The scale goes from 1 to 1.3 at 0.12 s and is back at 1 at 0.3 s, the full length of the
        // state, so the return to Idle shows no jump.
        move.Tracks.push_back({TrackProperty::Scale, "", {{0, {1, 1, 1}, AnimationEase::Out}, {0.12f, {1.3f, 1.3f, 1}, AnimationEase::In}, {0.3f, {1, 1, 1}}}});
        c.States.push_back(std::move(move));
        c.Transitions.push_back({"", "Move", {{"Move"}}, std::nullopt});
        c.Transitions.push_back({"Move", "Idle", {}, 1.0f});
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

void OpenShop() {
    if (CoinSystem* wallet = CoinSystem::Instance()) wallet->GoToShop();
}

} // namespace

CoinSystemBoard& BuildCoinBoard(GameObject& canvas) {
    engine::Image& art = Widgets::AddImage(canvas, "CoinBoard", "Sprites/Ui/CoinBoard", ArtPoint(880, 110), BoardSize);
    GameObject& object = art.Owner();
    auto& board = object.AddComponent<CoinSystemBoard>();

    engine::Image& icon = Widgets::AddImage(object, "Icon", "Sprites/Ui/Coin", ArtPoint(58, 60, BoardSize), {84, 84});
    auto& animator = icon.Owner().AddComponent<engine::Animator>();
    animator.SetController(IconController());
    board.CoinIconAnimator = &animator;
    board.CoinText = &Widgets::AddText(object, "Count", "", 52, ArtPoint(195, 60, BoardSize), {190, 80});

    // The plus at the right end opens the coin page.
    GameObject& plus = object.CreateChild("Plus");
    Widgets::Place(plus, ArtPoint(318, 60, BoardSize), {70, 70});
    // The image is fully clear: the button has its 70 by 70 area but draws nothing of its own over
    // the board.
    plus.AddComponent<engine::Image>().Color = engine::Color::Clear();
    // OpenShop looks the wallet up at the press, so the board can be built before the wallet
    // exists.
    plus.AddComponent<engine::Button>().OnClick.Add(OpenShop);

    // CoinSystemBoard::Refresh takes the first popup whose object is inactive. With all three
    // busy, a fourth change still rolls the count but pops no label.
    for (int i = 0; i < PopupCount; ++i) {
        const std::string name = "Popup" + std::to_string(i);
        // Starts under the board and rises towards it (UI_DiffrentCoin::PopupController).
        engine::Text& label = Widgets::AddText(object, name.c_str(), "", 50, {20, -115}, {260, 70});
        label.Bold = true;
        GameObject& popupObject = label.Owner();
        popupObject.AddComponent<engine::Animator>().SetController(UI_DiffrentCoin::PopupController());
        auto& popup = popupObject.AddComponent<UI_DiffrentCoin>();
        popup.MyText = &label;
        board.DCoins.push_back(&popup);
    }
    return board;
}
