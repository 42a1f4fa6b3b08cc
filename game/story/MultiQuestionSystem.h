#pragma once
// A quiz: a column of question buttons coming in one after another; the pressed one's answer plays as
// a conversation, then the column comes back with the answered questions disabled, until every one is
// answered or the player leaves by the closing "..." button. Answered flags are saved
// (MultiQuestionData.h). Nothing in the game opens a quiz; designers and tests do, with `quiz NAME`.
//
//   PlayMultiQuestion(data, OnEnd)   opens it; OnEnd(allAnswered) once, when it closes. Refused with a
//                                    log line and OnEnd(false) at once while a quiz is open
//   OnClick(index)                   a button was pressed (by the button); ignored while a question runs
//   OnEndQuestion(index)             an answer has ended, or the closing button was pressed
//   DeactiveSystem()                 closes it
//   GetText(id)                      a label through the language tables, shaped when they say so
//
// Sound forms of what could hang or double: an answer the conversation system refuses (another one
// plays) brings the column back with the question unanswered; a quiz opened with every question
// answered and no closing button closes at once with OnEnd(true).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "story/MultiQuestionData.h"

namespace MultiQuestion {

class UI_MultiQuestion_Button;

class MultiQuestionSystem : public engine::Component {
public:
    static constexpr const char* CloseLabel = "...";

    static MultiQuestionSystem* Instance() { return _refrence.Get(); }

    // ---- Configured
    engine::Ref<engine::GameObject> Root;  // the panel, shown while a quiz is open
    engine::Ref<engine::RectTransform> ParentOfButtonsRect;
    std::function<UI_MultiQuestion_Button&(engine::GameObject& parent)> ButtonTemplate;
    float EachButtomDelay = 0.2f;  // seconds between the buttons coming in

    // ---- Runtime
    std::vector<engine::Ref<UI_MultiQuestion_Button>> Buttons;
    std::shared_ptr<const MultiQuestionData> _data;  // null while closed
    std::function<void(bool)> questionOnEndCall;
    engine::Event<> OnStartMultiQuestion;
    engine::Event<> OnEndMultiQuestion;

    bool IsOpen() const { return _data != nullptr; }
    // True from a press until the column is back (or the quiz closed).
    bool IsAsking() const { return _asking; }

    void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, std::function<void(bool)> OnEnd);
    // The same, then OnStartMultiQuestion unless refused; targetPos is not used.
    void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, engine::Vec3 targetPos, std::function<void(bool)> OnEnd);
    void OnClick(int index);
    void OnEndQuestion(int index);
    void DeactiveSystem();

    static std::string GetText(const std::string& id);

protected:
    void Awake() override { _refrence = this; }

private:
    int QuestionCount() const { return static_cast<int>(_data->Questions.size()); }
    // Every button at its position, labelled, enabled when not answered, coming in after its delay.
    void InitButtons();

    bool _asking = false;
    std::uint64_t _opening = 0;  // counts openings, so a late answer of a closed quiz is dropped
    static engine::Ref<MultiQuestionSystem> _refrence;
};

// `quiz NAME` of scripts and the console: opens content/Story/Quizzes/NAME.json and logs
// "Quiz NAME ended: every question answered" or "Quiz NAME ended: questions left" when it closes.
// Returns why not, or "".
std::string PlayQuizCommand(engine::World& world, const std::string& name);

} // namespace MultiQuestion
