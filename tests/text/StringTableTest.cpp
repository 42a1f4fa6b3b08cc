/*
 * Covers the two JSON documents that carry game text: the table of translations by word tag, and
 * the import of words with their letters and hints. The shipped table is loaded and each tag
 * looked up in each language, while small inline documents pin down how the readers report errors.
 * Both FromJson functions return an empty optional on failure and put the path of the offending
 * field in the error string.
 */
#include "text/PersianChar.h"
#include "text/StringTable.h"
#include "text/WordImport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using LanguageTools::CategoryType;
using LanguageTools::Language;
using LanguageTools::LanguageType;
using LanguageTools::StringTable;

TEST(StringTable, ShippedTableTranslatesEveryTagInEveryLanguage) {
    std::ifstream file(std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/LanguageSystem/StringTable.json");
    ASSERT_TRUE(file.is_open());
    // With exceptions turned off, malformed JSON yields a discarded value rather than a throw, so
    // the next check can report it as a test failure.
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << "malformed JSON";
    std::string error;
    const std::optional<StringTable> table = StringTable::FromJson(document, error);
    ASSERT_TRUE(table.has_value()) << error;
    ASSERT_FALSE(table->WordEntity.empty());
    ASSERT_EQ(table->MyLanguage.size(), 2u);

    const PersianChar converter;
    for (const LanguageTools::LanguageClass& language : table->MyLanguage) {
        // Equal counts together with a lookup for each tag reveal leftovers: a language with a
        // translation for a tag missing from WordEntity would have more words than the table has
        // tags.
        EXPECT_EQ(language.Database.Words.size(), table->WordEntity.size()) << language.Name;
        for (const LanguageTools::WordEntity& entity : table->WordEntity) {
            std::vector<std::string> errors;
            const std::string* text =
                language.Database.GetTranslation(entity.WordTag, [&](const std::string& line) { errors.push_back(line); });
            // Must stop the test on a miss, because the checks below dereference the pointer.
            ASSERT_NE(text, nullptr) << language.Name << " lacks " << entity.WordTag;
            EXPECT_TRUE(errors.empty());
            EXPECT_FALSE(text->empty());
            if (language.Type == LanguageType::Persian) {
                // Persian text is converted for display, and the conversion gives no value for
                // invalid UTF-8, so this catches a badly encoded translation.
                EXPECT_TRUE(converter.OskelPersianText(std::string_view(*text)).has_value()) << entity.WordTag;
            }
        }
    }
}

// The lookup goes by list order and exact case. With "Play" entered twice the first entry wins,
// "play" is a different tag, and "PLAY" matches nothing, so it returns null and logs one line.
TEST(StringTable, GetTranslationTakesTheFirstExactTagOrLogsTheMiss) {
    Language language;
    language.Words = {{{"Play", CategoryType::UI}, "first"}, {{"Play", CategoryType::UI}, "second"},
                      {{"play", CategoryType::UI}, "lower"}};
    std::vector<std::string> errors;
    const auto log = [&](const std::string& line) { errors.push_back(line); };

    const std::string* found = language.GetTranslation("Play", log);
    // The pointer refers to text held by the language rather than a copy, so changing Words while
    // holding it may leave it dangling.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "first");
    EXPECT_EQ(*language.GetTranslation("play", log), "lower");
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(language.GetTranslation("PLAY", log), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"In languege not find word - PLAY"});
    EXPECT_EQ(language.GetTranslation("", nullptr), nullptr); // no log given: nothing to write to
}

TEST(StringTable, AddWordEntityAppends) {
    StringTable table;
    table.AddWordEntity({"Coins", CategoryType::UI});
    table.AddWordEntity({"Tornik", CategoryType::Names});
    ASSERT_EQ(table.WordEntity.size(), 2u);
    EXPECT_EQ(table.WordEntity[1].WordTag, "Tornik");
    EXPECT_EQ(table.WordEntity[1].Category, CategoryType::Names);
}

