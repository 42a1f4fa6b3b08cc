// The quiz over the real panel and conversation overlay: the column's order and delays, the saved
// answers, the closing button, and the faults it must not have (a refused answer, nothing left to
// ask, a second quiz, a double press, a second end).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "console/GameCommands.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "story/MultiQuestionBuilder.h"
#include "story/MultiQuestionSystem.h"
#include "story/UI_MultiQuestion_Button.h"
#include "text/components/LanguageHandler.h"
#include "text/components/PersianLang.h"

using namespace MultiQuestion;
using ::testing::ElementsAre;

namespace {

// Each test gets a fresh StoryWorld, a quiz panel built under its Canvas and an empty list of
// ends. The helpers open a quiz, find and press its buttons by object path, and move time on, so a
// test reads as a player's steps followed by checks on the quiz, the overlay, the saved flags and
// the log.
class MultiQuestionSystemTest : public ::testing::Test {
protected:
    // Must stay above quiz: members are built in declaration order, and quiz's initializer already
    // uses w.Core.
    StoryWorld w;
    MultiQuestionSystem& quiz = BuildMultiQuestionPanel(w.Core, *w.Core.Find("Canvas"));
    std::vector<bool> ends;  // what OnEnd was called with

    // Under the conversation overlay, as the core scene builds them.
    void SetUp() override { quiz.Root->SetSiblingIndex(w.System.OverlayRoot->SiblingIndex()); }

    // Ends in a slash so that a button's name can be appended directly.
    static constexpr const char* Column = "Core/Canvas/Quiz/Buttons/";

    // Questions "q0", "q1", ... of quiz "Q", each answered by one line.
    std::shared_ptr<MultiQuestionData> Quiz(int questions, bool withClose) {
        auto data = std::make_shared<MultiQuestionData>();
        data->Name = "Test";
        data->ID = "Q";
        data->WithCloseQuestions = withClose;
        for (int i = 0; i < questions; ++i) {
            const std::string label = "q" + std::to_string(i);
            // One line per answer keeps the conversation short, and the label in its text tells
            // the questions apart.
            data->Questions.push_back({"", label, w.Conversation({StoryWorld::Line(0, Conversation::VisionAlign::Right, label + " answered")})});
        }
        // Comes after the ID and all the questions are in place. The tests look for the saved
        // flags under keys such as "-Q-1-Used": the quiz's ID, then the question's index.
        data->MakeID();
        return data;
    }
    // Every call of the callback adds an entry, so ElementsAre(false) on ends checks both the
    // value and that the quiz ended exactly once.
    void Open(std::shared_ptr<const MultiQuestionData> data) {
        quiz.PlayMultiQuestion(std::move(data), [this](bool allAnswered) { ends.push_back(allAnswered); });
    }
    // Looks the button up by path on each call instead of keeping a reference, because closing a
    // quiz destroys its buttons and the next opening makes new ones.
    UI_MultiQuestion_Button& Button(const std::string& name) {
        engine::GameObject* object = w.Find(Column + name);
        EXPECT_TRUE(object) << name;
        return *object->GetComponent<UI_MultiQuestion_Button>();
    }
    std::string State(const std::string& name) { return Button(name).MyAnimator->CurrentStateName(); }
    // Waits for the column to be in, presses the button and plays its answer to the end.
    void Answer(const std::string& name) {
        // With two questions and a closing button the last one starts after 0.4 s, which leaves it
        // 0.6 s to come in before the press.
        w.Seconds(1);
        w.Press(Column + name);
        w.TapToTheEnd();
        w.Seconds(0.5f);
    }
    // A press at the button's place through the pointer, whatever the button is.
    void TapAt(const std::string& name) {
        std::optional<engine::Vec2> at = engine::ScreenPointOf(w.world, Column + name);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(at);
        w.input.PushMouseButton(0, true, *at);
        // Press and release get a frame each, so that the button sees both.
        w.Frames(1);
        w.input.PushMouseButton(0, false, *at);
        w.Frames(1);
    }
    // The log lines that contain text.
    static int Logged(const std::string& text) {
        int count = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        for (const engine::LogLine& line : engine::Log::Lines()) count += line.Text.find(text) != std::string::npos;
        return count;
    }
};

} // namespace

