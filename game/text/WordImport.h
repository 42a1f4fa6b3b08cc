#pragma once
// The word import list used when levels are authored: each word with its keyboard letters and hints,
// mirroring the level record. Authored as JSON; the game itself never reads it.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ExcelReader {

struct Word {
    std::string WordName;
    std::vector<std::string> WordLetters;  // one letter (UTF-8) each
    std::vector<std::string> OtherLetters; // the decoys
    std::string Hint1;
    std::string Hint2;
    bool Selected = false;
};

class WordImport {
public:
    // nullopt when value does not hold a list of words; error then says which field is wrong.
    static std::optional<WordImport> FromJson(const nlohmann::json& value, std::string& error);

    std::vector<Word> Words;
};

} // namespace ExcelReader
