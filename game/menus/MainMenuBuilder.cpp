/*
 * Builds the main menu's objects in code and leaves behind the links the running game needs.
 * BuildMainMenu makes a layer with UI_MainMenu on it, feeds that component its JSON settings, then
 * adds art, buttons and badges whose handlers call either the menu or the scene controller. In
 * return it stores some of the new objects in fields of both, since MenuScene shows and hides its
 * share through those fields. It therefore has to run before MenuScene::Start, which skips objects
 * that are not set.
 */
#include "menus/MainMenuBuilder.h"

#include <optional>
#include <string>

#include "core/FieldReader.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/MenuScene.h"
#include "menus/SettingsPageBuilder.h"
#include "menus/UI_SettingsPage.h"
#include "menus/UI_MainMenu.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

// These stay in reading order and go through Widgets::Shaped where the text is made. AddSideButton
// does that itself for the two holiday names, so it takes the raw text.
constexpr const char* TapToStart = "برای شروع بزن";  // "tap to start"
constexpr const char* LevelsLabel = "مرحله‌ها";     // "levels"
constexpr const char* HolidayLabel = "مرحله‌ی عید"; // "holiday level"
constexpr const char* GiftsLabel = "عیدی";          // "holiday gift"

constexpr float SideButton = 150;
constexpr Vec2 BadgeSize{64, 64};

void ReadSocialSettings(engine::World& world, UI_MainMenu& menu) {
    std::string error;
    // A file that fails to load is logged and nothing more: the menu is still built, with the
    // values UI_MainMenu starts with.
    const std::optional<nlohmann::json> document = world.Resources().LoadJson(UI_MainMenu::SettingsPath, &error);
    if (!document) {
        engine::Log::Error("Main menu: " + error);
        return;
    }
    FieldReader reader;
    menu.ReadSettings(*document, reader);
    if (!reader.Ok()) engine::Log::Error(std::string(UI_MainMenu::SettingsPath) + ".json: " + reader.Summary());
}

// A round side button of the menu, with a name under it when one is given.
engine::Button& AddSideButton(GameObject& menu, const char* name, const char* icon, float x, float yDown,
                              const char* label, std::function<void()> onClick) {
    engine::Button& button = Widgets::AddIconButton(menu, name, icon, ArtPoint(x, yDown), std::move(onClick), SideButton);
    // A null label means no text object at all, as for the two social buttons. Otherwise the text
    // sits 150 * 0.62 = 93 below the button's centre, past its half height of 75.
    if (label)
        Widgets::AddText(button.Owner(), "Label", Widgets::Shaped(label), 34, {0, -SideButton * 0.62f}, {240, 56});
    return button;
}

// A badge on the upper corner of a side button, hidden until the menu shows it.
GameObject& AddBadge(engine::Button& button, const char* sprite) {
    // 150 * 0.36 puts the badge 54 right of and 54 above the button's centre.
    engine::Image& badge = Widgets::AddImage(button.Owner(), "Coin", sprite, {SideButton * 0.36f, SideButton * 0.36f},
                                             BadgeSize, Palette::Gold);
    badge.PreserveAspect = true;
    badge.Owner().SetActive(false);
    return badge.Owner();
}

} // namespace

UI_MainMenu& BuildMainMenu(GameObject& canvas, MenuScene& scene) {
    GameObject& root = Widgets::AddLayer(canvas, "MainMenu");
    // Beside the art in a window wider than the art.
    root.AddComponent<engine::Image>().Color = Palette::Backdrop;
    auto& menu = root.AddComponent<UI_MainMenu>();
    ReadSocialSettings(canvas.GetWorld(), menu);
    // The handlers copy these references and test them at each tap, rather than keep a plain
    // reference that could outlive its object.
    engine::Ref<UI_MainMenu> self(menu);
    engine::Ref<MenuScene> controller(scene);
    root.AddComponent<engine::Button>().OnClick.Add([self] { if (self) self->OnTouchScreen(); });
    // MenuScene::GoToLevels hides this object and GoMainMenu shows it, so what is added under root
    // comes and goes with the main menu.
    scene.MainMenuObject = &root;

    // The art draws the logo and a room; the tap line goes on its pale band (x 240-840, y 1760-1860).
    Widgets::AddImage(root, "Art", "Sprites/Ui/Title", {0, 0}, Widgets::PageSize);
    Widgets::AddText(root, "TapToStart", Widgets::Shaped(TapToStart), 56, ArtPoint(540, 1808), {1000, 168}, Palette::Ink);
    Widgets::AddButton(root, "Levels", "Sprites/Ui/Button", ArtPoint(540, 1590), {440, 150},
                       Widgets::Shaped(LevelsLabel), [controller] { if (controller) controller->OnClickGoToLevel(); });
    Widgets::AddIconButton(root, "Settings", "Sprites/Ui/Icon_Settings", ArtPoint(110, 110),
                           [self] { if (self) self->OnSettingsClick(); });

    // Left of the logo the two social buttons, right of it the holiday ones.
    engine::Button& instagram = AddSideButton(root, "Instagram", "Sprites/Ui/Icon_Camera", 110, 360, nullptr,
                                              [self] { if (self) self->OnInstagramClick(); });
    menu.InstagramAnimator = &Widgets::AddAnimator(instagram.Owner(), "Animations/SocialBeat");
    menu.CoinInstagramObj = &AddBadge(instagram, "Sprites/Ui/Coin");
    engine::Button& telegram = AddSideButton(root, "Telegram", "Sprites/Ui/Icon_PaperPlane", 110, 560, nullptr,
                                             [self] { if (self) self->OnTelegramlick(); });
    menu.TelegramAnimator = &Widgets::AddAnimator(telegram.Owner(), "Animations/SocialBeat");
    menu.CoinTelegramObj = &AddBadge(telegram, "Sprites/Ui/Coin");

    engine::Button& holiday = AddSideButton(root, "EydLevels", "Sprites/Ui/Icon_Holiday", 955, 360, HolidayLabel,
                                            [controller] { if (controller) controller->OnEydLevelClick(); });
    // MenuScene hides this object once no holiday level is left; the name under the icon is its
    // child and goes with it.
    scene.EydLevelsButtonObj = &holiday.Owner();
    engine::Button& gifts = AddSideButton(root, "Eydi", "Sprites/Ui/Icon_Gift", 955, 600, GiftsLabel,
                                          [controller] { if (controller) controller->OnEydiClick(); });
    GameObject& badge = AddBadge(gifts, "Sprites/Ui/NewBadge");
    // AddBadge names its object Coin, so this one is renamed. MenuScene::Update sets its
    // visibility every frame.
    badge.SetName("NewEydi");
    scene.NewEydiObj = &badge;

    // Made under the canvas, not under root, so hiding the main menu does not hide the settings
    // page with it.
    menu.SettingsPage = &BuildSettingsPage(canvas);
    return menu;
}
