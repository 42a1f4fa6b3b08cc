/*
 * Assembles the pause layer of a gameplay canvas: one root object carries the animator and the
 * PauseSystem, and the buttons placed under it call that component's handlers. The settings page
 * is built on the canvas beside the pause layer, not inside it, and the last button opens it
 * directly without going through PauseSystem.
 */
#include "menus/PausePageBuilder.h"

#include "menus/PauseSystem.h"
#include "menus/SettingsPageBuilder.h"
#include "menus/UI_SettingsPage.h"
#include "ui/Widgets.h"

using engine::GameObject;
using Widgets::ArtPoint;

namespace {

constexpr const char* PauseTitle = "توقف";        // "pause"
constexpr const char* ResumeLabel = "ادامه";      // "go on"
constexpr const char* LevelsLabel = "مرحله‌ها";   // "levels"
constexpr const char* MenuLabel = "منوی اصلی";    // "main menu"
constexpr const char* SettingsLabel = "تنظیمات";  // "settings"

} // namespace

PauseSystem& BuildPausePage(GameObject& canvas) {
    GameObject& root = Widgets::AddLayer(canvas, "Pause");
    auto& animator = Widgets::AddAnimator(root, "Animations/PausePage");
    auto& pause = root.AddComponent<PauseSystem>();
    pause.PauseAnimator = &animator;
    // The click handlers capture this reference and test it before use, so a press does nothing
    // once it no longer points to a component.
    engine::Ref<PauseSystem> self(pause);

    Widgets::AddIconButton(root, "PauseButton", "Sprites/Ui/Icon_Pause", ArtPoint(110, 110),
                           [self] { if (self) self->OnClickPauseButton(); });
    Widgets::Page page = Widgets::AddPage(root, "Panel", "Sprites/Ui/PausePage");
    Widgets::AddText(page.Card, "Title", Widgets::Shaped(PauseTitle), 64, ArtPoint(540, 575), {500, 100});
    // The button centres at 770, 950, 1130 and 1300 with a height of 150 leave gaps of 30, 30 and
    // 20 units, so there is little room to move or enlarge one.
    Widgets::AddButton(page.Card, "Resume", "Sprites/Ui/Button", ArtPoint(540, 770), {440, 150},
                       Widgets::Shaped(ResumeLabel), [self] { if (self) self->OnClickResume(); });
    Widgets::AddButton(page.Card, "Levels", "Sprites/Ui/Button_Gold", ArtPoint(540, 950), {440, 150},
                       Widgets::Shaped(LevelsLabel), [self] { if (self) self->OnClickLevels(); });
    Widgets::AddButton(page.Card, "Menu", "Sprites/Ui/Button_Red", ArtPoint(540, 1130), {440, 150},
                       Widgets::Shaped(MenuLabel), [self] { if (self) self->OnClickMenu(); });

    // Until the main menu has its own settings button, the settings page opens from here.
    engine::Ref<UI_SettingsPage> settings(BuildSettingsPage(canvas));
    Widgets::AddButton(page.Card, "Settings", "Sprites/Ui/Button_Gold", ArtPoint(540, 1300), {440, 150},
                       Widgets::Shaped(SettingsLabel), [settings] { if (settings) settings->Active(); });
    return pause;
}
