/*
 * Creates the backend helper and the two update pages it shows and hides. Both pages come from
 * AddUpdatePage and differ in message and in whether the player may put the update off; their
 * buttons lead back to the helper.
 */
#include "services/BackendHelperBuilder.h"

#include "services/BackendHelper.h"
#include "text/ShapedLines.h"
#include "ui/Widgets.h"

using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 CardSize{900, 600};
constexpr const char* ForceText = "نسخه‌ی تازه‌ی بازی آمده است.\nبرای ادامه، بازی را به‌روز کنید.";
constexpr const char* AvailableText = "نسخه‌ی تازه‌ای از بازی آمده است.\nبه‌روزش می‌کنید؟";
constexpr const char* UpdateLabel = "به‌روزرسانی";  // "update"
constexpr const char* LaterLabel = "بعداً";          // "later"

// canWait decides whether there is a Later button; without it the page offers no way to close it.
engine::GameObject& AddUpdatePage(engine::GameObject& canvas, const char* name, const char* message, BackendHelper& helper,
                                  bool canWait) {
    Widgets::Page page = Widgets::AddPage(canvas, name, "Sprites/Ui/MessageBox", CardSize);
    // If the message cannot be broken into shaped lines, the raw text is shown instead.
    engine::Text& text = Widgets::AddText(page.Card, "Text", ShapedLines(message, 36).value_or(message), 50,
                                          ArtPoint(450, 215, CardSize), {800, 330}, Palette::Ink);
    text.LineSpacing = 1.3f;
    engine::Ref<BackendHelper> self(helper);
    // A lone button sits at x 450, the middle of the 900-wide card; with Later at 260 it moves to
    // 640. The handlers test self before each use.
    Widgets::AddButton(page.Card, "Update", "Sprites/Ui/Button", ArtPoint(canWait ? 640 : 450, 470, CardSize), {330, 120},
                       Widgets::Shaped(UpdateLabel), [self] { if (self) self->OnClickUpdateGame(); });
    if (canWait)
        Widgets::AddButton(page.Card, "Later", "Sprites/Ui/Button_Gold", ArtPoint(260, 470, CardSize), {330, 120},
                           Widgets::Shaped(LaterLabel), [self] { if (self) self->OnClickLater(); });
    return page.Root;
}

} // namespace

BackendHelper& BuildBackendHelper(engine::GameObject& core, engine::GameObject& canvas) {
    auto& helper = core.AddComponent<BackendHelper>();
    helper.ForceUpdatePage = &AddUpdatePage(canvas, "ForceUpdatePage", ForceText, helper, false);
    helper.AvailbleUpdatePage = &AddUpdatePage(canvas, "AvailbleUpdatePage", AvailableText, helper, true);
    return helper;
}
