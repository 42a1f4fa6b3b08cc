/*
 * Fills the world's command table with handlers that check their arguments and pass the work to
 * the game's systems. A handler's returned string is its outcome: empty for success, otherwise a
 * message that the debug console logs as a warning. The level handler looks up its manager when it
 * runs, so it can be registered before the game has started.
 */
#include "console/GameCommands.h"

#include "console/DevelopmentCommands.h"
#include "core/MainManager.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "story/MultiQuestionSystem.h"
#include "story/StoryManager.h"
#include "story/Story_ConversatonTest.h"

void AddGameCommands(engine::World& world) {
    world.Commands().Add("level", [](const std::vector<std::string>& args) {
        int number = 0;
        // Literals are wrapped in std::string because a lambda's deduced return type must be the
        // same at every return.
        if (args.size() != 1 || !engine::CommandTable::ParseCount(args[0], number)) return std::string("usage: level N");
        MainManager* main = MainManager::Instance();
        if (!main) return std::string("level: the game has not started");
        if (!main->JumpToLevel(number)) return "level: there is no level " + args[0];
        return std::string();
    });
    // The world is captured by reference, so it must outlive this handler.
    world.Commands().Add("conversation", [&world](const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("usage: conversation NAME");
        return Conversation::PlayTestConversation(world, args[0]);
    });
    world.Commands().Add("quiz", [&world](const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("usage: quiz NAME");
        return MultiQuestion::PlayQuizCommand(world, args[0]);
    });
    world.Commands().Add("talk", [](const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("usage: talk NAME (a level talk's talk, e.g. Talk0_Start_0)");
        return Conversation::PlayTalkCommand(args[0]);
    });
    world.Commands().Add("caches", [&world](const std::vector<std::string>& args) {
        if (!args.empty()) return std::string("usage: caches");
        // A module the world does not have is skipped. The sizes go to the log, since returned
        // text would count as an error.
        if (const auto* display = world.FindModule<engine::Display>())
            engine::Log::Info("Cache sprite textures: " + std::to_string(display->SpriteTextureBytes()) + " bytes");
        if (const auto* audio = world.FindModule<engine::Audio>())
            engine::Log::Info("Cache decoded sounds: " + std::to_string(audio->ClipBytes()) + " bytes in " +
                              std::to_string(audio->ClipCount()) + " clips");
        return std::string();
    });
#ifdef OTAGH_DEVELOPMENT
    // The declaration sits behind the same macro, so the call needs the guard too.
    AddDevelopmentCommands(world);
#endif
}
