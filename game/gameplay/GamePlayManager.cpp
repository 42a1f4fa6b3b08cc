/*
 * Takes one level from loading to its win page. Start loads the room, RoomLoaded goes on to the
 * level scene or straight to StartGame, and touching comes on when the opening conversation ends.
 * From there the keyboard reports wrong and right words, and a right word leads through
 * FindCorrectWord to the GoForWinPage routine. Three flags steer the rest: _canTouchInGame for
 * room touches, GameIsFreeze for conversations and television talks, and IsEndGame once the word
 * is found. Callbacks that may outlive the scene hold a Ref to the manager and test it before use.
 */
#include "gameplay/GamePlayManager.h"

#include "core/CameraAspectChecker.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "events/EydLevels.h"
#include "gameplay/DoorItem.h"
#include "gameplay/DoorSounds.h"
#include "gameplay/DoorSystem.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/HintSystem.h"
#include "gameplay/InGameKeyboard.h"
#include "gameplay/RoomManager.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/ZoomableItem.h"
#include "input/InputManager.h"
#include "menus/MusicPlayer.h"
#include "services/LNS_Manager.h"
#include "story/LevelTalk.h"
#include "story/StockSystem.h"
#include "story/StoryMode.h"
#include "story/TvSystem.h"
#include "text/ShapedLines.h"

using Conversation::ConversationMode;

engine::Ref<GamePlayManager> GamePlayManager::_refrence;

namespace {

// Added to the taunt timer by a wrong word, as if the player had idled that long.
constexpr float WrongWordTauntSeconds = 10;
constexpr int BookLineLength = 15;
// The reminders of the level being played (hint and answer).

const MainManager* Main() { return MainManager::Instance(); }

// Counts from zero; without a main manager the answer is 0, the first level.
int PlayedIndex() { return Main() ? Main()->PlayedLevelIndex() : 0; }

bool IsEydLevel() { return Main() && Main()->isEydLevel; }

// A holiday level's index counts in the holiday list: looked up in the story table it would play a
// regular level's conversation (holiday level 1 the game's introduction).
void PlayConversation(ConversationMode mode, std::function<void()> onEnd) {
    // Without a story, or in a holiday level, onEnd runs before this returns, so callers must have
    // their own state in place before the call.
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    if (story && !IsEydLevel()) {
        story->PlayCon(PlayedIndex(), mode, std::move(onEnd));
    } else if (onEnd) {
        onEnd();
    }
}

void PlayClickSound() {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
}

} // namespace

// Set before Start runs, so Instance() already answers when Start begins loading the room.
void GamePlayManager::Awake() { _refrence = this; }

void GamePlayManager::Start() {
    const int index = PlayedIndex();
    // The listener captures a bare this, so OnDisable has to remove it by the handle kept here.
    if (StockSystem* stock = StockSystem::Instance()) {
        stock->SetLevel(index);
        _mockListener = stock->OnMockTime.Add(
            [this](TvSystem::Character character, const engine::AudioClip* clip) { OnMockTime(character, clip); });
    }
    if (!IsEydLevel()) {
        if (LNS_Manager* notifications = LNS_Manager::Instance()) notifications->PlayLevel(index);
    }
    InputManager::InputCamerasArr = Cameras;
    if (MyHintSystem) MyHintSystem->Init();
    InputManager::SetActiveUIGroups(grpsArr);

    SceneController::Start();

    // Without a level the start ends here: no room is requested, and touching keeps its initial
    // off state.
    const LevelClass* level = Main() ? Main()->GetCurrentLevel() : nullptr;
    if (!level) {
        engine::Log::Error("GamePlay: no level to play (played index " + std::to_string(index) + ")");
        return;
    }
    // The second half of the start is in RoomLoaded, which the room's manager calls.
    Scenes::LoadRoom(index);
    if (UIKeyboard) UIKeyboard->Init(index, level->WordLetters, level->OtherLetters, level->Word);
    // The overlay builder leaves the close button and the book shown, so both are hidden until an
    // item is opened.
    if (LevelItemCloseButton) LevelItemCloseButton->SetActive(false);
    if (Book) Book->SetActive(false);
    IsEndGame = false;
}

