/*
 * Registers a builder for each top-level scene and defines those of the core object and the menu.
 * BuildCore adds the long-lived components, reads their content through ReadContent and gathers
 * failures in one list, which it joins into Core's BootError near its end. It builds the widgets
 * of the core canvas from the bottom up, so moving one of those calls also changes what covers
 * what.
 */
#include "scenes/GameScenes.h"

#include <functional>

#include "console/DebugConsoleBuilder.h"
#include "core/BlackPage.h"
#include "core/BlackPageBuilder.h"
#include "core/Core.h"
#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "core/PleaseWaitBuilder.h"
#include "economy/AdSettings.h"
#include "core/SceneController.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "events/EydLevels.h"
#include "events/GiftTestBuilder.h"
#include "events/GiftWindowBuilder.h"
#include "menus/HolidayPanelsBuilder.h"
#include "menus/LevelMenuBuilder.h"
#include "menus/MainMenuBuilder.h"
#include "menus/MenuScene.h"
#include "menus/UI_LevelMenu.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameWideServices.h"
#include "scenes/RoomScene.h"
#include "scenes/VideoSceneBuilder.h"
#include "services/BackendHelper.h"
#include "services/BackendHelperBuilder.h"
#include "services/DeviceServicesBuilder.h"
#include "services/LNS_Manager.h"
#include "story/ConversationContent.h"
#include "story/ConversationOverlayBuilder.h"
#include "story/ConversationSystem.h"
#include "story/MultiQuestionBuilder.h"
#include "story/StoryManager.h"
#include "story/StoryMode.h"
#include "ui/CanvasOrder.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// Reads a content file into a component; what goes wrong is added to errors as one line.
void ReadContent(engine::World& world, const std::string& path, std::vector<std::string>& errors,
                 const std::function<void(const json&, FieldReader&)>& read) {
    // A file that cannot be loaded does not reach the read callback. One that loads but has faults
    // does, so the component may already hold part of its values when the error is recorded.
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
    root.AddComponent<EydLevels>();
    auto& talks = root.AddComponent<Conversation::StoryManager>();

    // The reads below add to this list instead of stopping at the first failure, so one boot can
    // report several bad files together.
    std::vector<std::string> errors;
    ReadContent(world, MainManager::SettingsPath, errors,
                [&](const json& document, FieldReader& reader) { main.ReadSettings(document, reader); });
    // Must outlive the read of the story table, which takes it as an argument, because its
    // problems are collected after that read.
    Conversation::ConversationContent content(world.Resources());
    ReadContent(world, Conversation::StoryMode::ResourcePath, errors, [&](const json& document, FieldReader& reader) {
        story.RoomStories = Conversation::StoryMode::FromJson(document, reader, content);
    });
    // The reader's summary does not cover what content noted while the table was read, so those
    // problems are added to the list separately.
    for (const std::string& problem : content.Problems()) {
        errors.push_back(problem);
        engine::Log::Error(problem);
    }
    // No level plays a talk: without the table only the console's `talk` has nothing to play.
    if (world.Resources().Find(Conversation::StoryManager::ResourcePath, {".json"}))
        ReadContent(world, Conversation::StoryManager::ResourcePath, errors, [&](const json& document, FieldReader& reader) {
            // Moved in only if the whole document read well. A faulty table leaves LevelsTalk as
            // it was, and ReadContent still records the error.
            auto table = Conversation::StoryManager::FromJson(document, reader);
            if (reader.Ok()) talks.LevelsTalk = std::move(table);
        });

    // Without ad settings there are no adapters: the game tells the player no video is available.
    AdSettings ads;
    // Asking Find first makes a missing file acceptable, while one that is there but does not read
    // well still lands in errors and so in BootError. Online play and reminders below follow the
    // same pattern.
    if (world.Resources().Find(AdSettings::ResourcePath, {".json"}))
        ReadContent(world, AdSettings::ResourcePath, errors,
                    [&](const json& document, FieldReader& reader) { ads = AdSettings::Read(document, reader); });

    GameObject& canvas = root.CreateChild("Canvas");
    canvas.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Core;
    // Before the overlay and the fade, so both cover the coin board, coin page and message box.
    BuildGameWideServices(root, canvas, ads);
    BackendHelper& backend = BuildBackendHelper(root, canvas);
    // Online play is optional: without its settings the game is offline, not broken.
    if (world.Resources().Find(BackendHelper::SettingsPath, {".json"}))
        ReadContent(world, BackendHelper::SettingsPath, errors,
                    [&](const json& document, FieldReader& reader) { backend.ReadSettings(document, reader); });
    // Taken by reference because the component is built with no settings; they are read into it
    // just below, if the file is there.
    LNS_Manager& reminders = BuildDeviceServices(scene, root, canvas);
    // Reminders are optional too: without their settings none is scheduled.
    if (world.Resources().Find(LNS_Manager::SettingsPath, {".json"}))
        ReadContent(world, LNS_Manager::SettingsPath, errors,
                    [&](const json& document, FieldReader& reader) { reminders.ReadSettings(document, reader); });
    else
        engine::Log::Warning(std::string(LNS_Manager::SettingsPath) + ".json is missing: no reminders are scheduled");
    // A quiz's answers are conversations, drawn over its panel.
    MultiQuestion::BuildMultiQuestionPanel(root, canvas);
    // Over the coin board too: a conversation takes every tap until it ends.
    Conversation::ConversationSystem& conversations = Conversation::BuildConversationOverlay(root, canvas);
    // Read without asking Find first: this file is required, and a missing one is a boot error.
    ReadContent(world, Conversation::ConversationSystem::SettingsPath, errors,
                [&](const json& document, FieldReader& reader) { conversations.ReadSettings(document, reader); });
    // Puts a line break between messages but not before the first: two errors "a" and "b" become
    // "a", a break, "b". It has to stay after the last ReadContent call, since an error added
    // later would not reach BootError.
    for (const std::string& error : errors) core.BootError += (core.BootError.empty() ? "" : "\n") + error;
    BuildPleaseWait(canvas, core);
    // The last widget on this canvas, so the fade also covers the please-wait display.
    core.BlackPageRefrence = &BuildBlackPage(canvas);
    // Built on the core object and not on the canvas, so its place among the calls above does not
    // settle where it is drawn.
    BuildDebugConsole(root);
}

void BuildMenu(engine::Scene& scene) {
    // The controller comes first because the level menu is stored in it and the main menu and
    // holiday panels are built with it.
    auto& controller = scene.CreateObject("MenuScene").AddComponent<MenuScene>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Scene;
    controller.Menu = &BuildLevelMenu(canvas);
    BuildMainMenu(canvas, controller);
    BuildHolidayPanels(canvas, controller);
    Zembrot::Eidi& gifts = BuildGiftWindow(canvas);
#ifdef OTAGH_DEVELOPMENT
    // Relies on an object named "MainMenu" being found from the canvas by now, so this call cannot
    // move above the menu builders.
    BuildGiftTest(*canvas.Find("MainMenu"), gifts);
#else
    (void)gifts;
#endif
}

} // namespace

void RegisterGameScenes(engine::World& world) {
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Core), BuildCore);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Menu), BuildMenu);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::GamePlay), BuildGamePlayScene);
    world.Scenes().Register(Scenes::GetSceneName(SceneEnum::Video), BuildVideoScene);
    // Room and level scenes are not registered one by one; the resolver supplies them from
    // content.
    world.Scenes().SetResolver(RoomSceneResolver());
}
