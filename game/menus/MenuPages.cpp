/*
 * Builds the game-wide services and the pause, settings and message pages as object trees in code.
 * Each page builder creates its widgets through PageWidgets, adds the component that runs the
 * page, and stores in that component's fields the widgets it works on later. Taps travel the other
 * way: a button's handler holds a reference to the component and tests it before the call.
 * BuildGameWideServices makes the message box and BuildPausePage makes a settings page, so calling
 * those inner builders again for the same canvas would add a second set of objects.
 */
#include "menus/MenuPages.h"

#include <string>

#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "economy/UI_CoinSystem_Page.h"
#include "economy/CoinWidgets.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/MessageBox.h"
#include "menus/MusicPlayer.h"
#include "menus/PageWidgets.h"
#include "menus/PauseSystem.h"
#include "menus/SettingsManager.h"
#include "menus/UI_SettingsPage.h"
#include "scenes/SceneWidgets.h"

using engine::GameObject;
using engine::Vec2;
using PageWidgets::ArtPoint;
using PageWidgets::Ink;
using SceneWidgets::PagePoint;

namespace {

constexpr const char* SettingsPath = "Settings/SettingsPage";

// Display-order Persian.
constexpr const char* PauseTitle = "ﻒﻗﻮﺗ";             // "pause"
constexpr const char* ResumeLabel = "ﻪﻣﺍﺩﺍ";           // "go on"
constexpr const char* LevelsLabel = "ﺎﻫ‌ﻪﻠﺣﺮﻣ";        // "levels"
constexpr const char* MenuLabel = "ﯽﻠﺻﺍ ﯼﻮﻨﻣ";        // "main menu"
constexpr const char* SettingsTitle = "ﺕﺎﻤﯿﻈﻨﺗ";       // "settings"
constexpr const char* MusicLabel = "ﯽﻘﯿﺳﻮﻣ";          // "music"
constexpr const char* SoundLabel = "ﺍﺪﺻ";              // "sound"
constexpr const char* CreditsLabel = "ﻥﺎﮔﺪﻧﺯﺎﺳ";      // "makers"
constexpr const char* PrivacyLabel = "ﯽﺻﻮﺼﺧ ﻢﯾﺮﺣ";   // "privacy"
constexpr const char* GameName = "ﻕﺎﺗﺍ";               // "Otagh"
constexpr const char* OkLabel = "ﻪﺷﺎﺑ";                // "OK"

// The zero volume also gets the music started: MusicPlayer calls Play only when a theme's volume
// differs from its target. A source made at PlayingVolume would count as already there and stay
// silent.
engine::AudioSource& AddMusic(GameObject& core, const char* name, const char* clip) {
    GameObject& object = core.CreateChild(name);
    engine::AudioSource& source = PageWidgets::AddSound(object, clip, engine::AudioGroup::Music);
    source.Loop = true;
    source.Volume = 0;  // silent until the first scene fades it in
    return source;
}

// Keeps the order of the paths but leaves out clips that fail to load, so the list holds no null
// and may be shorter than the paths given. Without an audio system it is empty.
std::vector<const engine::AudioClip*> LoadClips(std::initializer_list<const char*> paths) {
    std::vector<const engine::AudioClip*> clips;
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return clips;
    for (const char* path : paths)
        if (const engine::AudioClip* clip = audio->LoadClip(path)) clips.push_back(clip);
    return clips;
}

// A switch row of the settings page: the coloured switch on the left, its name on the right. The page
// colours the switch pure green or red; on the gold button art that makes a green or red button.
engine::Button& AddSwitch(GameObject& card, const char* name, const char* label, float yDown,
                          engine::Ref<engine::Image>& image, engine::Ref<engine::Text>& text) {
    engine::Image& plate = PageWidgets::AddImage(card, name, "Sprites/Ui/Button_Gold", PagePoint(300, yDown), {300, 102});
    // AddImage turns this off for plain pictures; the plate carries the button, so it has to
    // receive taps.
    plate.RaycastTarget = true;
    // image and text are fields of the settings component, filled here so that the page can
    // recolour the plate and write the state later. The state text starts empty.
    image = &plate;
    text = &PageWidgets::AddLabel(plate.Owner(), "State", "", 48, {0, 5}, {280, 90});
    PageWidgets::AddLabel(card, (std::string(name) + "Label").c_str(), label, 60, PagePoint(760, yDown), {300, 100}, Ink)
        .Alignment = engine::Alignment::MiddleRight;
    return plate.Owner().AddComponent<engine::Button>();
}

// Returns an empty string, after logging why, when the file does not load or the entry is absent
// or not a string. The settings page is built in either case.
std::string ReadPrivacyLink(engine::World& world) {
    std::string error;
    const std::optional<nlohmann::json> document = world.Resources().LoadJson(SettingsPath, &error);
    if (!document) {
        engine::Log::Error("Settings page: " + error);
        return "";
    }
    const auto link = document->find("PrivacyPolicyLink");
    // The end test must come first, since an end iterator has no value to examine. Only the type
    // is checked, not whether the text has the form of an address.
    if (link == document->end() || !link->is_string()) {
        engine::Log::Error(std::string(SettingsPath) + ".json: PrivacyPolicyLink must be a web address");
        return "";
    }
    return link->get<std::string>();
}

} // namespace

