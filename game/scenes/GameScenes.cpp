#include "scenes/GameScenes.h"

#include <functional>

#include "core/BlackPage.h"
#include "core/BlackPageAnimatorHandler.h"
#include "core/Core.h"
#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "core/SceneController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "scenes/LevelNameView.h"
#include "scenes/TitleScreen.h"
#include "story/StoryMode.h"
#include "text/PersianChar.h"

using engine::Color;
using engine::GameObject;
using nlohmann::json;

namespace {

constexpr Color Background{0.16f, 0.12f, 0.10f, 1};
constexpr Color TitleColour{0.98f, 0.86f, 0.55f, 1};
constexpr Color TextColour{0.88f, 0.83f, 0.76f, 1};

// Literal Persian texts are written here in reading order and shaped once, as the widgets draw
// exactly what they are given.
std::string Shaped(const char* readingOrder) {
    static const PersianChar shaper;
    return shaper.OskelPersianText(std::string_view(readingOrder)).value_or(readingOrder);
}

engine::Text& AddText(GameObject& parent, const char* name, const std::string& text, float fontSize, engine::Vec2 at) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = {1000, fontSize * 3};
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Alignment = engine::Alignment::MiddleCenter;
    label.Color = TextColour;
    return label;
}

// Reads a content file into a component; what goes wrong is added to errors as one line.
void ReadContent(engine::World& world, const std::string& path, std::vector<std::string>& errors,
                 const std::function<void(const json&, FieldReader&)>& read) {
    std::string error;
    std::optional<json> document = world.Resources().LoadJson(path, &error);
    if (!document) {
        errors.push_back(error);
        return;
    }
    FieldReader reader;
    read(*document, reader);
    if (!reader.Ok()) {
        errors.push_back(path + ".json: " + reader.Summary());
        engine::Log::Error(errors.back());
    }
}

void BuildCore(engine::Scene& scene) {
    engine::World& world = scene.GetWorld();
    GameObject& root = scene.CreateObject("Core");
    Core& core = root.AddComponent<Core>();
    core.FirstScene = SceneEnum::Menu;
    MainManager& main = root.AddComponent<MainManager>();
    auto& story = root.AddComponent<Conversation::StoryMode>();

    std::vector<std::string> errors;
    ReadContent(world, MainManager::SettingsPath, errors,
                [&](const json& document, FieldReader& reader) { main.ReadSettings(document, reader); });
    ReadContent(world, Conversation::StoryMode::ResourcePath, errors, [&](const json& document, FieldReader& reader) {
        story.RoomStories = Conversation::StoryMode::FromJson(document, reader);
    });
    for (const std::string& error : errors) core.BootError += (core.BootError.empty() ? "" : "\n") + error;

    // Above every scene's canvas: the overlay and the fade cover whatever is open.
    GameObject& canvas = root.CreateChild("Canvas");
    canvas.AddComponent<engine::Canvas>().SortOrder = 100;

    GameObject& wait = canvas.CreateChild("PleaseWait");
    wait.AddComponent<engine::Image>().Color = Background;
    core.PleaseWaitText = &AddText(wait, "Message", Shaped("لطفا صبر کنید"), 56, {0, 0});
    wait.SetActive(false);
    core.PleaseWaitObj = &wait;

    GameObject& pageObject = canvas.CreateChild("BlackPage");
    BlackPage& page = pageObject.AddComponent<BlackPage>();
    GameObject& black = pageObject.CreateChild("Black");
    black.AddComponent<engine::Image>().Color = Color::Black();
    auto& animator = black.AddComponent<engine::Animator>();
    animator.SetController(BlackPage::FadeController());
    black.AddComponent<BlackPageAnimatorHandler>().BlackParent = &page;
    black.SetActive(false);
    page.MyAnimator = &animator;
    page.BlackObject = &black;
    core.BlackPageRefrence = &page;
}

void BuildMenu(engine::Scene& scene) {
    scene.CreateObject("MenuScene").AddComponent<SceneController>().MyScene = SceneEnum::Menu;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    GameObject& title = canvas.CreateChild("TitleScreen");
    title.AddComponent<engine::Image>().Color = Background;
    auto& tapArea = title.AddComponent<engine::Button>();
    title.AddComponent<TitleScreen>().TapArea = &tapArea;
    AddText(title, "Title", Shaped("اتاق"), 220, {0, 300}).Color = TitleColour;
    AddText(title, "TapToStart", Shaped("برای شروع بازی ضربه بزنید"), 56, {0, -500});
}

void BuildGamePlay(engine::Scene& scene) {
    auto& controller = scene.CreateObject("GamePlayScene").AddComponent<SceneController>();
    controller.MyScene = SceneEnum::GamePlay;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    GameObject& overlay = canvas.CreateChild("Level");
    overlay.AddComponent<engine::Image>().Color = Background;
    auto& view = overlay.AddComponent<LevelNameView>();
    view.LevelNumber = &AddText(overlay, "LevelNumber", "", 96, {0, 120});
    view.LevelNumber->Color = TitleColour;
    view.LevelName = &AddText(overlay, "LevelName", "", 56, {0, -60});
}

} // namespace

void RegisterGameScenes(engine::World& world) {
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Core), BuildCore);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Menu), BuildMenu);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::GamePlay), BuildGamePlay);
}