void GamePlayManager::OnDisable() {
    StockSystem* stock = StockSystem::Instance();
    // A zero handle means nothing was subscribed; resetting it below makes a repeated disable
    // harmless.
    if (stock && _mockListener) stock->OnMockTime.Remove(_mockListener);
    _mockListener = 0;
}

void GamePlayManager::Update() {
    // The taunt timer stands still during a freeze, a television talk and after the win, so that
    // time does not count towards the next taunt.
    if (GameIsFreeze || TvIsTalking() || IsEndGame) return;
    if (StockSystem* stock = StockSystem::Instance()) stock->AddTime(GetWorld().Time().DeltaTime);
}

// A taunt that comes at a bad moment is dropped, not postponed. In a regular room with a guest,
// about half of the taunts go to the guest instead of the timer's character.
void GamePlayManager::OnMockTime(TvSystem::Character character, const engine::AudioClip* clip) {
    if (GameIsFreeze || IsEndGame || TvIsTalking() || !MyTvSystem) return;
    Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    // Guests belong to a regular room; a holiday level's index names none.
    if (story && !IsEydLevel() && story->IsThereGuestMock(PlayedIndex()) && GetWorld().Random().Value() < 0.5f) {
        // The guest speaks with no puppet and through interference; nothing plays without its clip.
        const std::string guest = story->GetGuestMock(PlayedIndex());
        engine::Audio* audio = engine::Audio::Current();
        const engine::AudioClip* guestClip = guest.empty() || !audio ? nullptr : audio->LoadClip(guest);
        if (guestClip) MyTvSystem->PlayVoice(TvSystem::Character::None, {}, false, {}, {0}, {guestClip});
        // Returns even when the guest's clip is missing: the timer's own clip does not stand in
        // for it.
        return;
    }
    MyTvSystem->PlayVoice(character, {}, false, {}, {}, {clip});
}

// True only while the television exists, so a caller may use MyTvSystem without another check
// after a true answer.
bool GamePlayManager::TvIsTalking() const { return MyTvSystem && MyTvSystem->IsTalking; }

void GamePlayManager::RoomLoaded(RoomManager* room) {
    MyRoom = room;
    if (!room) return;
    // The television and the keyboard object belong to the room: take them from its scene unless
    // the gameplay scene was given its own.
    if (engine::Scene* roomScene = room->Owner().GetScene()) {
        // The first match wins: once a field is filled, later roots are no longer searched for it.
        for (std::size_t i = 0; i < roomScene->RootCount(); ++i) {
            const engine::GameObject& root = roomScene->Root(i);
            if (!MyTvSystem) MyTvSystem = root.GetComponentInChildren<TvSystem>(true);
            if (!InGameKeyBoard) InGameKeyBoard = root.GetComponentInChildren<InGameKeyboard>(true);
        }
    }
    if (CameraAspectHandler && room->BaseRoomSpriteRenderer)
        CameraAspectHandler->RefreshAspectCamera(room->BaseRoomSpriteRenderer->GetBounds());
    const LevelClass* level = Main() ? Main()->GetCurrentLevel() : nullptr;
    // A level without a scene of its own can begin now. Otherwise StartGame has to wait until the
    // level scene has loaded, or the conversation would start over an unfinished room.
    if (!level || level->SceneName.empty()) {
        StartGame();
    } else {
        Scenes::LoadLevel(PlayedIndex());
    }
}

void GamePlayManager::LevelLaoded() { StartGame(); }

void GamePlayManager::StartGame() {
    // The constructor sets ManualBlackPageHiding, so the black page is taken away here, when the
    // room and its level scene are in place.
    HideBlackPage();
    engine::Ref<GamePlayManager> self(this);
    PlayConversation(ConversationMode::Start, [self] {
        if (self) self->_canTouchInGame = true;
    });
}

