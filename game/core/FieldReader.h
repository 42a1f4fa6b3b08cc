#pragma once
// Reads authored JSON field by field and goes on after a bad field, so that one pass lists every
// problem ("RoomsLevels[0].Levels[3].Word: expected a string"). The game stops at the first problem;
// `otagh-author check` prints them all.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RoomType.h"

class FieldReader {
public:
    // Each Read stores object[key] in out; when the field is missing or of another type it records a
    // problem naming path.key and leaves out as it was.
    void Read(const nlohmann::json& object, const std::string& path, const char* key, std::string& out);
    void Read(const nlohmann::json& object, const std::string& path, const char* key, bool& out);
    void Read(const nlohmann::json& object, const std::string& path, const char* key, int& out);
    void Read(const nlohmann::json& object, const std::string& path, const char* key, float& out);
    void Read(const nlohmann::json& object, const std::string& path, const char* key, std::vector<std::string>& out);
    void Read(const nlohmann::json& object, const std::string& path, const char* key, RoomType& out);
    // A link the game opens: empty for none, else an http:// or https:// address (a file: link would
    // hand any file of the machine to the browser).
    void ReadLink(const nlohmann::json& object, const std::string& path, const char* key, std::string& out);

    // The array under key; an empty array (and a problem) when it is missing or not an array.
    const nlohmann::json& Array(const nlohmann::json& object, const std::string& path, const char* key);
    // The object under key; null (and a problem) when it is missing or not an object.
    const nlohmann::json* Object(const nlohmann::json& object, const std::string& path, const char* key);
    // False (and a problem) when value is not an object.
    bool ExpectObject(const nlohmann::json& value, const std::string& path);

    void AddProblem(std::string problem) { _problems.push_back(std::move(problem)); }
    const std::vector<std::string>& Problems() const { return _problems; }
    bool Ok() const { return _problems.empty(); }
    // The first problem and how many more there are, for a one-line message.
    std::string Summary() const;

private:
    std::vector<std::string> _problems;
};
