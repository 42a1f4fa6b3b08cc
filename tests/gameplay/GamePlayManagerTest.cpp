// The gameplay manager driving a real level of the shipped content: the touch switch and its slots,
// the win sequence and its one-time payment, taunts and wrong words, and the television's silencing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "console/GameCommands.h"
#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "economy/InterestialAdManager.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "gameplay/DoorItem.h"
#include "gameplay/DoorSystem.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/HintSystem.h"
#include "gameplay/KeyboardScript.h"
#include "gameplay/RoomManager.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_KeyboardText.h"
#include "gameplay/UI_WinPage.h"
#include "gameplay/ZoomableItem.h"
#include "input/InputManager.h"
#include "story/LevelTalk.h"
#include "story/StockSystem.h"
#include "story/StoryMode.h"
#include "story/TvSystem.h"
#include "text/PersianChar.h"

namespace {

constexpr const char* PauseButton = "Pages/Pause/PauseButton";
constexpr const char* ResumeButton = "Pages/Pause/Panel/Card/Resume";
constexpr const char* HintButton = "Pages/Hints/HintButton";
constexpr const char* HintClose = "Pages/Hints/HintPage/Card/Close";
constexpr const char* KeyboardButton = "Canvas/KeyboardButton";

class GamePlayManagerTest : public ::testing::Test {
protected:
    GameplayWorld game;

    GamePlayManager& Manager() { return game.Manager(); }
    const LevelClass& Level() { return *MainManager::Instance()->GetCurrentLevel(); }
    int Coins() { return CoinSystem::Instance()->Coin(); }
    TvSystem& Tv() { return *Manager().MyTvSystem; }
    StockSystem& Stock() { return *StockSystem::Instance(); }