void GamePlayManager::ActiveUIKeyboard() {
    // Closing the keyboard turns touching on: over a zoomed item that would leave the item stuck big.
    // (A wrong word's reopening can come after the player closed the keyboard and zoomed an item.)
    if (zoomItem) return;
    PlayClickSound();
    _canTouchInGame = false;
    if (InGameKeyBoard) InGameKeyBoard->IsActive = false;
    if (UIKeyboard) UIKeyboard->Active();
}

// Turns touching on outright instead of restoring a saved value, so the keyboard must not be
// opened over something that holds touching off. When the win sequence closes the keyboard this
// still runs, but CanTouchInGame() stays false through IsEndGame.
void GamePlayManager::DeactiveUIKeyboard() {
    _canTouchInGame = true;
    if (InGameKeyBoard) InGameKeyBoard->IsActive = true;
}

void GamePlayManager::OnKeyBoardClick() {
    // After the right word it would reopen before the win page.
    if (GameIsFreeze || IsEndGame) return;
    ActiveUIKeyboard();
}

// Brings the next taunt nearer, then plays the wrong-word conversation and reopens the keyboard at
// its end. In a holiday level there is no conversation, so the keyboard reopens at once.
void GamePlayManager::OnWrongWord() {
    if (!GameIsFreeze && !TvIsTalking() && !IsEndGame) {
        if (StockSystem* stock = StockSystem::Instance()) stock->AddTime(WrongWordTauntSeconds);
    }
    engine::Ref<GamePlayManager> self(this);
    PlayConversation(ConversationMode::Wrong, [self] {
        if (self) self->ActiveUIKeyboard();
    });
}

void GamePlayManager::FindCorrectWord() {
    if (CorrectWordSound) CorrectWordSound->Play();
    // Set before the closing conversation is asked for, because that call may go straight on to
    // the win sequence. From here taunts, the keyboard button and room touches are refused.
    IsEndGame = true;
    _canTouchInGame = false;
    if (LevelsDatabase* database = LevelsDatabase::Instance()) database->DoLevelSuccessfull(PlayedIndex());
    if (LNS_Manager* notifications = LNS_Manager::Instance()) {
        notifications->CancelNotidation(LNS_Manager::HintId);
        notifications->CancelNotidation(LNS_Manager::AnswerId);
    }
    for (const engine::Ref<DoorItem>& item : DoorItems)
        if (item) item->Deactive();
    // Cuts off a voice that is still speaking, so it does not run into the closing conversation.
    if (TvIsTalking()) MyTvSystem->ForceTurnOff();
    if (IsEydLevel()) {
        if (EydLevels* eyd = EydLevels::Instance()) eyd->EndLevel();
    }
    engine::Ref<GamePlayManager> self(this);
    PlayConversation(ConversationMode::End, [self] {
        if (self) self->_GoForWinPage();
    });
}

void GamePlayManager::_GoForWinPage() { StartRoutine(GoForWinPage()); }

// Counted from its start, the routine closes the keyboard at about 0.5 s, opens the door at 1.0 s,
// shows the win page at 1.5 s and the page's coin parts at 2.5 s.
engine::Routine GamePlayManager::GoForWinPage() {
    co_await engine::WaitSeconds{0.5f};
    if (UIKeyboard) UIKeyboard->Deactive();
    co_await engine::WaitSeconds{0.5f};
    if (MyRoom && MyRoom->DoorManager) MyRoom->DoorManager->ChangeDoorState(true);
    if (DoorSoudns) DoorSoudns->PlayOpening();
    co_await engine::WaitSeconds{0.5f};

    const LevelClass* level = Main() ? Main()->GetCurrentLevel() : nullptr;
    const int coins = !Main() ? 0 : IsEydLevel() ? Main()->EydLevelsWinCoin : Main()->WinCoin();
    // Read once, before the level is marked below, so the page and the payment agree. With a
    // reward of 30, a first win shows 30 and newWin true, a replay 0 and false. A missing level
    // counts as paid, which also keeps the block below from using a null level.
    const bool paid = !level || level->IsCoinRewrded();
    if (UiManager) UiManager->ShowWinPage(PlayedIndex(), paid ? 0 : coins, !paid);
    isCoinMatch = !paid;
    if (!paid) {
        if (CoinSystem* wallet = CoinSystem::Instance()) {
            // The mark and the coins are written as one group: saved apart, an interruption
            // between them could leave a level marked without its coins, or paid and still
            // unmarked.
            GetWorld().Prefs().WriteTogether([&] {
                level->SetIsCoinRewrded(true);
                wallet->AddCoin(coins, 1.5f);
            });
        } else {
            level->SetIsCoinRewrded(true);
            engine::Log::Error("GamePlay: no wallet to pay the win's " + std::to_string(coins) + " coins into");
        }
    }
    co_await engine::WaitSeconds{1.0f};
    if (isCoinMatch && UiManager) UiManager->ActiveWinCoinsVisualCoins();
}

