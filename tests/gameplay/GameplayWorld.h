#pragma once
// The real game in the test world, on the shipped content (or another content folder): boot, the
// title screen, and a level played through the gameplay scene with its room.
#include <string>

#include "support/TestWorld.h"

class GamePlayManager;

class GameplayWorld : public TestWorld {
public:
    explicit GameplayWorld(const std::string& contentRoot = OTAGH_DEFAULT_CONTENT_DIR, const std::string& profile = ":memory:");

    // Runs until the title screen is up.
    void Boot();
    // Boots if needed, then plays the level at index (the holiday list when eyd): WaitForLevel.
    void Play(int index, bool eyd = false);
    // After a level was asked for: runs until its own gameplay manager has the room in and touching on,
    // and the fade is over. A conversation on the way is tapped through.
    void WaitForLevel();
    // Taps (a corner of the screen) until no conversation plays.
    void TapThroughConversation();

    GamePlayManager& Manager();
};
