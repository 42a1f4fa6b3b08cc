/*
 * Runs one quiz at a time as a small state machine over _data and _asking: closed, waiting for a
 * press, or running an answer. PlayMultiQuestion builds the buttons and InitButtons brings them
 * in; a press reaches OnClick, which sends the column away and starts the answer's conversation.
 * Its callback leads to OnEndQuestion, which saves the flag and either shows the column again
 * through InitButtons or closes through DeactiveSystem. QuestionCount reads _data, so it may be
 * called only while a quiz is open.
 */
#include "story/MultiQuestionSystem.h"

#include <utility>

#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "story/ConversationContent.h"
#include "story/ConversationSystem.h"
#include "story/UI_MultiQuestion_Button.h"
#include "text/components/LanguageHandler.h"
#include "text/components/PersianLang.h"
#include "ui/Widgets.h"

namespace MultiQuestion {

engine::Ref<MultiQuestionSystem> MultiQuestionSystem::_refrence;

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, std::function<void(bool)> OnEnd) {
    if (!data || IsOpen()) {
        // If data was given, the refusal is due to an open quiz, so _data is not null here and its
        // name can be read.
        engine::Log::Warning(data ? "Quiz \"" + data->Name + "\" refused: \"" + _data->Name + "\" is open" : "Quiz refused: no quiz given");
        if (OnEnd) OnEnd(false);
        return;
    }
    _data = std::move(data);
    questionOnEndCall = std::move(OnEnd);
    ++_opening;
    _asking = false;
    Buttons.clear();
    // Shown first: the buttons' delayed entrances need an active panel.
    if (Root) Root->SetActive(true);
    if (ButtonTemplate && ParentOfButtonsRect) {
        const int count = QuestionCount();
        // The closing button comes last, at index QuestionCount: three questions get buttons 0 to
        // 2 and the closing one is 3, the number by which OnClick and OnEndQuestion recognise it.
        for (int i = 0; i < count + (_data->WithCloseQuestions ? 1 : 0); ++i) {
            UI_MultiQuestion_Button& button = ButtonTemplate(ParentOfButtonsRect->Owner());
            // Named for scripts and tests: Question0, Question1, ..., Close.
            button.Owner().SetName(i < count ? "Question" + std::to_string(i) : "Close");
            Buttons.emplace_back(&button);
        }
    }
    InitButtons();
    // Paired with OnConversationEnd in DeactiveSystem, so it has to come before the immediate
    // close below.
    if (MainManager* main = MainManager::Instance()) main->OnConversationStart();
    // Nothing left to ask and no way out: an empty column would hold the player for ever.
    if (!_data->WithCloseQuestions && _data->AllUsed()) DeactiveSystem();
}

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, engine::Vec3,
                                            std::function<void(bool)> OnEnd) {
    // Worked out before the call, because afterwards data has been moved from and IsOpen would be
    // true for the quiz just opened.
    const bool refused = !data || IsOpen();
    PlayMultiQuestion(std::move(data), std::move(OnEnd));
    if (!refused) OnStartMultiQuestion.Raise();
}

void MultiQuestionSystem::InitButtons() {
    const int count = QuestionCount();
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        UI_MultiQuestion_Button* button = Buttons[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        const float delay = EachButtomDelay * static_cast<float>(index);
        if (index < count) {
            const MultiQuestionData::Question& question = _data->Questions[i];
            button->Init(index, GetText(question.QuestionTitleCode), delay, !question.Used(), *ParentOfButtonsRect);
        } else {
            button->Init(index, CloseLabel, delay, true, *ParentOfButtonsRect);
        }
    }
}