void GamePlayManager::CameraGoBlur(bool) {}

// Needs one close for each call: a second call before the close would save the switch as already
// off, and touching would not come back.
void GamePlayManager::OnLevelItemGoBig(ZoomableItem* zoom) {
    zoomItem = zoom;
    _beforeLevelItemBig = _canTouchInGame;
    _canTouchInGame = false;
    ActiveCloseItemPage();
}

void GamePlayManager::ActiveCloseItemPage() {
    if (LevelItemCloseButton) LevelItemCloseButton->SetActive(true);
}

void GamePlayManager::OnClickCloseLevelItem() {
    if (LevelItemCloseButton) LevelItemCloseButton->SetActive(false);
    // With the item gone no shrink can report its end, so touching is given back directly.
    if (!zoomItem) {
        _canTouchInGame = _beforeLevelItemBig;
        return;
    }
    if (zoomItem->IsBook && Book) Book->SetActive(false);
    engine::Ref<GamePlayManager> self(this);
    // Touching returns only when the shrink has ended. Until then zoomItem stays set, which also
    // keeps ActiveUIKeyboard from opening the keyboard.
    zoomItem->GoSmall([self] {
        if (!self) return;
        self->zoomItem = nullptr;
        self->_canTouchInGame = self->_beforeLevelItemBig;
    });
}

// Shows only the page; the close button comes from OnLevelItemGoBig. Closing hides the book
// through a zoomed item with IsBook set, so such an item must be zoomed as well.
void GamePlayManager::ShowBook(const std::string& text) {
    if (BookSound) BookSound->Play();
    if (BookText) {
        Utf8Error error;
        if (std::optional<std::string> lines = ShapedLines(text, BookLineLength, &error)) {
            BookText->SetText(*lines);
        } else {
            engine::Log::Error("Book text is not valid UTF-8 (" + error.Describe() + ")");
            // Cleared so that the previous book's text does not show in place of the unreadable
            // one.
            BookText->SetText("");
        }
    }
    if (Book) Book->SetActive(true);
}

void GamePlayManager::OnLockDoorClick() {
    if (UiManager) UiManager->ShowDoorAlert();
}

void GamePlayManager::OnActiveHintPage(bool isActive) { HoldTouch(isActive, _beforeHintPageTouch); }

void GamePlayManager::OnPauseChange(bool isPause) { HoldTouch(isPause, _beforeHintPauseTouch); }

void GamePlayManager::OnCoinPageChange(bool isOpen) { HoldTouch(isOpen, _beforeCoinPageTouch); }

void GamePlayManager::OnMessageBoxChange(bool isShown) { HoldTouch(isShown, _beforeMessageTouch); }

void GamePlayManager::OnAdRunningChange(bool isRunning) { HoldTouch(isRunning, _beforeAdTouch); }

// Overlays that overlap must close in reverse order. With touching on, a hint page saves true and
// a message box over it saves false; closing the box restores false, then closing the page
// restores true.
void GamePlayManager::HoldTouch(bool hold, bool& slot) {
    if (hold) {
        slot = _canTouchInGame;
        _canTouchInGame = false;
    } else {
        _canTouchInGame = slot;
    }
}

