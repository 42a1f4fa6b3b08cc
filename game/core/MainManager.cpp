/*
 * Keeps the index of the played level and turns each request to play, advance or leave into a
 * scene load. Indexes count from 0, and isEydLevel decides whether GetCurrentLevel looks the index
 * up in the holiday list or the main one, so flag and index are set together before a scene is
 * loaded. Main-list starts go through PlayVideo, which either parks the continuation for the video
 * scene or runs it at once. The typed level jump in Update ends in the same PlayLevel path.
 */
#include "core/MainManager.h"

#include <charconv>

#include "console/DebugConsole.h"
#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "core/Scenes.h"
#include "core/UserData.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Video.h"
#include "story/StoryMode.h"

engine::Ref<MainManager> MainManager::_refrence;

namespace {

// Without a story mode the result is empty, which PlayVideo takes as no video.
std::string StartVideo(int levelIndex) {
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    return story ? story->GetVideoFromLevel(levelIndex) : "";
}

// Without a database the count is 0, so JumpToLevel refuses every number and GoNextLevel finds no
// next level.
int MainLevelCount() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    return database ? static_cast<int>(database->Levels.size()) : 0;
}

} // namespace

void MainManager::ReadSettings(const nlohmann::json& economy, FieldReader& reader) {
    if (!reader.ExpectObject(economy, "")) return;
    // The first entry spells out std::pair because the element type is deduced from it; the braced
    // entries after it have no type of their own.
    for (auto [key, field] : {std::pair{"EydLevelsWinCoin", &EydLevelsWinCoin}, {"WinCoinValue", &WinCoinValue},
                              {"Hint2Coin", &Hint2Coin}, {"LampCoin", &LampCoin}, {"BombCoin", &BombCoin},
                              {"VideoAdCoin", &VideoAdCoin}}) {
        reader.Read(economy, "", key, *field);
        if (*field < 0) reader.AddProblem(std::string(key) + ": must not be negative");
    }
}

// The index is stored before any check, so the -2 of a finished game survives for PlayCurrentLevel
// to test, and GetCurrentLevel answers null for it.
void MainManager::SetPlayedLevelIndex(int index) {
    _playedLevelIndex = index;
    LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database || index < 0 || index >= static_cast<int>(database->Levels.size())) return;
    const LevelClass& level = database->Levels[index];
    level.SetLetterLampPurchasedCount(0);
    level.SetLetterBombPurchasedCount(0);
}

// The pointer leads into the database's own list, so it must not be kept across anything that
// rebuilds or grows that list.
LevelClass* MainManager::GetCurrentLevel() const {
    LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database) return nullptr;
    std::vector<LevelClass>& list = isEydLevel ? database->EydRoom.Levels : database->Levels;
    if (_playedLevelIndex < 0 || _playedLevelIndex >= static_cast<int>(list.size())) return nullptr;
    return &list[_playedLevelIndex];
}

// isEydLevel is cleared because a flag left from a holiday level would make GetCurrentLevel look
// index up in the wrong list.
void MainManager::PlayLevel(int index) {
    isEydLevel = false;
    SetPlayedLevelIndex(index);
    PlayVideo(StartVideo(index), [] { Scenes::Load(SceneEnum::GamePlay, true); });
}

bool MainManager::JumpToLevel(int number) {
    // Number 1 is index 0; the 0 that ReadLevelNumber gives for unreadable input becomes -1 and is
    // refused.
    const int index = number - 1;
    if (index < 0 || index >= MainLevelCount()) return false;
    PlayLevel(index);
    return true;
}

void MainManager::PlayCurrentLevel() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database) return;
    isEydLevel = false;
    SetPlayedLevelIndex(database->CurrentLevel());
    // The scene is chosen when the callback runs, after a possible video, from the index stored at
    // that moment.
    PlayVideo(StartVideo(_playedLevelIndex), [this] {
        Scenes::Load(_playedLevelIndex == -2 ? SceneEnum::Menu : SceneEnum::GamePlay, true);
    });
}