    // A click on a room object through the gameplay camera, as the mouse gives it.
    void TapRoomObject(const std::string& path) {
        engine::GameObject* object = game.Find(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::Vec2 point = Manager().Cameras[0]->WorldToScreenPoint(object->Position());
        engine::Input& input = *engine::Input::Current();
        input.PushMouseButton(0, true, point);
        game.Frames(2);
        input.PushMouseButton(0, false, point);
        game.Frames(2);
    }

    // Opens the answer keyboard with the on-screen button and types word on its keys.
    void Answer(const std::string& word) {
        game.Press(KeyboardButton);
        game.Seconds(0.5f);
        ASSERT_EQ(PressAnswer(game.world, word), "");
    }

    // The level's word with its first letter swapped for a decoy: as long as the word, and wrong.
    std::string WrongWord() {
        std::vector<std::string> letters = KeyboardText::Characters(Level().Word);
        letters[0] = Level().OtherLetters.at(0);
        std::string word;
        for (const std::string& letter : letters) word += letter;
        return word;
    }

    // A taunt from the timer, as if MaxTime seconds of play had passed.
    void FireTaunt() { Stock().AddTime(Stock().MaxTime); }
};

} // namespace

TEST_F(GamePlayManagerTest, TheLevelStartsWithTouchingOnItsNameAndItsRoomParts) {
    game.Play(0);
    EXPECT_TRUE(Manager().CanTouchInGame()) << "touching comes on once the opening conversation is over";
    EXPECT_FALSE(Manager().IsEndGame);
    EXPECT_EQ(Manager().UiManager->LevelName->GetText(), "1 ﻪﻠﺣﺮﻣ ");
    EXPECT_FALSE(Manager().Book->ActiveSelf());
    EXPECT_FALSE(Manager().LevelItemCloseButton->ActiveSelf());
    EXPECT_TRUE(Manager().MyTvSystem) << "the room's television";
    EXPECT_TRUE(Manager().InGameKeyBoard) << "the room's keyboard object";
    ASSERT_EQ(InputManager::InputCamerasArr.size(), 1u);
    EXPECT_EQ(InputManager::InputCamerasArr[0].Get(), Manager().Cameras[0].Get());
    EXPECT_NEAR(Manager().Cameras[0]->OrthographicSize, 5.4f / (9.0f / 16.0f), 1e-3f) << "the room's full width";
}

// Each overlay saves the switch in its own slot: pausing over a zoomed item restores "off", and
// closing the item then restores what was there before the zoom.
TEST_F(GamePlayManagerTest, OverlaysSaveAndRestoreTheTouchSwitchInTheirOwnSlots) {
    game.Play(0);
    TapRoomObject("Picture");
    ZoomableItem* picture = game.Find("Picture")->GetComponent<ZoomableItem>();
    EXPECT_EQ(Manager().zoomItem.Get(), picture);
    EXPECT_FALSE(Manager().CanTouchInGame());
    EXPECT_TRUE(Manager().LevelItemCloseButton->ActiveSelf());
    game.Seconds(0.4f);

    game.Press(PauseButton);
    EXPECT_FALSE(Manager()._beforeHintPauseTouch);
    EXPECT_FALSE(Manager().CanTouchInGame());
    game.Press(ResumeButton);
    game.Seconds(1);
    EXPECT_FALSE(Manager().CanTouchInGame()) << "the value saved when the pause page opened";

    game.Press("Canvas/ItemClose");
    EXPECT_FALSE(Manager().LevelItemCloseButton->ActiveSelf());
    EXPECT_FALSE(Manager().CanTouchInGame()) << "on again only when the item is back";
    game.Seconds(0.4f);
    EXPECT_EQ(picture->CurrentState, ZoomableItem::State::Small);
    EXPECT_TRUE(Manager().CanTouchInGame());

    game.Press(HintButton);
    EXPECT_FALSE(Manager().CanTouchInGame());
    game.Press(HintClose);
    EXPECT_TRUE(Manager().CanTouchInGame());
}

// Closing the keyboard turns touching on: opened over a zoomed item it would leave the item stuck
// big and let a second item zoom. The keyboard button does nothing while an item is big.
TEST_F(GamePlayManagerTest, TheKeyboardButtonWaitsWhileAnItemIsZoomedSoTheItemAlwaysCloses) {
    game.Play(0);
    ZoomableItem* picture = game.Find("Picture")->GetComponent<ZoomableItem>();
    TapRoomObject("Picture");
    game.Seconds(0.4f);
    game.Press(KeyboardButton);
    game.Seconds(0.5f);
    EXPECT_FALSE(Manager().UIKeyboard->Page->ActiveSelf()) << "no keyboard over the zoomed item";
    EXPECT_FALSE(Manager().CanTouchInGame());
    TapRoomObject("Book");
    game.Seconds(0.4f);
    EXPECT_EQ(Manager().zoomItem.Get(), picture) << "a second item stays small";
    EXPECT_FALSE(Manager().Book->ActiveSelf());

    game.Press("Canvas/ItemClose");
    game.Seconds(0.4f);
    EXPECT_EQ(picture->CurrentState, ZoomableItem::State::Small);
    EXPECT_TRUE(Manager().CanTouchInGame());
    game.Press(KeyboardButton);
    game.Seconds(0.5f);
    EXPECT_TRUE(Manager().UIKeyboard->Page->ActiveSelf()) << "once the item is back the button works";
}

// Between the right word and the win page the keyboard closes for good.
// Level 5 has no end conversation, so the win sequence runs at once.
TEST_F(GamePlayManagerTest, TheKeyboardButtonDoesNotReopenTheKeyboardAfterTheRightWord) {
    game.Play(4);
    Answer(Level().Word);
    game.Seconds(0.8f);
    ASSERT_FALSE(Manager().UiManager->WinPage->Owner().ActiveSelf());
    game.Press(KeyboardButton);
    game.Seconds(1.5f);
    EXPECT_TRUE(Manager().UiManager->WinPage->Owner().ActiveSelf());
    EXPECT_FALSE(Manager().UIKeyboard->Page->ActiveSelf());
}

// The coin board's "+" opens the coin page over the room, and the message the page can bring up sits
// over it: neither lets a tap through to the locked door behind.
TEST_F(GamePlayManagerTest, TheCoinPageAndItsMessageKeepTapsFromTheRoom) {
    game.Play(0);
    const std::string door = Manager().MyRoom->DoorManager->Owner().Path();
    engine::GameObject& alert = *Manager().UiManager->DoorAlert;
    game.Press("Core/Canvas/CoinBoard/Plus");
    ASSERT_TRUE(game.Shown("Core/Canvas/CoinPage"));
    EXPECT_FALSE(Manager().CanTouchInGame());
    TapRoomObject(door);
    EXPECT_FALSE(alert.ActiveSelf()) << "the door under the coin page";

    InterestialAdManager::Instance()->SetDisabledSystems(1);  // the house film off: no video to show
    game.Press("Core/Canvas/CoinPage/Card/Content/Video");
    ASSERT_TRUE(game.Shown("Core/Canvas/MessageBox/Panel")) << "no video to show";
    TapRoomObject(door);
    EXPECT_FALSE(alert.ActiveSelf()) << "the door under the message";
    game.Press("Core/Canvas/MessageBox/Panel/Card/Ok");
    EXPECT_FALSE(Manager().CanTouchInGame()) << "the coin page is still up";
    TapRoomObject(door);
    EXPECT_FALSE(alert.ActiveSelf());

    game.Press("Core/Canvas/CoinPage/Card/Close");
    EXPECT_TRUE(Manager().CanTouchInGame());
    TapRoomObject(door);
    EXPECT_TRUE(alert.ActiveSelf()) << "the room answers again";
}

// The level's free-coin button plays the house film over the room: no tap reaches the door behind it,
// nor behind the reward message; after OK the room answers again.
TEST_F(GamePlayManagerTest, TheFreeCoinFilmAndItsRewardKeepTapsFromTheRoom) {
    game.Play(0);
    const std::string door = Manager().MyRoom->DoorManager->Owner().Path();
    engine::GameObject& alert = *Manager().UiManager->DoorAlert;
    game.Press("Pages/FreeCoin/Button");
    ASSERT_TRUE(game.Shown("Core/Canvas/HouseVideo/Screen"));
    EXPECT_FALSE(Manager().CanTouchInGame());
    TapRoomObject(door);
    EXPECT_FALSE(alert.ActiveSelf()) << "the door under the film";

    game.Seconds(6.1f);
    ASSERT_TRUE(game.Shown("Core/Canvas/MessageBox/Panel")) << "the reward";
    TapRoomObject(door);
    EXPECT_FALSE(alert.ActiveSelf()) << "the door under the reward message";
    game.Press("Core/Canvas/MessageBox/Panel/Card/Ok");
    EXPECT_TRUE(Manager().CanTouchInGame());
    TapRoomObject(door);
    EXPECT_TRUE(alert.ActiveSelf()) << "the room answers again";
}

// A touchscreen laptop: the machine reports a touch device, and the mouse still reaches the room.
TEST_F(GamePlayManagerTest, AMouseClickZoomsARoomItemOnAMachineWithATouchDevice) {
    game.input.SetTouchSupported(true);
    game.Play(0);
    TapRoomObject("Picture");
    EXPECT_EQ(Manager().zoomItem.Get(), game.Find("Picture")->GetComponent<ZoomableItem>());
}

TEST_F(GamePlayManagerTest, TheBookOpensItsOverlayWithTheTextShapedInLines) {
    game.Play(0);
    TapRoomObject("Book");
    game.Seconds(0.4f);
    ASSERT_TRUE(Manager().Book->ActiveSelf());
    const std::string text = Manager().BookText->GetText();
    EXPECT_NE(text.find('\n'), std::string::npos) << "broken into lines";
    EXPECT_EQ(text.find("هر"), std::string::npos) << "shaped into presentation forms";

    game.Press("Canvas/ItemClose");
    EXPECT_FALSE(Manager().Book->ActiveSelf()) << "the book closes before the item shrinks";
    game.Seconds(0.4f);
    EXPECT_TRUE(Manager().CanTouchInGame());

    // Paragraphs keep their order: the first is shaped alone and stands on top.
    const PersianChar shaper;
    Manager().ShowBook("اول\nدوم");
    EXPECT_EQ(Manager().BookText->GetText(), *shaper.OskelPersianText(std::string_view("اول")) + "\n" +
                                                 *shaper.OskelPersianText(std::string_view("دوم")));
}

// The right word: the door opens a second later, the win page half a second after that with the
// coins paid into the wallet at once, and the coin pictures a second later. A replay pays nothing.
// Level 5 has no conversations, so the sequence runs at once.
TEST_F(GamePlayManagerTest, TheWinSequenceOpensTheDoorShowsThePageAndPaysOnce) {
    game.Play(4);
    const int before = Coins();
    const int win = 2 * MainManager::Instance()->WinCoinValue;
    DoorSystem& door = *Manager().MyRoom->DoorManager;
    UI_WinPage& page = *Manager().UiManager->WinPage;

    Answer(Level().Word);
    EXPECT_TRUE(Manager().IsEndGame);
    EXPECT_FALSE(Manager().CanTouchInGame());
    EXPECT_TRUE(Level().IsDone());

    game.Seconds(0.8f);
    EXPECT_EQ(door.DoorSpriteRenderer->Sprite, door.DoorCloseSprite) << "the keyboard closes first";
    EXPECT_FALSE(page.Owner().ActiveSelf());
    game.Seconds(0.4f);
    EXPECT_EQ(door.DoorSpriteRenderer->Sprite, door.DoorOpenSprite);
    EXPECT_FALSE(page.Owner().ActiveSelf());
    EXPECT_EQ(Coins(), before);
    game.Seconds(0.5f);
    EXPECT_TRUE(page.Owner().ActiveSelf());
    EXPECT_EQ(page._coinValue, win);
    EXPECT_TRUE(Manager().isCoinMatch);
    EXPECT_TRUE(Level().IsCoinRewrded());
    EXPECT_EQ(Coins(), before + win);
    EXPECT_FALSE(page.lerp);
    game.Seconds(1);
    EXPECT_TRUE(page.lerp) << "the coin pictures one second after the page";

    MainManager::Instance()->PlayLevel(4);
    game.WaitForLevel();
    Manager().FindCorrectWord();
    game.Seconds(3);
    EXPECT_TRUE(Manager().UiManager->WinPage->Owner().ActiveSelf());
    EXPECT_EQ(Manager().UiManager->WinPage->_coinValue, 0);
    EXPECT_FALSE(Manager().isCoinMatch);
    EXPECT_FALSE(Manager().UiManager->WinPage->lerp) << "no coin pictures";
    EXPECT_EQ(Coins(), before + win) << "a replayed level pays nothing";
}

// The right word takes the door items out of the room at once; the room's other objects stay.
TEST_F(GamePlayManagerTest, WinningHidesTheDoorItemsAndOnlyThem) {
    game.Play(0);
    engine::GameObject& room = Manager().MyRoom->Owner();
    engine::GameObject& rug = room.CreateChild("Rug");
    engine::GameObject& mat = room.CreateChild("Mat");
    rug.AddComponent<DoorItem>();
    mat.AddComponent<DoorItem>();
    game.Frames(1);
    ASSERT_EQ(Manager().DoorItems.size(), 2u);
    Answer(Level().Word);
    EXPECT_FALSE(rug.ActiveSelf());
    EXPECT_FALSE(mat.ActiveSelf());
    EXPECT_TRUE(game.Find("Picture")->ActiveSelf());
    EXPECT_TRUE(Manager().MyRoom->DoorManager->Owner().ActiveSelf());
}

TEST_F(GamePlayManagerTest, AHolidayLevelPaysItsOwnCoinsNotDoubledAndOnce) {
    game.Play(0, true);
    const int before = Coins();
    Manager().FindCorrectWord();
    game.Seconds(2);
    EXPECT_EQ(Coins(), before + MainManager::Instance()->EydLevelsWinCoin);

    MainManager::Instance()->PlayLevelEyd(0);
    game.WaitForLevel();
    Manager().FindCorrectWord();
    game.Seconds(2);
    EXPECT_EQ(Coins(), before + MainManager::Instance()->EydLevelsWinCoin);
}

// With 55 of 60 seconds played, a wrong word fires the taunt at once; while the television talks, a
// wrong word adds nothing, but the keyboard still reopens. Level 5 has no wrong-word conversation.
TEST_F(GamePlayManagerTest, AWrongWordBringsTheTauntTenSecondsNearerUnlessTheTelevisionTalks) {
    game.Play(4);
    ASSERT_EQ(Stock().MaxTime, 60);
    Stock().currentTime = 55;
    Answer(WrongWord());
    game.Seconds(1.3f);
    EXPECT_LT(Stock().currentTime, 0.5f) << "the taunt fired and the count restarted";
    EXPECT_TRUE(Tv().ScreenParentObj->ActiveSelf()) << "the television switches on";
    EXPECT_TRUE(Manager().UIKeyboard->Owner().Find("Page")->ActiveSelf()) << "the keyboard reopens";
    game.Seconds(0.6f);
    ASSERT_TRUE(Tv().IsTalking);

    const float during = Stock().currentTime;
    ASSERT_EQ(PressAnswer(game.world, WrongWord()), "");
    game.Seconds(1.3f);
    ASSERT_TRUE(Tv().IsTalking);
    EXPECT_EQ(Stock().currentTime, during) << "nothing is added while the television talks";
    EXPECT_TRUE(Manager().UIKeyboard->Owner().Find("Page")->ActiveSelf());
}

TEST_F(GamePlayManagerTest, TheRightWordAndAConversationSilenceATalkingTelevision) {
    game.Play(0);
    FireTaunt();
    game.Seconds(0.6f);
    ASSERT_TRUE(Tv().IsTalking);
    Manager().OnPlayConversation();
    EXPECT_TRUE(Manager().GameIsFreeze);
    EXPECT_FALSE(Tv().ScreenParentObj->ActiveSelf());
    EXPECT_FALSE(Tv().MyAudioSource->IsPlaying());
    EXPECT_FALSE(Manager().MyHintSystem->HintButtonObj->ActiveSelf());
    const float frozen = Stock().currentTime;
    game.Seconds(1);
    EXPECT_EQ(Stock().currentTime, frozen) << "the taunt timer holds while frozen";
    Manager().OnEndConversation();
    EXPECT_FALSE(Manager().GameIsFreeze);
    EXPECT_TRUE(Manager().MyHintSystem->HintButtonObj->ActiveSelf());

    game.Seconds(2);
    FireTaunt();
    game.Seconds(0.6f);
    ASSERT_TRUE(Tv().IsTalking);
    Manager().FindCorrectWord();
    EXPECT_FALSE(Tv().ScreenParentObj->ActiveSelf());
    EXPECT_FALSE(Tv().MyAudioSource->IsPlaying());
}

// A taunt goes to the room's guest half of the time (no puppet, interference on the clip), otherwise
// to the timer's puppet; none reaches the television while the game is frozen.
TEST_F(GamePlayManagerTest, TauntsAreSplitBetweenTheGuestAndThePuppetAndHeldWhileFrozen) {
    game.Boot();
    Conversation::StoryMode::Instance()->RoomStories[0].Mocks = {"Audio/Voices/Guests/Room1/Guest1"};
    game.Play(0);
    int guests = 0, puppets = 0;
    for (int i = 0; i < 20; ++i) {
        FireTaunt();
        ASSERT_EQ(Tv()._clips.size(), 1u);
        if (Tv().characterIndex == TvSystem::Character::None) {
            ++guests;
            EXPECT_EQ(Tv()._barfaks, std::vector<int>{0});
            EXPECT_EQ(Tv()._clips[0]->Name(), "Audio/Voices/Guests/Room1/Guest1");
        } else {
            ++puppets;
            EXPECT_TRUE(Tv()._barfaks.empty());
        }
        Tv().ForceTurnOff();  // during the switch-on: the talk never starts
    }
    EXPECT_GT(guests, 0);
    EXPECT_GT(puppets, 0);

    Tv()._clips.clear();
    Manager().FreezeGame();
    FireTaunt();
    EXPECT_TRUE(Tv()._clips.empty()) << "a taunt while frozen is dropped";
}

TEST_F(GamePlayManagerTest, ALevelTalkFreezesTheGameUntilTheTelevisionHasFinished) {
    game.Play(0);
    int ended = 0;
    Manager().PlayTalkInTv(Conversation::TalkType::Wrong, [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "no level talk is current: the request calls back at once";

    Conversation::LevelTalk talk;
    talk.Name = "Talk0";
    Conversation::Talk wrong;
    wrong.Name = "Talk0_Wrong_0";
    wrong.Type = Conversation::TalkType::Wrong;
    wrong.Character = TvSystem::Character::GrandTornik;
    wrong.DeactiveHint = true;
    wrong.Clip = {"Audio/Voices/Tv/Set1/Taunt1"};
    talk.Talks = {wrong};
    Manager().PlayLevelTalk(&talk);

    Manager().PlayTalkInTv(Conversation::TalkType::Wrong, [&] { ++ended; });
    EXPECT_TRUE(Manager().GameIsFreeze);
    EXPECT_FALSE(Manager().MyHintSystem->HintButtonObj->ActiveSelf());
    EXPECT_TRUE(talk.Talks[0].IsDone());
    EXPECT_FALSE(Tv().ScreenParentObj->ActiveSelf()) << "the television starts a frame later";
    game.Frames(2);
    EXPECT_TRUE(Tv().ScreenParentObj->ActiveSelf());
    EXPECT_EQ(Tv().characterIndex, TvSystem::Character::GrandTornik);

    game.Seconds(engine::Audio::Current()->LoadClip(wrong.Clip[0])->Length() + 1.2f);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(Manager().GameIsFreeze);
    EXPECT_TRUE(Manager().MyHintSystem->HintButtonObj->ActiveSelf());

    Manager().PlayTalkInTv(Conversation::TalkType::Wrong, [&] { ++ended; });
    EXPECT_EQ(ended, 3) << "a talk plays once";
    Manager().PlayLevelTalk(nullptr);
}

TEST_F(GamePlayManagerTest, TheTalkCommandPlaysAnyShippedTalkOnTheTelevisionWithoutUsingItUp) {
    AddGameCommands(game.world);
    const engine::CommandTable& commands = game.world.Commands();
    game.Boot();
    EXPECT_THAT(commands.RunLine("talk Talk0_Start_0"), ::testing::HasSubstr("no level is being played"));
    EXPECT_EQ(commands.RunLine("talk Nope"), "talk: no talk Nope (Talk0_Start_0, Talk0_Wrong_1, Talk1_Correct_0, Talk1_End_1)");

    game.Play(0);
    ASSERT_EQ(commands.RunLine("talk Talk0_Start_0"), "");
    EXPECT_TRUE(Manager().GameIsFreeze);
    EXPECT_FALSE(Manager().MyHintSystem->HintButtonObj->ActiveSelf()) << "this talk hides the hint button";
    EXPECT_EQ(commands.RunLine("talk Talk0_Wrong_1"), "talk: the level is frozen (a conversation or a talk plays)");
    game.Frames(2);
    EXPECT_TRUE(Tv().ScreenParentObj->ActiveSelf());
    ASSERT_EQ(Tv()._clips.size(), 2u);
    EXPECT_EQ(Tv().Characters, (std::vector<TvSystem::Character>{TvSystem::Character::Tornik, TvSystem::Character::GrandTornik}));
    game.Seconds(Tv()._clips[0]->Length() + Tv()._clips[1]->Length() + 1.5f);
    EXPECT_FALSE(Manager().GameIsFreeze);
    EXPECT_TRUE(Manager().MyHintSystem->HintButtonObj->ActiveSelf());
    EXPECT_FALSE(game.world.Prefs().HasKey("-TalkTalk0_Start_0-IsDone")) << "a tester's play leaves the player's flags alone";
}
