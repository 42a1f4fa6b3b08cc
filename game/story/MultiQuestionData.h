#pragma once
// A quiz as authored: questions in display order, each a label (its text in the language tables) and
// an answer conversation, and whether a closing "..." button follows them. One file a quiz,
// content/Story/Quizzes/<Name>.json:
//   { "ID": "Tea", "WithCloseQuestions": true,
//     "Questions": [ { "id": "Tea-0", "QuestionTitleCode": "...", "Data": "Quiz-Tea-0" } ] }
// "Data" names a conversation of content/Story/Conversations/. A question's id is ID + "-" + its
// position, written by MakeID (`otagh-author MakeID`); it keys the saved answered flag, so renaming a
// quiz or reordering its questions forgets which were answered.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "story/ConversationData.h"

class FieldReader;

namespace Conversation {
class ConversationContent;
}
namespace engine {
class Resources;
}

namespace MultiQuestion {

struct MultiQuestionData {
    static constexpr const char* QuizzesFolder = "Story/Quizzes/";

    struct Question {
        std::string id;
        std::string QuestionTitleCode;
        std::shared_ptr<const Conversation::ConversationData> Data;

        // Saved as "-" + id + "-Used".
        bool Used() const;
        void SetUsed(bool value) const;
    };

    std::string Name;  // the file's name, for logs and the `quiz` command
    std::string ID;
    std::vector<Question> Questions;
    bool WithCloseQuestions = false;

    static std::string QuestionID(const std::string& quizID, std::size_t position);
    void MakeID();
    // Every question's Used; true for a quiz without questions.
    bool AllUsed() const;

    // The content shape, with the answer conversations it names read through content; usable only
    // when reader.Ok() and content has no problems.
    static MultiQuestionData FromJson(const nlohmann::json& document, FieldReader& reader, Conversation::ConversationContent& content);
    // content/Story/Quizzes/<name>.json with its conversations; null when it is not JSON. Usable only
    // when it adds nothing to problems, whose lines each begin with the file they are about (the
    // quiz's or a conversation's).
    static std::shared_ptr<const MultiQuestionData> Load(const engine::Resources& resources, Conversation::ConversationContent& content,
                                                         const std::string& name, std::vector<std::string>& problems);
    // Lines "Story/Quizzes/<Name>.json: Questions[1].id: ..." for ids not as MakeID writes them, and for
    // an id that another question (of any of the quizzes) has too: the two would share one saved flag.
    static std::vector<std::string> CheckIDs(const std::vector<const MultiQuestionData*>& quizzes);
};

} // namespace MultiQuestion
