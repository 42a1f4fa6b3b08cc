#include "menus/ToastBuilder.h"

#include "menus/UI_Toast.h"
#include "ui/Widgets.h"

using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 PlateSize{940, 190};

} // namespace

UI_Toast& BuildToast(engine::GameObject& canvas) {
    engine::GameObject& root = Widgets::AddLayer(canvas, "Toast");
    auto& toast = root.AddComponent<UI_Toast>();
    // Above the bottom edge, clear of the answer keyboard's keys and of every page's buttons' row.
    engine::Image& plate = Widgets::AddImage(root, "Plate", nullptr, ArtPoint(540, 1700), PlateSize, Palette::Dim(0.85f));
    toast.Plate = &plate.Owner();
    toast.Label = &Widgets::AddText(plate.Owner(), "Text", "", 44, {0, 0}, PlateSize - engine::Vec2{40, 20});
    toast.Label->LineSpacing = 1.2f;
    plate.Owner().SetActive(false);
    return toast;
}