TEST_F(MultiQuestionSystemTest, ButtonsComeInOneAfterAnotherInQuestionOrderWithTheClosingButtonLast) {
    Open(Quiz(3, true));
    // Three questions and the closing button, which takes the index after the last question, here
    // 3.
    ASSERT_EQ(quiz.Buttons.size(), 4u);
    const std::vector<std::string> names{"Question0", "Question1", "Question2", "Close"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quiz.Buttons[i]->Owner().Name(), names[i]);
        EXPECT_EQ(quiz.Buttons[i]->Index, i);
        EXPECT_EQ(quiz.Buttons[i]->Owner().SiblingIndex(), static_cast<std::size_t>(i)) << "the column's order";
    }
    EXPECT_EQ(w.TextAt(std::string(Column) + "Question1/Label"), "q1");
    EXPECT_EQ(w.TextAt(std::string(Column) + "Close/Label"), "...");
    EXPECT_TRUE(w.Shown("Core/Canvas/Quiz"));

    // Delays 0, 0.2, 0.4 and 0.6 s: halfway between two, the ones due are coming, the rest hidden.
    struct Moment {
        float At;
        int In;
    };
    // The moments count from the opening while Seconds takes a step, so now holds the time already
    // played: 0.1, then 0.2 for each further moment.
    float now = 0;
    // At 0.3 s, for example, Question0 (due at 0) and Question1 (due at 0.2) have left "Hidden",
    // while Question2 (due at 0.4) has not, hence In = 2. Staying 0.1 s from each start keeps
    // frame rounding out of the result.
    for (Moment moment : {Moment{0.1f, 1}, Moment{0.3f, 2}, Moment{0.5f, 3}, Moment{0.7f, 4}}) {
        w.Seconds(moment.At - now);
        now = moment.At;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(State(names[i]) != "Hidden", i < moment.In) << names[i] << " at " << moment.At << " s";
    }
    // Now 1.2 s after the opening, 0.6 s after the last button started.
    w.Seconds(0.5f);
    for (const std::string& name : names) EXPECT_EQ(State(name), "Shown") << name;
}

TEST_F(MultiQuestionSystemTest, TheDelayBetweenButtonsIsTheAuthoredOne) {
    // Set before the opening. Question1 is now due at 0.5 s, so it is hidden at 0.4 s and coming
    // at 0.6 s; with 0.2 s it would already have left "Hidden" at the first check.
    quiz.EachButtomDelay = 0.5f;
    Open(Quiz(2, false));
    w.Seconds(0.4f);
    EXPECT_NE(State("Question0"), "Hidden");
    EXPECT_EQ(State("Question1"), "Hidden");
    w.Seconds(0.2f);
    EXPECT_NE(State("Question1"), "Hidden");
}

TEST_F(MultiQuestionSystemTest, AnAnsweredQuestionIsSavedAndDisabledWhenTheColumnComesBackAndInTheNextQuiz) {
    auto data = Quiz(3, true);
    Open(data);
    w.Seconds(1);
    w.Press(std::string(Column) + "Question1");
    EXPECT_EQ(State("Question1"), "Clicked");
    for (const char* other : {"Question0", "Question2", "Close"}) EXPECT_EQ(State(other), "Hiding") << other;
    ASSERT_TRUE(w.System.IsPlaying);
    EXPECT_EQ(w.System._currentData, data->Questions[1].Data);
    // The line gives the question's index and the number of questions: 3, without the closing
    // button.
    EXPECT_EQ(Logged("Start question:1:3"), 1);
    w.TapToTheEnd();

    // The flag is there once the answer has been played to its end. The quiz stays open, since two
    // questions are still unanswered.
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-1-Used", 0), 1);
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-0-Used", 0), 0);
    EXPECT_TRUE(ends.empty());
    w.Seconds(1);
    for (const char* name : {"Question0", "Question1", "Question2", "Close"}) {
        const UI_MultiQuestion_Button& button = Button(name);
        const bool answered = std::string(name) == "Question1";
        EXPECT_EQ(State(name), "Shown") << name;
        EXPECT_EQ(button.IsEnabled, !answered) << name;
        EXPECT_EQ(button.MyButton->Interactable, !answered) << name;
        EXPECT_EQ(button.UsedMark->ActiveSelf(), answered) << name;
    }
    // A real pointer press, to show that the disabled button itself lets nothing through.
    TapAt("Question1");
    EXPECT_FALSE(w.System.IsPlaying) << "a disabled question ignores presses";
    EXPECT_FALSE(quiz.IsAsking());

    w.Press(std::string(Column) + "Close");
    // False because only one of the three questions has been answered.
    EXPECT_THAT(ends, ElementsAre(false));
    Open(data);
    EXPECT_FALSE(Button("Question1").IsEnabled) << "the saved flag, read again";
    EXPECT_TRUE(Button("Question0").IsEnabled);
}