void MultiQuestionSystem::OnClick(int index) {
    if (!IsOpen() || _asking) return;  // a second press before the column has gone starts nothing
    const int count = QuestionCount();
    const bool closing = index == count && _data->WithCloseQuestions;
    // closing is tested first because its index is one past the last question; the range tests
    // then guard the read of Questions[index].
    if (!closing && (index < 0 || index >= count || _data->Questions[index].Used())) return;
    _asking = true;
    for (const auto& copy : Buttons)
        if (UI_MultiQuestion_Button* button = copy.Get()) button->PlayGoneAnimation(button->Index == index);
    engine::Log::Info("Start question:" + std::to_string(index) + ":" + std::to_string(count));
    if (closing) {
        OnEndQuestion(index);
        return;
    }
    Conversation::ConversationSystem* conversations = Conversation::ConversationSystem::Instance();
    engine::Ref<MultiQuestionSystem> self(this);
    const std::uint64_t opening = _opening;
    auto answered = [self, opening, index](bool played) {
        // The conversation may end after this quiz has closed or another has opened. If the answer
        // began in opening 1 and opening 2 is now showing, the numbers differ and no question of
        // the new quiz is marked.
        if (!self || self->_opening != opening || !self->IsOpen()) return;
        if (played) {
            self->OnEndQuestion(index);
            return;
        }
        engine::Log::Warning("Quiz \"" + self->_data->Name + "\": the answer to question " + std::to_string(index) +
                             " was refused (a conversation plays); the question stays open");
        self->_asking = false;
        self->InitButtons();
    };
    // Without a conversation system the answer counts as refused, so _asking is cleared and the
    // column returns instead of waiting for a callback that would not come.
    if (conversations) conversations->PlayConversation(_data->Questions[index].Data, answered);
    else answered(false);
}

void MultiQuestionSystem::OnEndQuestion(int index) {
    if (!IsOpen()) return;
    const int count = QuestionCount();
    // The closing button's index equals count, so leaving marks no question as answered.
    if (index >= 0 && index < count) _data->Questions[index].SetUsed(true);
    if (_data->AllUsed() || index >= count) {
        DeactiveSystem();
        return;
    }
    _asking = false;
    InitButtons();
}

void MultiQuestionSystem::DeactiveSystem() {
    if (!IsOpen()) return;
    for (const auto& copy : Buttons)
        if (UI_MultiQuestion_Button* button = copy.Get()) GetWorld().Destroy(button->Owner());
    Buttons.clear();
    if (MainManager* main = MainManager::Instance()) main->OnConversationEnd();
    const bool allAnswered = _data->AllUsed();
    if (Root) Root->SetActive(false);
    // From here IsOpen is false, which lets OnEnd open another quiz without being refused;
    // allAnswered had to be read before this.
    _data = nullptr;
    _asking = false;
    // Cleared before it runs, so it may open the next quiz, and is never called twice.
    if (auto onEnd = std::exchange(questionOnEndCall, nullptr)) onEnd(allAnswered);
    // Raised after OnEnd, so listeners may find the next quiz already open.
    OnEndMultiQuestion.Raise();
}

std::string MultiQuestionSystem::GetText(const std::string& id) {
    const LanguageHandler* handler = LanguageHandler::Instance();
    // Without language tables the id itself becomes the label, with both flags true so it still
    // goes through shaping below.
    const TranslatedText text = handler ? handler->GetTranslatedText(id) : TranslatedText{id, true, true};
    if (!text.RTLRequired) return text.Text;
    if (PersianLang* shaper = PersianLang::Instance()) return shaper->GetText(text.Text);
    return Widgets::Shaped(text.Text);
}

std::string PlayQuizCommand(engine::World& world, const std::string& name) {
    MultiQuestionSystem* system = MultiQuestionSystem::Instance();
    if (!system) return "quiz: the game has no quiz panel yet";
    if (system->IsOpen()) return "quiz: \"" + system->_data->Name + "\" is open";
    Conversation::ConversationContent conversations(world.Resources());
    std::vector<std::string> problems;
    std::shared_ptr<const MultiQuestionData> data = MultiQuestionData::Load(world.Resources(), conversations, name, problems);
    // Also keeps a null data from being used, since Load's result counts only when no problem was
    // added. What the checks below find is logged and does not stop the quiz.
    if (!problems.empty()) return "quiz: " + problems.front();
    for (const MultiQuestionData::Question& question : data->Questions)
        for (const std::string& problem : conversations.Check(*question.Data)) engine::Log::Warning(problem);
    for (const std::string& problem : MultiQuestionData::CheckIDs({data.get()})) engine::Log::Warning(problem);
    system->PlayMultiQuestion(data, [name](bool allAnswered) {
        engine::Log::Info("Quiz " + name + " ended: " + (allAnswered ? "every question answered" : "questions left"));
    });
    return "";
}

} // namespace MultiQuestion
