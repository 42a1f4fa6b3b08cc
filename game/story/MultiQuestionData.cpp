/*
 * Turns a quiz's JSON into questions joined to their answer conversations, and keeps track of
 * which were answered. Load reads the file and FromJson fills the struct, gathering problems in a
 * FieldReader while the ConversationContent resolves the answers; Load then adds the problems of
 * both to the caller's list. The answered flags live in UserData under the question's id, not in
 * the struct, so a quiz shared as const can still be marked. MakeID and CheckIDs both take the
 * id's form from QuestionID.
 */
#include "story/MultiQuestionData.h"

#include <map>
#include <utility>

#include "core/FieldReader.h"
#include "core/UserData.h"
#include "engine/Resources.h"
#include "story/ConversationContent.h"
#include "text/JsonFields.h"

using JsonFields::Path;
using nlohmann::json;

namespace MultiQuestion {

// A flag that was never saved reads as false, so a new question starts unanswered.
bool MultiQuestionData::Question::Used() const { return UserData::GetBool(id + "-Used", false); }

void MultiQuestionData::Question::SetUsed(bool value) const { UserData::SetBool(id + "-Used", value); }

std::string MultiQuestionData::QuestionID(const std::string& quizID, std::size_t position) {
    return quizID + "-" + std::to_string(position);
}

void MultiQuestionData::MakeID() {
    // Replaces the ids already there, so ID must be set first: with ID "Tea" the third question
    // becomes "Tea-2".
    for (std::size_t i = 0; i < Questions.size(); ++i) Questions[i].id = QuestionID(ID, i);
}

bool MultiQuestionData::AllUsed() const {
    for (const Question& question : Questions)
        if (!question.Used()) return false;
    return true;
}

MultiQuestionData MultiQuestionData::FromJson(const json& document, FieldReader& reader, Conversation::ConversationContent& content) {
    MultiQuestionData data;
    if (!reader.ExpectObject(document, "")) return data;
    reader.Read(document, "", "ID", data.ID);
    // Optional: without the field the struct's default, false, stands.
    if (document.contains("WithCloseQuestions")) reader.Read(document, "", "WithCloseQuestions", data.WithCloseQuestions);
    const json& questions = reader.Array(document, "", "Questions");
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string path = Path("", "Questions", i);
        Question question;
        if (reader.ExpectObject(questions[i], path)) {
            reader.Read(questions[i], path, "id", question.id);
            reader.Read(questions[i], path, "QuestionTitleCode", question.QuestionTitleCode);
            if (question.QuestionTitleCode.empty()) reader.AddProblem(Path(path, "QuestionTitleCode") + ": the button needs a label");
            question.Data = content.NamedBy(questions[i], path, "Data", reader);
        }
        // An entry that is not an object is still added, with null Data, so the questions after it
        // keep the positions their ids and problem paths are built from.
        data.Questions.push_back(std::move(question));
    }
    return data;
}

std::shared_ptr<const MultiQuestionData> MultiQuestionData::Load(const engine::Resources& resources,
                                                                 Conversation::ConversationContent& content, const std::string& name,
                                                                 std::vector<std::string>& problems) {
    const std::string file = QuizzesFolder + name + ".json";
    std::optional<json> document = Conversation::LoadStoryFile(resources, QuizzesFolder, name, problems);
    if (!document) return nullptr;
    FieldReader reader;
    // content may already hold problems from quizzes read earlier. With 3 before and 5 after,
    // entries 3 and 4 are the ones copied below.
    const std::size_t conversationProblems = content.Problems().size();
    auto data = std::make_shared<MultiQuestionData>(FromJson(*document, reader, content));
    data->Name = name;
    for (const std::string& problem : reader.Problems()) problems.push_back(file + ": " + problem);
    for (std::size_t i = conversationProblems; i < content.Problems().size(); ++i) problems.push_back(content.Problems()[i]);
    return data;
}

std::vector<std::string> MultiQuestionData::CheckIDs(const std::vector<const MultiQuestionData*>& quizzes) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> owners;  // id -> where it was met first
    for (const MultiQuestionData* quiz : quizzes) {
        const std::string file = QuizzesFolder + quiz->Name + ".json";
        for (std::size_t i = 0; i < quiz->Questions.size(); ++i) {
            const std::string at = Path("", "Questions", i) + ".id";
            const std::string& id = quiz->Questions[i].id;
            const std::string wanted = QuestionID(quiz->ID, i);
            if (id != wanted)
                problems.push_back(file + ": " + at + ": \"" + id + "\", but its position makes it \"" + wanted +
                                   "\" (otagh-author MakeID writes them)");
            // emplace leaves an existing entry alone, so a third use of an id is also reported
            // against the first place it was met.
            const auto [owner, fresh] = owners.emplace(id, file + " " + at);
            if (!fresh) problems.push_back(file + ": " + at + ": \"" + id + "\" is also the id of " + owner->second + ": they share one saved flag");
        }
    }
    return problems;
}

} // namespace MultiQuestion
