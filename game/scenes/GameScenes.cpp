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
#include "menus/MenuPages.h"
#include "scenes/GamePlayScene.h"
#include "scenes/RoomScene.h"
#include "scenes/SceneWidgets.h"
#include "scenes/TitleScreen.h"
#include "scenes/VideoSceneBuilder.h"
#include "story/StoryMode.h"

using engine::Color;
using engine::GameObject;
using nlohmann::json;

namespace {

constexpr Color Background{0.16f, 0.12f, 0.10f, 1};
constexpr Color TextColour{0.88f, 0.83f, 0.76f, 1};
constexpr Color Ink{0.231f, 0.165f, 0.184f, 1};

// A line of text in the light colour, as wide as the screen allows.
engine::Text& AddText(GameObject& parent, const char* name, const std::string& text, float fontSize, engine::Vec2 at) {
    engine::Text& label = SceneWidgets::AddText(parent, name, text, fontSize, at, {1000, fontSize * 3});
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
    // Before the overlay and the fade, so both cover the coin board, coin page and message box.
    BuildGameWideServices(root, canvas);

    GameObject& wait = canvas.CreateChild("PleaseWait");
    wait.AddComponent<engine::Image>().Color = Background;
    core.PleaseWaitText = &AddText(wait, "Message", SceneWidgets::Shaped("لطفا صبر کنید"), 56, {0, 0});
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
    // The art draws the logo; the tap line goes on its pale band (x 240-840, y 1760-1860).
    GameObject& art = title.CreateChild("Art");
    art.AddComponent<engine::RectTransform>().SizeDelta = engine::Canvas::DefaultReferenceResolution;
    auto& artImage = art.AddComponent<engine::Image>();
    artImage.Sprite = SceneWidgets::LoadSprite("Sprites/Ui/Title");
    artImage.RaycastTarget = false;
    AddText(title, "TapToStart", SceneWidgets::Shaped("برای شروع بزن"), 56, SceneWidgets::PagePoint(540, 1808)).Color = Ink;
}

} // namespace

void RegisterGameScenes(engine::World& world) {
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Core), BuildCore);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Menu), BuildMenu);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::GamePlay), BuildGamePlayScene);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Video), BuildVideoScene);
    world.Scenes().SetResolver(RoomSceneResolver());
}