// Each document breaks one rule, and the whole message is compared, path included. Array positions
// count from 0, so MyLanguage[0].Database.Words[0].Category is the first word of the first
// language. An unknown enum value is answered with the list of accepted names, so adding a
// language type or category changes these texts.
TEST(StringTable, BadDocumentsNameTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([])", "the document: expected an object"},
        {R"({"WordEntity": []})", "MyLanguage: missing"},
        {R"({"MyLanguage": {}, "WordEntity": []})", "MyLanguage: expected an array"},
        {R"({"MyLanguage": [3], "WordEntity": []})", "MyLanguage[0]: expected an object"},
        {R"({"MyLanguage": [{"Name": "English", "AbbreviationName": "EN", "Type": "Klingon",
             "Database": {"Words": []}}], "WordEntity": []})",
         "MyLanguage[0].Type: unknown value \"Klingon\" (English, Persian)"},
        {R"({"MyLanguage": [{"Name": "English", "AbbreviationName": "EN", "Type": "English",
             "Database": {"Words": [{"WordTag": "Play", "Category": "Menu", "Translation": "Play"}]}}],
             "WordEntity": []})",
         "MyLanguage[0].Database.Words[0].Category: unknown value \"Menu\" (UI, Dialogues, Names)"},
        {R"({"MyLanguage": [], "WordEntity": [{"WordTag": 5, "Category": "UI"}]})",
         "WordEntity[0].WordTag: expected a string"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        // This parse throws on malformed JSON, so the cases must be well formed; only their
        // content may be wrong.
        EXPECT_FALSE(StringTable::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_EQ(error, expected);
    }
}

// The two words differ on purpose: one fills each field, the other has an empty letter list, empty
// hints and Selected false. Empty values are therefore accepted, while a field left out is an
// error, as the next test shows.
TEST(WordImport, ReadsWordsWithLettersAndHints) {
    const auto value = nlohmann::json::parse(R"({"Words": [
        {"WordName": "سیب", "WordLetters": ["س", "ی", "ب"], "OtherLetters": ["ک"],
         "Hint1": "میوه است", "Hint2": "سرخ است", "Selected": true},
        {"WordName": "در", "WordLetters": ["د", "ر"], "OtherLetters": [], "Hint1": "", "Hint2": "", "Selected": false}
    ]})");
    std::string error;
    const std::optional<ExcelReader::WordImport> import = ExcelReader::WordImport::FromJson(value, error);
    ASSERT_TRUE(import.has_value()) << error;
    ASSERT_EQ(import->Words.size(), 2u);
    const ExcelReader::Word& apple = import->Words[0];
    EXPECT_EQ(apple.WordName, "سیب");
    EXPECT_EQ(apple.WordLetters, (std::vector<std::string>{"س", "ی", "ب"}));
    EXPECT_EQ(apple.OtherLetters, (std::vector<std::string>{"ک"}));
    EXPECT_EQ(apple.Hint2, "سرخ است");
    EXPECT_TRUE(apple.Selected);
    EXPECT_FALSE(import->Words[1].Selected);
}

// The types are strict: a number inside a list of letters is refused with its own index, and 1
// does not pass for true.
TEST(WordImport, BadDocumentsNameTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({})", "Words: missing"},
        {R"({"Words": [{"WordName": "x", "WordLetters": ["a", 1], "OtherLetters": [], "Hint1": "",
             "Hint2": "", "Selected": true}]})",
         "Words[0].WordLetters[1]: expected a string"},
        {R"({"Words": [{"WordName": "x", "WordLetters": [], "OtherLetters": [], "Hint1": "",
             "Hint2": "", "Selected": 1}]})",
         "Words[0].Selected: expected true or false"},
        {R"({"Words": [{"WordName": "x", "WordLetters": [], "OtherLetters": [], "Hint1": ""}]})",
         "Words[0].Hint2: missing"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ExcelReader::WordImport::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_EQ(error, expected);
    }
}

} // namespace
