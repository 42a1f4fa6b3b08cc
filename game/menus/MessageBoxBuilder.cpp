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
    box.MessageText = &Widgets::AddText(page.Card, "Text", "", 50, ArtPoint(450, 215, CardSize), {800, 330}, Palette::Ink);
    box.MessageText->LineSpacing = 1.3f;
    Widgets::AddButton(page.Card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, CardSize), {352, 120},
                       Widgets::Shaped(OkLabel), [self] { if (self) self->OnClickOk(); });
    return box;
}