void BuildGameWideServices(GameObject& core, GameObject& canvas) {
    // The components and sound sources go on the core object, while what is drawn (coin board,
    // coin page, message box) goes under the canvas.
    auto& music = core.AddComponent<MusicPlayer>();
    music.MenuTheme = &AddMusic(core, "MenuTheme", "Audio/Music/MenuTheme");
    music.GamePlayTheme = &AddMusic(core, "GamePlayTheme", "Audio/Music/GameplayTheme");
    GameObject& click = core.CreateChild("Click");
    music.ClickSound = &PageWidgets::AddSound(click, "Audio/Sfx/Click1", engine::AudioGroup::Effects);
    core.AddComponent<SettingsManager>();

    auto& wallet = core.AddComponent<CoinSystem>();
    GameObject& coinSound = core.CreateChild("CoinSound");
    // The source gets no clip here, because the wallet has several for each case, held in the two
    // lists below.
    wallet.AudioPlayer = &PageWidgets::AddSound(coinSound, nullptr, engine::AudioGroup::Effects);
    wallet.PurchaseCoinSound = LoadClips({"Audio/Sfx/CoinGain1", "Audio/Sfx/CoinGain2", "Audio/Sfx/CoinGain3"});
    wallet.UseCoinSound = LoadClips({"Audio/Sfx/CoinSpend1", "Audio/Sfx/CoinSpend2", "Audio/Sfx/CoinSpend3"});
    wallet.CoinBoard = &BuildCoinBoard(canvas);
    wallet.CoinShopPage = &BuildCoinPage(canvas);
    // The returned box is not kept: its Awake registers it, and callers reach it through
    // MessageBox::Instance.
    BuildMessageBox(canvas);
}

PauseSystem& BuildPausePage(GameObject& canvas) {
    // This root holds the animator and PauseSystem. The pause button is a direct child of it,
    // beside Panel and not inside, so the button does not depend on the panel being shown.
    GameObject& root = canvas.CreateChild("Pause");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(PageWidgets::LoadController(root, "Animations/PausePage"));
    auto& pause = root.AddComponent<PauseSystem>();
    pause.PauseAnimator = &animator;
    engine::Ref<PauseSystem> self(pause);

    PageWidgets::AddIconButton(root, "PauseButton", "Sprites/Ui/Icon_Pause", PagePoint(110, 110),
                               [self] { if (self) self->OnClickPauseButton(); });
    PageWidgets::Page page = PageWidgets::AddPage(root, "Panel", "Sprites/Ui/PausePage");
    PageWidgets::AddLabel(page.Card, "Title", PauseTitle, 64, PagePoint(540, 575), {500, 100});
    PageWidgets::AddButton(page.Card, "Resume", "Sprites/Ui/Button", PagePoint(540, 770), {440, 150}, ResumeLabel,
                           [self] { if (self) self->OnClickResume(); });
    PageWidgets::AddButton(page.Card, "Levels", "Sprites/Ui/Button_Gold", PagePoint(540, 950), {440, 150}, LevelsLabel,
                           [self] { if (self) self->OnClickLevels(); });
    PageWidgets::AddButton(page.Card, "Menu", "Sprites/Ui/Button_Red", PagePoint(540, 1130), {440, 150}, MenuLabel,
                           [self] { if (self) self->OnClickMenu(); });

    // Until the main menu has its own settings button, the settings page opens from here.
    engine::Ref<UI_SettingsPage> settings(BuildSettingsPage(canvas));
    // The handler holds the settings page itself and opens it without going through PauseSystem.
    // That page lies under the canvas, next to Pause, and is not part of the pause panel.
    PageWidgets::AddButton(page.Card, "Settings", "Sprites/Ui/Button_Gold", PagePoint(540, 1300), {440, 150},
                           SettingsTitle, [settings] { if (settings) settings->Active(); });
    return pause;
}

