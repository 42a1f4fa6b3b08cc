#pragma once
// The game-wide manager on the core object: which level is played (and whether it is a holiday
// level), where the menu opens, a video waiting to be shown, the configured prices and rewards, and
// every navigation between menu, video and gameplay. Nothing here is saved, except the flag
// PlayersLevelInfoToturailed.
//
// While testing, the level-jump typing plays any level: C toggles the mode, digits type the one-based
// level number, Backspace drops the last digit, V plays it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"

class FieldReader;
class LevelClass;
namespace Conversation {
struct LevelTalk;
}

class MainManager : public engine::Component {
public:
    static constexpr const char* SettingsPath = "Settings/Economy";

    static MainManager* Instance() { return _refrence.Get(); }

    bool IsDebugMode = false;
    // Coins; configured from content/Settings/Economy.json.
    int EydLevelsWinCoin = 0;
    int WinCoinValue = 0;  // a regular win pays twice this
    int Hint2Coin = 0;
    int LampCoin = 0;
    int BombCoin = 0;
    int VideoAdCoin = 0;

    bool isEydLevel = false;
    std::string PlayVideoClip;                // resource path; empty when no video is pending
    std::function<void()> PlayVideoEnd;
    std::string MainMenuTarget;               // "LevelMenu" opens the level menu; anything else the main menu
    bool isDebugLevelMode = false;
    int debugModeLevelIndex = 0;
    std::string debugModeLevelString;
    const Conversation::LevelTalk* CurrentTalk = nullptr;  // set by StoryManager::PlayTalk; read by nothing

    // Reads the six prices and rewards; each must be a non-negative whole number.
    void ReadSettings(const nlohmann::json& economy, FieldReader& reader);

    int WinCoin() const { return 2 * WinCoinValue; }
    int PlayedLevelIndex() const { return _playedLevelIndex; }
    // Also starts a new attempt: the lamp and bomb counts of the main-list level at index go back to 0.
    void SetPlayedLevelIndex(int index);
    // The played level in the holiday list or the main list; null when the index is outside it.
    LevelClass* GetCurrentLevel() const;
    LevelClass* GetPlayedLevel() const { return GetCurrentLevel(); }

    void PlayLevel(int index);
    // The tester's level jump: plays level number, counted from 1; false, doing nothing, when the main
    // list has no such level.
    bool JumpToLevel(int number);
    void PlayCurrentLevel();
    void PlayLevelEyd(int index);
    // Shows video (a resource path) in the video scene and then calls end; with no video, calls end at once.
    void PlayVideo(const std::string& video, std::function<void()> end);
    void GoNextLevel();
    void GoLevelMenu();
    void GoMainMenu();

    bool PlayersLevelInfoToturailed() const;
    void SetPlayersLevelInfoToturailed(bool value) const;

    void OnConversationStart() {}
    void OnConversationEnd() {}

protected:
    void Awake() override { _refrence = this; }
    void Update() override;

private:
    void ReadLevelNumber();

    int _playedLevelIndex = 0;
    static engine::Ref<MainManager> _refrence;
};