void GamePlayManager::OnPlayConversation() {
    // The keyboard's closing turns touching back on, so during the conversation it is GameIsFreeze
    // that holds the player off.
    if (UIKeyboard) UIKeyboard->Deactive();
    if (MyTvSystem) MyTvSystem->ForceTurnOff();
    GameIsFreeze = true;
    SetHintButtonVisible(false);
}

void GamePlayManager::OnEndConversation() {
    SetHintButtonVisible(true);
    GameIsFreeze = false;
}

// A flag, not a count: when two freezes overlap, the first release lifts both.
void GamePlayManager::FreezeGame() { GameIsFreeze = true; }

void GamePlayManager::UnFreezeGame() { GameIsFreeze = false; }

void GamePlayManager::SetHintButtonVisible(bool visible) {
    if (MyHintSystem) MyHintSystem->VisibilyHint(visible);
}

void GamePlayManager::PlayLevelTalk(const Conversation::LevelTalk* lt) { currntTalk = lt; }

// Plays at most one talk per call, the first of the type not yet done. With the first of three
// done, the next calls play the second and the third, and a later one goes straight to end.
void GamePlayManager::PlayTalkInTv(Conversation::TalkType type, std::function<void()> end) {
    if (!IsEydLevel() && currntTalk && !currntTalk->Name.empty() && MyTvSystem) {
        for (const Conversation::Talk& talk : currntTalk->Talks) {
            if (talk.Type != type || talk.IsDone()) continue;
            // Marked before playing, so a talk whose clip fails to load is not tried again on the
            // next call.
            talk.SetIsDone(true);
            PlayTalk(talk, std::move(end));
            return;
        }
    }
    if (end) end();
}

// Loads every clip before touching the game's state, so a failed load leaves nothing frozen or
// hidden.
void GamePlayManager::PlayTalk(const Conversation::Talk& talk, std::function<void()> end) {
    std::vector<const engine::AudioClip*> clips;
    engine::Audio* audio = engine::Audio::Current();
    for (const std::string& path : talk.Clip) {
        const engine::AudioClip* clip = audio ? audio->LoadClip(path) : nullptr;
        if (!clip) {
            engine::Log::Error("Talk " + talk.Name + ": the clip \"" + path + "\" does not load; the talk is not played");
            if (end) end();
            return;
        }
        clips.push_back(clip);
    }
    if (!MyTvSystem) {
        if (end) end();
        return;
    }
    if (UIKeyboard) UIKeyboard->Deactive();
    if (TvIsTalking()) MyTvSystem->ForceTurnOff();
    // Frozen from here, a frame before the voice starts, until the callback in PlayTalkNextFrame
    // releases it.
    GameIsFreeze = true;
    if (talk.DeactiveHint) SetHintButtonVisible(false);
    StartRoutine(PlayTalkNextFrame(talk, std::move(clips), std::move(end)));
}

// Takes the talk and clips by value: the routine goes on after PlayTalk has returned, when a
// reference to the caller's talk might no longer be valid.
engine::Routine GamePlayManager::PlayTalkNextFrame(Conversation::Talk talk, std::vector<const engine::AudioClip*> clips,
                                                   std::function<void()> end) {
    co_await engine::NextFrame{};
    if (!MyTvSystem) co_return;
    engine::Ref<GamePlayManager> self(this);
    const bool hidHint = talk.DeactiveHint;
    MyTvSystem->PlayVoice(talk.Character, talk.CostumeCharacter, talk.ZoomView,
                          [self, hidHint, end] {
                              if (!self) return;
                              // Shown again only if this talk hid it, so a button hidden for
                              // another reason stays hidden.
                              if (hidHint) self->SetHintButtonVisible(true);
                              // Released before end runs, so that end can start another talk or
                              // conversation whose own freeze then holds.
                              self->GameIsFreeze = false;
                              if (end) end();
                          },
                          talk.ClipBarfak, std::move(clips));
}