void MainManager::PlayLevelEyd(int index) {
    isEydLevel = true;
    SetPlayedLevelIndex(index);
    Scenes::Load(SceneEnum::GamePlay, true);
}

// Nothing here calls end when there is a video; it waits in PlayVideoEnd. Without one,
// PlayVideoEnd keeps its old value, so only PlayVideoClip tells whether a video is pending.
void MainManager::PlayVideo(const std::string& video, std::function<void()> end) {
    PlayVideoClip.clear();
    if (!video.empty()) {
        PlayVideoClip = video;
        PlayVideoEnd = std::move(end);
        // Read through the fade, not in the frame that opens the film.
        engine::PreloadVideoClip(GetWorld(), video);
        Scenes::Load(SceneEnum::Video, true);
    } else if (end) {
        end();
    }
}

void MainManager::GoNextLevel() {
    if (isEydLevel) {
        Scenes::Load(SceneEnum::Menu, true);
        return;
    }
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    const int room = story ? story->GetRoomStoryID(_playedLevelIndex) : -1;
    const int rooms = story ? static_cast<int>(story->RoomStories.size()) : 0;
    // With 3 rooms, level 71 in room 2 gives 71 - 48 = 23, the last of the game. Without a story,
    // room is -1 and rooms 0, so the test could hold only for index -1 and the list length alone
    // decides.
    const bool lastOfGame = room >= rooms - 1 && _playedLevelIndex - LevelsDatabase::RoomSize * room == 23;
    // Levels left out shorten the list: its end is the end of the game as well.
    if (!lastOfGame && _playedLevelIndex + 1 < MainLevelCount()) {
        SetPlayedLevelIndex(_playedLevelIndex + 1);
        Scenes::Load(SceneEnum::GamePlay, true);
    } else {
        MainMenuTarget = "LevelMenu";
        Scenes::Load(SceneEnum::Menu, true);
    }
}

void MainManager::GoLevelMenu() {
    MainMenuTarget = "LevelMenu";
    Scenes::Load(SceneEnum::Menu, true);
}

void MainManager::GoMainMenu() {
    MainMenuTarget = "MainMenu";
    Scenes::Load(SceneEnum::Menu, true);
}

bool MainManager::PlayersLevelInfoToturailed() const { return UserData::GetBool("PlayersLevelInfoToturailed", false); }

void MainManager::SetPlayersLevelInfoToturailed(bool value) const {
    UserData::SetBool("PlayersLevelInfoToturailed", value);
}

// Must run after each change of the typed string. An empty string, left when Backspace removes the
// last digit, fails to parse as well and gives 0.
void MainManager::ReadLevelNumber() {
    int number = 0;
    const char* end = debugModeLevelString.data() + debugModeLevelString.size();
    // Too many digits for an int reads as 0, which V ignores like any number outside the list.
    if (std::from_chars(debugModeLevelString.data(), end, number).ec != std::errc{}) number = 0;
    debugModeLevelIndex = number;
}

void MainManager::Update() {
    const engine::Input* input = engine::Input::Current();
    if (!input || DebugConsole::IsOpen()) return;  // keys typed into the console are no jump
    if (input->GetKeyDown("c")) {
        isDebugLevelMode = !isDebugLevelMode;
        debugModeLevelString.clear();
        engine::Log::Info(std::string("Debug Mode: ") + (isDebugLevelMode ? "True" : "False"));
    }
    if (!isDebugLevelMode) return;
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (!input->GetKeyDown(std::string(1, digit))) continue;
        debugModeLevelString += digit;
        ReadLevelNumber();
        engine::Log::Info("Current Input: " + std::to_string(debugModeLevelIndex) + "::::" + debugModeLevelString);
    }
    // Handled after the digits and before Backspace, so a digit pressed in the same frame counts
    // and a Backspace in that frame comes too late to change the jump.
    if (input->GetKeyDown("v")) JumpToLevel(debugModeLevelIndex);
    if (input->GetKeyDown("backspace") && !debugModeLevelString.empty()) {
        debugModeLevelString.pop_back();
        ReadLevelNumber();
        engine::Log::Info("Current Input: " + std::to_string(debugModeLevelIndex));
    }
}
