/*
 * Builds the settings page and connects it to UI_SettingsPage in both directions. The component is
 * added first and reads its settings from JSON; then the widgets are made, and those the page must
 * change later are stored in its fields, while presses reach it through handlers. The switch
 * states and the version line start out empty. The credits page is nested under the settings root.
 */
#include "menus/SettingsPageBuilder.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "menus/UI_SettingsPage.h"
#include "services/DebugPage.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

constexpr Vec2 CreditsSize{900, 600};

constexpr const char* SettingsTitle = "تنظیمات";  // "settings"
constexpr const char* MusicLabel = "موسیقی";      // "music"
constexpr const char* SoundLabel = "صدا";         // "sound"
constexpr const char* CreditsLabel = "سازندگان";  // "makers"
constexpr const char* PrivacyLabel = "حریم خصوصی";  // "privacy"
constexpr const char* GameName = "اتاق";          // "Otagh"
constexpr const char* OkLabel = "باشه";           // "OK"

// A switch row of the settings page: the coloured switch on the left, its name on the right. The page
// colours the switch pure green or red; on the gold button art that makes a green or red button.
engine::Button& AddSwitch(GameObject& card, const char* name, const char* label, float yDown,
                          engine::Ref<engine::Image>& image, engine::Ref<engine::Text>& text) {
    // The plate is an image turned into a switch by hand: it has to take presses itself, and the
    // page needs the image to recolour it.
    engine::Image& plate = Widgets::AddImage(card, name, "Sprites/Ui/Button_Gold", ArtPoint(300, yDown), {300, 102});
    plate.RaycastTarget = true;
    // Both parameters are bound to fields of the page, so these assignments are what give the page
    // its hold on the switch.
    image = &plate;
    text = &Widgets::AddText(plate.Owner(), "State", "", 48, {0, 5}, {280, 90});
    // The name is right-aligned in a box 300 wide centred on 760, so both names end at 910
    // whatever their length; the plate covers 150 to 450.
    Widgets::AddText(card, (std::string(name) + "Label").c_str(), Widgets::Shaped(label), 60, ArtPoint(760, yDown),
                     {300, 100}, Palette::Ink)
        .Alignment = engine::Alignment::MiddleRight;
    // The button comes back without a handler; the caller adds the one for its switch.
    return plate.Owner().AddComponent<engine::Button>();
}

// A document that cannot be loaded is logged and leaves the page's fields alone. Problems in
// single values are gathered by the reader and logged together after reading. Neither case stops
// the page from being built.
void ReadPageSettings(engine::World& world, UI_SettingsPage& page) {
    std::string error;
    const std::optional<nlohmann::json> document = world.Resources().LoadJson(UI_SettingsPage::SettingsPath, &error);
    if (!document) {
        engine::Log::Error("Settings page: " + error);
        return;
    }
    FieldReader reader;
    page.ReadSettings(*document, reader);
    if (!reader.Ok()) engine::Log::Error(std::string(UI_SettingsPage::SettingsPath) + ".json: " + reader.Summary());
}

} // namespace

UI_SettingsPage& BuildSettingsPage(GameObject& canvas) {
    Widgets::Page page = Widgets::AddPage(canvas, "Settings", "Sprites/Ui/SettingsPage");
    auto& settings = page.Root.AddComponent<UI_SettingsPage>();
    ReadPageSettings(canvas.GetWorld(), settings);
    // The handlers outlive this function, so they capture this reference by value instead of the
    // local names.
    engine::Ref<UI_SettingsPage> self(settings);
    GameObject& card = page.Card;

    Widgets::AddText(card, "Title", Widgets::Shaped(SettingsTitle), 64, ArtPoint(540, 435), {600, 100});
    Widgets::AddIconButton(card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(960, 360),
                           [self] { if (self) self->OnCloseClick(); });
    AddSwitch(card, "Music", MusicLabel, 665, settings.MusicButtonIamge, settings.MusicButtonText)
        .OnClick.Add([self] { if (self) self->OnClickMusicButton(); });
    AddSwitch(card, "Sfx", SoundLabel, 875, settings.SfxButtonIamge, settings.SfxButtonText)
        .OnClick.Add([self] { if (self) self->OnClickSfxButton(); });

    // The version line is also the hidden debug entrance.
    engine::Text& version = Widgets::AddText(card, "Version", "", 44, ArtPoint(540, 1040), {700, 80}, Palette::Ink);
    // A press must be able to hit the text itself, so it is made a raycast target and its own
    // object gets the button.
    version.RaycastTarget = true;
    version.Owner().AddComponent<engine::Button>().OnClick.Add([self] { if (self) self->OnDebugClick(); });
    settings.VersionText = &version;
    Widgets::AddButton(card, "Credits", "Sprites/Ui/Button_Gold", ArtPoint(540, 1170), {400, 130},
                       Widgets::Shaped(CreditsLabel), [self] { if (self) self->OnCreditsClick(); });
    Widgets::AddButton(card, "Privacy", "Sprites/Ui/Button", ArtPoint(540, 1310), {400, 130},
                       Widgets::Shaped(PrivacyLabel), [self] { if (self) self->OnClickPrivacyPolicy(); });

    // The row's children are placed from its centre, not in art points. In the 760 wide bar the
    // text spans -360 to 100 and the button 120 to 370, which leaves 10 units to the right edge at
    // 380.
    engine::Image& debug = Widgets::AddImage(card, "Debug", nullptr, ArtPoint(540, 1480), {760, 90}, Palette::Ink);
    Widgets::AddText(debug.Owner(), "Text", "debug mode", 40, {-130, 0}, {460, 80});
    engine::Ref<DebugPage> debugPage(debug.Owner().AddComponent<DebugPage>());
    Widgets::AddButton(debug.Owner(), "SendNotif", "Sprites/Ui/Button_Gold", {245, 0}, {250, 76}, "notif test",
                       [debugPage] { if (debugPage) debugPage->OnSendNotifClick(); });
    settings.DebugPage = &debug.Owner();

    // The points on this smaller card must be given CreditsSize as their art size: (450, 110) then
    // lies on the middle line, 190 units above the centre of the 600 high card.
    Widgets::Page credits = Widgets::AddPage(page.Root, "CreditsPage", "Sprites/Ui/MessageBox", CreditsSize);
    Widgets::AddText(credits.Card, "Title", Widgets::Shaped(CreditsLabel), 60, ArtPoint(450, 110, CreditsSize),
                     {700, 90}, Palette::Ink);
    Widgets::AddText(credits.Card, "Game", Widgets::Shaped(GameName), 90, ArtPoint(450, 250, CreditsSize), {700, 130},
                     Palette::Ink);
    Widgets::AddButton(credits.Card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, CreditsSize), {352, 120},
                       Widgets::Shaped(OkLabel), [self] { if (self) self->OnCloseCreditsClick(); });
    settings.CredtisPage = &credits.Root;
    return settings;
}