TEST_F(MultiQuestionSystemTest, TheClosingButtonAndTheLastAnswerCloseTheQuizOnce) {
    struct Case {
        const char* Name;
        int Answered;  // questions answered before the quiz opens
        bool WithClose;
        const char* Pressed;
        bool AllAnswered;
    };
    // The reported value depends on whether questions are left, not on which button closed the
    // quiz: "Close" gives false in the first case and true in the second. With a closing button a
    // fully answered quiz still opens, but giving the last answer closes it by itself.
    for (Case c : {Case{"closing with questions left", 0, true, "Close", false},
                   Case{"closing with every question answered", 2, true, "Close", true},
                   Case{"the last answer, with a closing button", 1, true, "Question1", true},
                   Case{"the last answer, without one", 1, false, "Question1", true}}) {
        SCOPED_TRACE(c.Name);
        // All cases share the world and the quiz ID "Q". Without this, the flags set for the
        // second case would leave Question1 disabled in the third, which has to press it.
        w.world.Prefs().DeleteAll();
        ends.clear();
        auto data = Quiz(2, c.WithClose);
        // Before the opening, because the buttons take their enabled state from the saved flags
        // then.
        for (int i = 0; i < c.Answered; ++i) data->Questions[i].SetUsed(true);
        int endEvents = 0;
        const int listener = quiz.OnEndMultiQuestion.Add([&] { ++endEvents; });
        Open(data);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(quiz.Buttons[i]->IsEnabled, i >= c.Answered);
        Answer(c.Pressed);
        EXPECT_THAT(ends, ElementsAre(c.AllAnswered));
        EXPECT_EQ(endEvents, 1);
        EXPECT_FALSE(quiz.IsOpen());
        EXPECT_FALSE(w.Shown("Core/Canvas/Quiz"));
        EXPECT_TRUE(quiz.Buttons.empty());
        EXPECT_EQ(w.Find(std::string(Column) + "Question0"), nullptr) << "the copies are destroyed";
        // The listener holds a reference to endEvents, which is gone after this pass of the loop.
        quiz.OnEndMultiQuestion.Remove(listener);
    }
}

TEST_F(MultiQuestionSystemTest, ARefusedAnswerBringsTheColumnBackWithTheQuestionOpen) {
    Open(Quiz(2, true));
    w.Seconds(1);
    // Its shade covers the column, so the press comes as the button would send it.
    w.System.PlayConversation(w.Conversation({StoryWorld::Line(0, Conversation::VisionAlign::Right, "someone else")}), nullptr);
    // The overlay is busy with another conversation, so it refuses the answer. The quiz must then
    // stop waiting for it, or the question could never be pressed again.
    quiz.OnClick(0);
    EXPECT_FALSE(quiz.IsAsking());
    EXPECT_FALSE(Button("Question0").Owner().IsDestroying());
    EXPECT_EQ(Logged("the answer to question 0 was refused"), 1);
    w.TapToTheEnd();
    w.Seconds(1);
    EXPECT_EQ(State("Question0"), "Shown");
    EXPECT_TRUE(Button("Question0").IsEnabled);
    // An answer that was never played leaves no saved flag.
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-0-Used", 0), 0);
    EXPECT_TRUE(ends.empty());

    w.Press(std::string(Column) + "Question0");
    EXPECT_TRUE(w.System.IsPlaying) << "asked again once nothing else plays";
}

TEST_F(MultiQuestionSystemTest, NothingLeftToAskAndNoWayOutClosesAtOnceWithTrue) {
    auto data = Quiz(2, false);
    // With every question used and no closing button, the column would hold nothing that can be
    // pressed.
    for (const auto& question : data->Questions) question.SetUsed(true);
    Open(data);
    // Checked without a frame in between: the end is reported during the opening call itself.
    EXPECT_THAT(ends, ElementsAre(true));
    EXPECT_FALSE(quiz.IsOpen());
    EXPECT_FALSE(w.Shown("Core/Canvas/Quiz"));

    ends.clear();
    Open(Quiz(0, false));
    EXPECT_THAT(ends, ElementsAre(true)) << "a quiz without questions";
}

TEST_F(MultiQuestionSystemTest, ASecondQuizIsRefusedAndTheFirstGoesOn) {
    auto first = Quiz(2, true);
    Open(first);
    auto second = Quiz(2, true);
    second->Name = "Second";
    std::vector<bool> secondEnds;
    quiz.PlayMultiQuestion(second, [&](bool allAnswered) { secondEnds.push_back(allAnswered); });
    // The refused caller hears false at once, so it isn't left waiting for an end that would not
    // come.
    EXPECT_THAT(secondEnds, ElementsAre(false));
    EXPECT_EQ(Logged("Quiz \"Second\" refused: \"Test\" is open"), 1);
    EXPECT_EQ(quiz._data, first);
    EXPECT_EQ(quiz.Buttons.size(), 3u);
    Answer("Close");
    EXPECT_THAT(ends, ElementsAre(false));
    // Still one entry: closing the first quiz must not call the second one's callback again.
    EXPECT_THAT(secondEnds, ElementsAre(false));
}

