#pragma once
// The controller of the gameplay scene: prepares one level (room, level scene, camera, answer
// keyboard, opening conversation), owns the switches that decide whether room objects react to touches,
// opens and closes the answer keyboard, reacts to wrong and right words, runs the win sequence, and
// drives the television's taunt timer.
//
// Touch switch: each overlay (hint page, pause page, coin page, message box, a running ad, zoomed item) saves _canTouchInGame in its own
// slot, clears it while shown and restores the saved value when it closes. The hint system and the
// overlay do these steps on the fields directly, which is why the slots are public.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/SceneController.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "input/UiGroups.h"
#include "story/TvSystem.h"

class CameraAspectChecker;
class DoorItem;
class DoorSounds;
class GameUIManager;
class HintSystem;
class InGameKeyboard;
class RoomManager;
class UI_Keyboard;
class ZoomableItem;
namespace Conversation {
struct LevelTalk;
struct Talk;
enum class TalkType : std::int32_t;
}

class GamePlayManager : public SceneController {
public:
    // The live manager; null outside the gameplay scene.
    static GamePlayManager* Instance() { return _refrence.Get(); }

    GamePlayManager() { MyScene = SceneEnum::GamePlay; ManualBlackPageHiding = true; }

    engine::Ref<GameUIManager> UiManager;
    engine::Ref<RoomManager> MyRoom;  // known once the room scene has started
    engine::Ref<CameraAspectChecker> CameraAspectHandler;
    engine::Ref<InGameKeyboard> InGameKeyBoard;
    engine::Ref<HintSystem> MyHintSystem;
    engine::Ref<UI_Keyboard> UIKeyboard;
    std::vector<engine::Ref<engine::Camera>> Cameras;  // the input cameras
    std::vector<UiGroups> grpsArr;                     // the input groups of this scene
    engine::Ref<DoorSounds> DoorSoudns;
    // Off until the opening conversation has ended.
    bool _canTouchInGame = false;
    // Room objects that vanish when the level is won; each adds itself when it starts.
    std::vector<engine::Ref<DoorItem>> DoorItems;
    engine::Ref<engine::AudioSource> CorrectWordSound;
    engine::Ref<engine::AudioSource> WrongWordSound;  // played by the keyboard on a wrong word
    engine::Ref<engine::AudioSource> BookSound;
    bool _beforeHintPageTouch = false;
    engine::Ref<ZoomableItem> zoomItem;  // from the zoom until it is back small
    bool _beforeLevelItemBig = false;
    engine::Ref<engine::GameObject> Book;
    engine::Ref<engine::Text> BookText;
    engine::Ref<engine::GameObject> LevelItemCloseButton;
    bool _beforeHintPauseTouch = false;
    bool _beforeCoinPageTouch = false;
    bool _beforeMessageTouch = false;
    bool _beforeAdTouch = false;
    bool IsEndGame = false;
    bool isCoinMatch = false;  // the win paid coins, so the win page shows its coin parts
    // The level talk whose talks the television may play; nothing in the game sets it.
    const Conversation::LevelTalk* currntTalk = nullptr;
    engine::Ref<TvSystem> MyTvSystem;
    // A conversation or television talk runs: room objects, the hint button, the pause button and the
    // keyboard object ignore the player.
    bool GameIsFreeze = false;

    bool CanTouchInGame() const { return _canTouchInGame && !IsEndGame; }
    void SetCanTouchInGame(bool canTouch) { _canTouchInGame = canTouch; }

    // ---- The level's start
    void RoomLoaded(RoomManager* room);  // from the room's RoomManager when it starts
    void LevelLaoded();
    void StartGame();                    // from the level scene's Level, or when the room has loaded

    // ---- The answer keyboard
    void ActiveUIKeyboard();
    void DeactiveUIKeyboard();  // from the keyboard when its closing animation has ended
    void OnKeyBoardClick();     // the on-screen keyboard button
    void OnWrongWord();         // after the keyboard's wrong-word shake
    void FindCorrectWord();
    void CameraGoBlur(bool isBlur);

    // ---- Zoomed items, the book, the door
    void OnLevelItemGoBig(ZoomableItem* zoom);
    void ActiveCloseItemPage();
    void ShowBook(const std::string& text);
    void OnClickCloseLevelItem();
    void OnLockDoorClick();

    // ---- Overlays and conversations
    void OnActiveHintPage(bool isActive);
    void OnPauseChange(bool isPause);
    void OnCoinPageChange(bool isOpen);
    void OnMessageBoxChange(bool isShown);
    void OnAdRunningChange(bool isRunning);
    void OnPlayConversation();
    void OnEndConversation();
    void FreezeGame();
    void UnFreezeGame();

    // ---- Level talks on the television
    void PlayLevelTalk(const Conversation::LevelTalk* lt);
    void PlayTalkInTv(Conversation::TalkType type, std::function<void()> end);
    // One talk on the television, frozen as PlayTalkInTv plays the one it chose, without marking it
    // done (the console's `talk`). A talk with a clip that does not load is not played: end at once.
    void PlayTalk(const Conversation::Talk& talk, std::function<void()> end);

    // Starts the win sequence directly.
    void _GoForWinPage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // A taunt from the timer: the guest's or the timer's puppet's, unless the game cannot take one.
    void OnMockTime(TvSystem::Character character, const engine::AudioClip* clip);
    bool TvIsTalking() const;
    void SetHintButtonVisible(bool visible);
    // An overlay opening (hold) or closing, with its own slot for the switch.
    void HoldTouch(bool hold, bool& slot);
    engine::Routine GoForWinPage();
    engine::Routine PlayTalkNextFrame(Conversation::Talk talk, std::vector<const engine::AudioClip*> clips, std::function<void()> end);

    int _mockListener = 0;  // 0 while not listening to the taunt timer
    static engine::Ref<GamePlayManager> _refrence;
};