UI_SettingsPage& BuildSettingsPage(GameObject& canvas) {
    PageWidgets::Page page = PageWidgets::AddPage(canvas, "Settings", "Sprites/Ui/SettingsPage");
    // The component sits on the page's root, which also holds the shade, the card and the credits
    // page.
    auto& settings = page.Root.AddComponent<UI_SettingsPage>();
    settings.PrivacyPolicyLink = ReadPrivacyLink(canvas.GetWorld());
    engine::Ref<UI_SettingsPage> self(settings);
    GameObject& card = page.Card;

    PageWidgets::AddLabel(card, "Title", SettingsTitle, 64, PagePoint(540, 435), {600, 100});
    PageWidgets::AddIconButton(card, "Close", "Sprites/Ui/Icon_Close", PagePoint(960, 360),
                               [self] { if (self) self->OnCloseClick(); });
    // AddSwitch fills the two fields through its reference parameters and returns the button, so
    // the handler can be added in the same statement.
    AddSwitch(card, "Music", MusicLabel, 665, settings.MusicButtonIamge, settings.MusicButtonText)
        .OnClick.Add([self] { if (self) self->OnClickMusicButton(); });
    AddSwitch(card, "Sfx", SoundLabel, 875, settings.SfxButtonIamge, settings.SfxButtonText)
        .OnClick.Add([self] { if (self) self->OnClickSfxButton(); });

    // The version line is also the hidden debug entrance.
    engine::Text& version = PageWidgets::AddLabel(card, "Version", "", 44, PagePoint(540, 1040), {700, 80}, Ink);
    // Labels ignore taps unless this is turned back on, and the button added next needs them.
    version.RaycastTarget = true;
    version.Owner().AddComponent<engine::Button>().OnClick.Add([self] { if (self) self->OnDebugClick(); });
    settings.VersionText = &version;
    PageWidgets::AddButton(card, "Credits", "Sprites/Ui/Button_Gold", PagePoint(540, 1170), {400, 130}, CreditsLabel,
                           [self] { if (self) self->OnCreditsClick(); });
    PageWidgets::AddButton(card, "Privacy", "Sprites/Ui/Button", PagePoint(540, 1310), {400, 130}, PrivacyLabel,
                           [self] { if (self) self->OnClickPrivacyPolicy(); });

    // With no sprite given, AddImage paints the rectangle in the fallback colour, here Ink, which
    // makes a plain dark strip.
    engine::Image& debug = PageWidgets::AddImage(card, "Debug", nullptr, PagePoint(540, 1480), {760, 90}, Ink);
    PageWidgets::AddLabel(debug.Owner(), "Text", "debug mode", 40, {0, 0}, {740, 80});
    settings.DebugPage = &debug.Owner();

    // A child of the settings root, not of its card, so its shade stretches over the whole
    // settings page and it disappears when that page is hidden.
    PageWidgets::Page credits = PageWidgets::AddPage(page.Root, "CreditsPage", "Sprites/Ui/MessageBox", {900, 600});
    // ArtPoint turns a position in the 900 x 600 art, measured from its top left, into an offset
    // from the card's centre: (450, 110) becomes (0, 190).
    PageWidgets::AddLabel(credits.Card, "Title", CreditsLabel, 60, ArtPoint(450, 110, {900, 600}), {700, 90}, Ink);
    PageWidgets::AddLabel(credits.Card, "Game", GameName, 90, ArtPoint(450, 250, {900, 600}), {700, 130}, Ink);
    PageWidgets::AddButton(credits.Card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, {900, 600}), {352, 120}, OkLabel,
                           [self] { if (self) self->OnCloseCreditsClick(); });
    settings.CredtisPage = &credits.Root;
    return settings;
}

MessageBox& BuildMessageBox(GameObject& canvas) {
    constexpr Vec2 cardSize{900, 600};
    GameObject& root = canvas.CreateChild("MessageBox");
    root.AddComponent<engine::RectTransform>().Stretch();
    // The component stays on the outer root and hides only the child Panel, so the box itself
    // remains active between messages.
    auto& box = root.AddComponent<MessageBox>();
    engine::Ref<MessageBox> self(box);
    PageWidgets::Page page = PageWidgets::AddPage(root, "Panel", "Sprites/Ui/MessageBox", cardSize);
    box.Panel = &page.Root;
    // The width of 800 is more than layout: MessageBox::FitMessage reads it as the limit and
    // shrinks the font when a line is wider. The font size is set again from MessageFontSize with
    // each message.
    box.MessageText = &PageWidgets::AddLabel(page.Card, "Text", "", 50, ArtPoint(450, 215, cardSize), {800, 330}, Ink);
    box.MessageText->LineSpacing = 1.3f;
    PageWidgets::AddButton(page.Card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, cardSize), {352, 120}, OkLabel,
                           [self] { if (self) self->OnClickOk(); });
    return box;
}