TEST_F(MultiQuestionSystemTest, ADoublePressStartsOneQuestion) {
    Open(Quiz(3, true));
    w.Seconds(1);
    // The log may already hold such lines, so only the difference is checked.
    const int before = Logged("Start question:");
    // Both presses land before the column has gone: the same button twice, then another.
    w.Press(std::string(Column) + "Question0");
    TapAt("Question0");
    TapAt("Question2");
    // Goes past the buttons, so the quiz itself has to refuse a question while another is being
    // asked.
    quiz.OnClick(1);
    EXPECT_EQ(Logged("Start question:") - before, 1);
    EXPECT_EQ(w.System._currentData, quiz._data->Questions[0].Data);
    w.TapToTheEnd();
    w.Seconds(1);
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-0-Used", 0), 1);
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-2-Used", 0), 0);
}

TEST_F(MultiQuestionSystemTest, OnEndComesOnceWhateverClosesTheQuiz) {
    Open(Quiz(2, true));
    w.Seconds(1);
    w.Press(std::string(Column) + "Question0");
    quiz.DeactiveSystem();  // closed from outside while an answer plays
    quiz.DeactiveSystem();
    // The conversation goes on after the quiz is closed. Its end, and the direct OnEndQuestion
    // call after it, reach a quiz that has already reported its end and must add nothing.
    w.TapToTheEnd();
    quiz.OnEndQuestion(1);
    EXPECT_THAT(ends, ElementsAre(false));
    EXPECT_EQ(w.world.Prefs().GetInt("-Q-0-Used", 0), 0) << "the answer of a closed quiz changes nothing";
}

TEST_F(MultiQuestionSystemTest, OnlyTheOpeningWithATargetTellsTheStartListeners) {
    int starts = 0;
    quiz.OnStartMultiQuestion.Add([&] { ++starts; });
    Open(Quiz(1, true));
    EXPECT_EQ(starts, 0);
    // The first quiz has to be closed, or the next opening would be refused.
    quiz.DeactiveSystem();
    // This overload takes a target position and is the one that raises OnStartMultiQuestion. The
    // end callback may be null.
    quiz.PlayMultiQuestion(Quiz(1, true), engine::Vec3{1, 2, 0}, nullptr);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(quiz.IsOpen());
    quiz.PlayMultiQuestion(Quiz(1, true), engine::Vec3{1, 2, 0}, nullptr);
    EXPECT_EQ(starts, 1) << "a refused quiz starts nothing";
}

TEST_F(MultiQuestionSystemTest, LabelsAreShapedWhenTheLanguageIsPersian) {
    const std::string label = "چرا در قفل است؟";
    EXPECT_EQ(MultiQuestionSystem::GetText(label), label) << "English shows the text as stored";
    LanguageHandler::Instance()->CurrentLanguage = LanguageHandler::Language::Persian;
    const std::string shaped = PersianLang::Instance()->GetText(label);
    // Without this check the next one would also pass if shaping did nothing.
    EXPECT_NE(shaped, label);
    EXPECT_EQ(MultiQuestionSystem::GetText(label), shaped);
}

TEST_F(MultiQuestionSystemTest, TheQuizCommandOpensAShippedQuizAndLogsHowItEnded) {
    AddGameCommands(w.world);
    const engine::CommandTable& commands = w.world.Commands();
    // RunLine returns the command's reply; an empty one, as for "quiz Tornik" below, means the
    // quiz was opened.
    EXPECT_EQ(commands.RunLine("quiz"), "usage: quiz NAME");
    EXPECT_THAT(commands.RunLine("quiz Nobody"), ::testing::HasSubstr("Story/Quizzes/Nobody.json"));
    // A name that leads out of the quiz folder gets an error reply and opens nothing.
    EXPECT_THAT(commands.RunLine("quiz ../Settings/Economy"), ::testing::StartsWith("quiz: "));
    EXPECT_FALSE(quiz.IsOpen());

    ASSERT_EQ(commands.RunLine("quiz Tornik"), "");
    ASSERT_TRUE(quiz.IsOpen());
    EXPECT_EQ(quiz._data->ID, "QuizTornik");
    EXPECT_EQ(quiz.Buttons.size(), 5u) << "four questions and the closing button";
    EXPECT_EQ(w.TextAt(std::string(Column) + "Question1/Label"), "چرا در قفل است؟");
    EXPECT_EQ(commands.RunLine("quiz Hints"), "quiz: \"Tornik\" is open");
    Answer("Question3");
    EXPECT_EQ(w.world.Prefs().GetInt("-QuizTornik-3-Used", 0), 1);
    Answer("Close");
    // Only Question3 was answered, so the closing button ends the quiz with questions left.
    EXPECT_EQ(Logged("Quiz Tornik ended: questions left"), 1);
}
