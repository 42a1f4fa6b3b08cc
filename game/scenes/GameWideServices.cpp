/*
 * Puts the game-wide components on the core object and their widgets on the core canvas. The fonts
 * are set before the first widget is built; then come language, music, settings, the wallet with
 * its board and page, the ads and the message box. The canvas is filled from the bottom up, so the
 * order of the widget calls is also the order in which they cover each other. Sound clips that do
 * not load are tolerated.
 */
#include "scenes/GameWideServices.h"

#include <initializer_list>
#include <vector>

#include "economy/CoinBoardBuilder.h"
#include "economy/CoinPageBuilder.h"
#include "economy/CoinSystem.h"
#include "economy/AdTiming.h"
#include "economy/CoinSystemBoard.h"
#include "economy/HouseVideoAdBuilder.h"
#include "economy/HouseVideoAdSystem.h"
#include "economy/InterestialAdManager.h"
#include "economy/UI_CoinSystem_Page.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "menus/MessageBoxBuilder.h"
#include "menus/MusicPlayer.h"
#include "menus/SettingsManager.h"
#include "text/components/LanguageHandler.h"
#include "text/components/LanguageSystem.h"
#include "text/components/PersianLang.h"
#include "ui/Widgets.h"

using engine::GameObject;

namespace {

constexpr const char* PersianFont = "Fonts/Vazirmatn-FD-Regular.ttf";
constexpr const char* PersianBoldFont = "Fonts/Vazirmatn-FD-Bold.ttf";

engine::AudioSource& AddMusic(GameObject& core, const char* name, const char* clip) {
    engine::AudioSource& source = Widgets::AddSound(core.CreateChild(name), clip, engine::AudioGroup::Music);
    source.Loop = true;
    source.Volume = 0;  // silent until the first scene fades it in
    // The source is kept even if its clip did not load, hence the check before preparing it.
    if (source.Clip) source.Clip->Prepare();  // long: decoded before its first fade in wants it
    return source;
}

// With no audio module the list comes back empty. Paths that do not load are skipped, so three
// paths with one missing give two clips, and a position in the list need not match the number in a
// file name.
std::vector<const engine::AudioClip*> LoadClips(std::initializer_list<const char*> paths) {
    std::vector<const engine::AudioClip*> clips;
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return clips;
    for (const char* path : paths)
        if (const engine::AudioClip* clip = audio->LoadClip(path)) clips.push_back(clip);
    return clips;
}

void BuildAds(GameObject& core, GameObject& canvas, const AdSettings& settings) {
    core.AddComponent<AdTiming>().LimitCount = settings.LimitCount;
    auto& ads = core.AddComponent<InterestialAdManager>();
    ads.TimingAd = settings.TimingAd;
    ads.TimeToShow = settings.TimeToShow;
    // Adapters keep the order they have in the settings. One of another kind is passed over
    // without a message, so adding a new kind to the settings needs a branch here as well.
    for (const AdAdapterSettings& adapter : settings.Adapters)
        if (adapter.Kind == AdSettings::HouseVideoKind) ads.adSystems.push_back(&BuildHouseVideoAd(canvas, adapter));
}

} // namespace

void UseGameFonts(engine::World& world) {
    const engine::Resources& resources = world.Resources();
    // A font file that is not found is passed on as an empty path; it does not stop the start.
    engine::SetMainFonts(world, resources.Resolve(PersianFont).value_or("").string(),
                         resources.Resolve(PersianBoldFont).value_or("").string());
}

void BuildGameWideServices(GameObject& core, GameObject& canvas, const AdSettings& ads) {
    UseGameFonts(core.GetWorld());

    // The language and the shared Persian converter live as long as the game.
    core.AddComponent<LanguageHandler>();
    core.AddComponent<PersianLang>();
    core.AddComponent<LanguageTools::LanguageSystem>();
    auto& music = core.AddComponent<MusicPlayer>();
    music.MenuTheme = &AddMusic(core, "MenuTheme", "Audio/Music/MenuTheme");
    music.GamePlayTheme = &AddMusic(core, "GamePlayTheme", "Audio/Music/GameplayTheme");
    music.ClickSound = &Widgets::AddSound(core.CreateChild("Click"), "Audio/Sfx/Click1", engine::AudioGroup::Effects);
    core.AddComponent<SettingsManager>();

    auto& wallet = core.AddComponent<CoinSystem>();
    // This source starts without a clip of its own; the coin sounds are in the two lists that
    // follow.
    wallet.AudioPlayer = &Widgets::AddSound(core.CreateChild("CoinSound"), nullptr, engine::AudioGroup::Effects);
    wallet.PurchaseCoinSound = LoadClips({"Audio/Sfx/CoinGain1", "Audio/Sfx/CoinGain2", "Audio/Sfx/CoinGain3"});
    wallet.UseCoinSound = LoadClips({"Audio/Sfx/CoinSpend1", "Audio/Sfx/CoinSpend2", "Audio/Sfx/CoinSpend3"});
    // The board goes on the canvas before the coin page, so the page opens over it.
    wallet.CoinBoard = &BuildCoinBoard(canvas);
    wallet.CoinShopPage = &BuildCoinPage(canvas);
    // Over the coin page whose button starts a film, under the message that tells its outcome.
    BuildAds(core, canvas, ads);
    // Last here, so a message lies over the board, the coin page and the house film, while widgets
    // the core scene adds to the canvas afterwards can cover it.
    BuildMessageBox(canvas);
}
