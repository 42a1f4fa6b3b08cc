#include "core/PleaseWaitBuilder.h"

#include "core/Core.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* PleaseWait = "لطفا صبر کنید";  // "please wait"
constexpr float FontSize = 56;

} // namespace

void BuildPleaseWait(engine::GameObject& canvas, Core& core) {
    engine::GameObject& wait = canvas.CreateChild("PleaseWait");
    wait.AddComponent<engine::Image>().Color = Palette::Backdrop;
    engine::Text& message = Widgets::AddText(wait, "Message", Widgets::Shaped(PleaseWait), FontSize, {0, 0},
                                             {1000, FontSize * 3}, Palette::BackdropText);
    // A boot error stands here too: file names and messages in Latin script, broken to the screen's width.
    message.Wrap = true;
    core.PleaseWaitText = &message;
    wait.SetActive(false);
    core.PleaseWaitObj = &wait;
}
