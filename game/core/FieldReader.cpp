/*
 * Turns the exceptions of JsonFields into entries of one problem list, so a caller can read a
 * whole document and ask Ok once at the end. Every reading method catches the error itself, and
 * none of them lets a JsonFields::Error out. The readers for room types and links are built on the
 * string reader and compare the length of the problem list to learn whether it failed.
 */
#include "core/FieldReader.h"

#include <limits>

#include "engine/Device.h"
#include "text/JsonFields.h"

using nlohmann::json;

namespace {

// Array hands this out by reference, so it has to outlive every call.
const json EmptyArray = json::array();

} // namespace

bool FieldReader::ExpectObject(const json& value, const std::string& path) {
    try {
        JsonFields::ExpectObject(value, path);
        return true;
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
        return false;
    }
}

void FieldReader::Read(const json& object, const std::string& path, const char* key, std::string& out) {
    try {
        out = JsonFields::String(object, path, key);
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
    }
}

void FieldReader::Read(const json& object, const std::string& path, const char* key, bool& out) {
    try {
        out = JsonFields::Bool(object, path, key);
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
    }
}

void FieldReader::Read(const json& object, const std::string& path, const char* key, int& out) {
    try {
        const json& value = JsonFields::Member(object, path, key);
        // The range is tested on the wide value, before get<int> could narrow it: 3000000000 is a
        // whole number but above 2147483647, so it becomes a problem. 1.0 is refused too, since
        // the parser stores it as a floating-point number.
        const bool fits = value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                          value.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits) throw JsonFields::Error(JsonFields::Path(path, key) + ": expected a 32-bit whole number");
        out = value.get<int>();
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
    }
}

void FieldReader::Read(const json& object, const std::string& path, const char* key, float& out) {
    try {
        const json& value = JsonFields::Member(object, path, key);
        // Whole numbers pass as well, so 3 in the file is read as 3.0.
        if (!value.is_number()) throw JsonFields::Error(JsonFields::Path(path, key) + ": expected a number");
        out = value.get<float>();
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
    }
}

// A list with a bad element is not stored in part: ["a", 5, 7] adds one problem for index 1 and
// one for index 2, and out keeps its old content.
void FieldReader::Read(const json& object, const std::string& path, const char* key, std::vector<std::string>& out) {
    const json& items = Array(object, path, key);
    std::vector<std::string> read;
    bool allRead = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            read.push_back(JsonFields::String(items[i], JsonFields::Path(path, key, i)));
        } catch (const JsonFields::Error& error) {
            AddProblem(error.what());
            allRead = false;
        }
    }
    if (allRead) out = std::move(read);
}

void FieldReader::Read(const json& object, const std::string& path, const char* key, RoomType& out) {
    std::string name;
    // A grown list means the string itself could not be read. Without this test the empty name
    // would add a second, misleading "unknown room type" problem for the same field.
    const std::size_t before = _problems.size();
    Read(object, path, key, name);
    if (_problems.size() != before) return;
    if (auto type = RoomTypeFromName(name)) {
        out = *type;
    } else {
        AddProblem(JsonFields::Path(path, key) + ": unknown room type \"" + name + "\" (Room1 to Room" +
                   std::to_string(RoomTypeCount) + ")");
    }
}

const json& FieldReader::Array(const json& object, const std::string& path, const char* key) {
    try {
        return JsonFields::Array(object, path, key);
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
        return EmptyArray;
    }
}

// The pointer leads into the caller's document and is valid only as long as that is. ExpectObject
// records its own problem, so a null result comes with exactly one new entry.
const json* FieldReader::Object(const json& object, const std::string& path, const char* key) {
    try {
        const json& value = JsonFields::Member(object, path, key);
        return ExpectObject(value, JsonFields::Path(path, key)) ? &value : nullptr;
    } catch (const JsonFields::Error& error) {
        AddProblem(error.what());
        return nullptr;
    }
}

// Three problems give the text of the first followed by " (and 2 more problems)".
std::string FieldReader::Summary() const {
    if (_problems.empty()) return "";
    std::string summary = _problems.front();
    if (_problems.size() > 1) summary += " (and " + std::to_string(_problems.size() - 1) + " more problems)";
    return summary;
}

void FieldReader::ReadLink(const json& object, const std::string& path, const char* key, std::string& out) {
    std::string link;
    const std::size_t before = _problems.size();
    Read(object, path, key, link);
    if (_problems.size() != before) return;
    if (link.empty() || engine::Device::IsWebAddress(link)) out = link;
    else AddProblem(JsonFields::Path(path, key) + ": \"" + link + "\" is not an http:// or https:// address");
}
