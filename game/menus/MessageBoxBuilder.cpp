/*
 * Builds the message box with its text and OK button, and hands the panel and text to the
 * MessageBox component that shows and fills them.
 */
#include "menus/MessageBoxBuilder.h"

#include "menus/MessageBox.h"
#include "ui/Widgets.h"

using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 CardSize{900, 600};
constexpr const char* OkLabel = "باشه";  // "OK"

} // namespace

MessageBox& BuildMessageBox(engine::GameObject& canvas) {
    engine::GameObject& root = Widgets::AddLayer(canvas, "MessageBox");
    auto& box = root.AddComponent<MessageBox>();
    engine::Ref<MessageBox> self(box);
    Widgets::Page page = Widgets::AddPage(root, "Panel", "Sprites/Ui/MessageBox", CardSize);
    box.Panel = &page.Root;
    // Inside the art's inner panel (x 50-850, y 50-380) with a margin: the widest line keeps clear of its edges.
    box.MessageText = &Widgets::AddText(page.Card, "Text", "", box.MessageFontSize, ArtPoint(450, 215, CardSize), {720, 330},
                                        Palette::Ink);
    box.MessageText->LineSpacing = 1.3f;
    // MessageBox::FitMessage shrinks a wide line to the rectangle's 720 instead: one measuring 900
    // at size 50 is drawn at 50 * 720 / 900 * 0.97 = 38.8.
    box.MessageText->Wrap = false;
    Widgets::AddButton(page.Card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, CardSize), {352, 120},
                       Widgets::Shaped(OkLabel), [self] { if (self) self->OnClickOk(); });
    return box;
}
