/*
 * Turns authored JSON into the table and looks translations up in it. FromJson walks the
 * languages, then the master tag list, and hands each reader the path of the object it reads, so
 * the first bad field throws with its full location and stops the load. Tags are neither checked
 * for duplicates nor compared between the two lists.
 */
#include "text/StringTable.h"

#include "text/JsonFields.h"

namespace LanguageTools {

namespace {

using JsonFields::Path;

CategoryType ReadCategory(const nlohmann::json& object, const std::string& path) {
    return JsonFields::Named<CategoryType>(object, path, "Category",
        {{"UI", CategoryType::UI}, {"Dialogues", CategoryType::Dialogues}, {"Names", CategoryType::Names}});
}

// The object needs no check before the call: for a Database of another type, Array throws
// "MyLanguage[0].Database: expected an object".
Language ReadLanguage(const nlohmann::json& object, const std::string& path) {
    Language language;
    const nlohmann::json& words = JsonFields::Array(object, path, "Words");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string at = Path(path, "Words", i);
        Language::Word word;
        word.WordTag = JsonFields::String(words[i], at, "WordTag");
        word.Category = ReadCategory(words[i], at);
        word.Translation = JsonFields::String(words[i], at, "Translation");
        language.Words.push_back(std::move(word));
    }
    return language;
}

} // namespace

// Scans Words in order, so the cost of a lookup grows with the number of words.
const std::string* Language::GetTranslation(std::string_view tag, const ErrorLog& logError) const {
    for (const Word& word : Words) {
        if (word.WordTag == tag) {
            return &word.Translation;
        }
    }
    // Calling an empty std::function would throw, so this test lets a caller pass none and look up
    // silently.
    if (logError) {
        logError("In languege not find word - " + std::string(tag));
    }
    return nullptr;
}

std::optional<StringTable> StringTable::FromJson(const nlohmann::json& value, std::string& error) {
    try {
        // Filled locally and returned only when complete, so a failure midway discards everything
        // read so far.
        StringTable table;
        const nlohmann::json& languages = JsonFields::Array(value, "", "MyLanguage");
        for (std::size_t i = 0; i < languages.size(); ++i) {
            const std::string at = Path("", "MyLanguage", i);
            LanguageClass language;
            language.Name = JsonFields::String(languages[i], at, "Name");
            language.AbbreviationName = JsonFields::String(languages[i], at, "AbbreviationName");
            language.Type = JsonFields::Named<LanguageType>(languages[i], at, "Type",
                {{"English", LanguageType::English}, {"Persian", LanguageType::Persian}});
            language.Database = ReadLanguage(JsonFields::Member(languages[i], at, "Database"), Path(at, "Database"));
            table.MyLanguage.push_back(std::move(language));
        }
        const nlohmann::json& entities = JsonFields::Array(value, "", "WordEntity");
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const std::string at = Path("", "WordEntity", i);
            // Braces evaluate left to right, so a bad WordTag is reported before a bad Category.
            table.AddWordEntity({JsonFields::String(entities[i], at, "WordTag"), ReadCategory(entities[i], at)});
        }
        return table;
    } catch (const JsonFields::Error& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

// The qualified name is needed because the member WordEntity hides the type inside this class.
void StringTable::AddWordEntity(const LanguageTools::WordEntity& w) {
    WordEntity.push_back(w);
}

} // namespace LanguageTools
