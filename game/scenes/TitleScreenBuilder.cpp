#include "scenes/TitleScreenBuilder.h"

#include "scenes/TitleScreen.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* TapToStart = "برای شروع بزن";  // "tap to start"
constexpr float FontSize = 56;

} // namespace

TitleScreen& BuildTitleScreen(engine::GameObject& canvas) {
    engine::GameObject& title = canvas.CreateChild("TitleScreen");
    // Beside the art in a window wider than the art.
    title.AddComponent<engine::Image>().Color = Palette::Backdrop;
    auto& tapArea = title.AddComponent<engine::Button>();
    auto& screen = title.AddComponent<TitleScreen>();
    screen.TapArea = &tapArea;
    // The art draws the logo; the tap line goes on its pale band (x 240-840, y 1760-1860).
    Widgets::AddImage(title, "Art", "Sprites/Ui/Title", {0, 0}, Widgets::PageSize);
    Widgets::AddText(title, "TapToStart", Widgets::Shaped(TapToStart), FontSize, Widgets::ArtPoint(540, 1808),
                     {1000, FontSize * 3}, Palette::Ink);
    return screen;
}
