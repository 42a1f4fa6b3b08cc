#pragma once
// The string table model: the languages of the game, each with its translated words, and the master
// list of tags. Authored as JSON (content/LanguageSystem/StringTable.json); read-only in the game.
//   StringTable::FromJson        parse, with an error that names the field
//   Language::GetTranslation     look a tag up in one language
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LanguageTools {

enum class LanguageType : int { English = 0, Persian = 1 };
enum class CategoryType : int { UI = 0, Dialogues = 1, Names = 2 };

struct WordEntity {
    std::string WordTag;
    CategoryType Category = CategoryType::UI;
};

// The translations of one language.
class Language {
public:
    struct Word : WordEntity {
        std::string Translation;
    };

    // Receives the error line when a lookup fails; the game passes its error log.
    using ErrorLog = std::function<void(const std::string&)>;

    // The translation of the first word whose tag is exactly tag. When none has it, logs
    // "In languege not find word - " + tag and returns nullptr. Valid while Words is unchanged.
    const std::string* GetTranslation(std::string_view tag, const ErrorLog& logError) const;

    std::vector<Word> Words;
};

struct LanguageClass {
    std::string Name;
    std::string AbbreviationName;
    LanguageType Type = LanguageType::English;
    Language Database;
};

class StringTable {
public:
    // nullopt when value does not hold a table; error then says which field is wrong.
    static std::optional<StringTable> FromJson(const nlohmann::json& value, std::string& error);

    // The game's table, loaded from "LanguageSystem/StringTable" on first use and kept; null when it
    // does not load (the error is logged). Defined with the engine-side text components.
    static const StringTable* Instance();

    void AddWordEntity(const LanguageTools::WordEntity& w);

    std::vector<LanguageClass> MyLanguage;
    std::vector<LanguageTools::WordEntity> WordEntity;
};

} // namespace LanguageTools
