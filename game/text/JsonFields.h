#pragma once
// Reading authored JSON into the text models with errors that name the field, for example
// "MyLanguage[1].Database.Words[0].Category: unknown value \"Menu\" (UI, Dialogues, Names)".
// The readers throw JsonFields::Error; each model's FromJson turns it into its error text.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace JsonFields {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "Words[2]" below "MyLanguage[0].Database" gives "MyLanguage[0].Database.Words[2]".
std::string Path(const std::string& parent, const std::string& child);
std::string Path(const std::string& parent, const std::string& child, std::size_t index);

const nlohmann::json& Member(const nlohmann::json& object, const std::string& path, const char* key);
const nlohmann::json& Array(const nlohmann::json& object, const std::string& path, const char* key);
std::string String(const nlohmann::json& value, const std::string& path);
std::string String(const nlohmann::json& object, const std::string& path, const char* key);
bool Bool(const nlohmann::json& object, const std::string& path, const char* key);
void ExpectObject(const nlohmann::json& value, const std::string& path);

// An enumeration written by member name.
template <class Enum>
Enum Named(const nlohmann::json& object, const std::string& path, const char* key,
           std::initializer_list<std::pair<const char*, Enum>> names) {
    const std::string name = String(object, path, key);
    std::string known;
    for (const auto& [text, value] : names) {
        if (name == text) {
            return value;
        }
        known += known.empty() ? text : std::string(", ") + text;
    }
    throw Error(Path(path, key) + ": unknown value \"" + name + "\" (" + known + ")");
}

} // namespace JsonFields
