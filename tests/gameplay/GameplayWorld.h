#pragma once
// The real game, headless, on the shipped content (or another content folder): boot, the title screen,
// and a level played through the gameplay scene with its room.
#include <memory>
#include <string>

#include "engine/World.h"

class GamePlayManager;

namespace engine {
class GameObject;
}

class GameplayWorld {
public:
    explicit GameplayWorld(const std::string& contentRoot = OTAGH_DEFAULT_CONTENT_DIR);
    ~GameplayWorld();
    GameplayWorld(const GameplayWorld&) = delete;
    GameplayWorld& operator=(const GameplayWorld&) = delete;

    engine::World& World() { return *_world; }

    void Frames(int count);
    void Seconds(float seconds);

    // Runs until the title screen is up.
    void Boot();
    // Boots if needed, then plays the level at index (the holiday list when eyd): WaitForLevel.
    void Play(int index, bool eyd = false);
    // After a level was asked for: runs until its own gameplay manager has the room in and touching on,
    // and the fade is over.
    void WaitForLevel();

    GamePlayManager& Manager();
    // An object of the gameplay, room or persistent scene by path; null when there is none.
    engine::GameObject* Find(const std::string& path) const;
    // Clicks the UI button at path and runs the press and the release.
    void Press(const std::string& path);

private:
    std::unique_ptr<engine::World> _world;
};
