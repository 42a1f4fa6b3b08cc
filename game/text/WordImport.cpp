/*
 * Reads the import list word by word; the first bad field throws JsonFields::Error, whose message
 * becomes the error text, and the words already read are dropped with the local list.
 */
#include "text/WordImport.h"

#include "text/JsonFields.h"

namespace ExcelReader {

namespace {

using JsonFields::Path;

// An empty array gives an empty list, and the length of a letter is not checked. A number as the
// third letter of the first word reports "Words[0].WordLetters[2]: expected a string".
std::vector<std::string> ReadLetters(const nlohmann::json& object, const std::string& path, const char* key) {
    std::vector<std::string> letters;
    const nlohmann::json& values = JsonFields::Array(object, path, key);
    for (std::size_t i = 0; i < values.size(); ++i) {
        letters.push_back(JsonFields::String(values[i], Path(path, key, i)));
    }
    return letters;
}

} // namespace

std::optional<WordImport> WordImport::FromJson(const nlohmann::json& value, std::string& error) {
    try {
        WordImport import;
        const nlohmann::json& words = JsonFields::Array(value, "", "Words");
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string at = Path("", "Words", i);
            Word word;
            word.WordName = JsonFields::String(words[i], at, "WordName");
            word.WordLetters = ReadLetters(words[i], at, "WordLetters");
            word.OtherLetters = ReadLetters(words[i], at, "OtherLetters");
            word.Hint1 = JsonFields::String(words[i], at, "Hint1");
            word.Hint2 = JsonFields::String(words[i], at, "Hint2");
            // Must be a JSON true or false; 0, 1 or "true" fails the whole import.
            word.Selected = JsonFields::Bool(words[i], at, "Selected");
            import.Words.push_back(std::move(word));
        }
        return import;
    } catch (const JsonFields::Error& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace ExcelReader
