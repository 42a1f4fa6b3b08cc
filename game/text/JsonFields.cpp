/*
 * The readers that take a key go through Member, which checks the parent and finds the field; they
 * then test the JSON type and throw Error with the field's path, so a value of another type is
 * refused and not converted. Member and Array return references into the caller's document, which
 * must outlive them.
 */
#include "text/JsonFields.h"

namespace JsonFields {

// An empty parent stands for the document root, so Path("", "Words") gives "Words" with no leading
// dot.
std::string Path(const std::string& parent, const std::string& child) {
    return parent.empty() ? child : parent + "." + child;
}

std::string Path(const std::string& parent, const std::string& child, std::size_t index) {
    return Path(parent, child) + "[" + std::to_string(index) + "]";
}

void ExpectObject(const nlohmann::json& value, const std::string& path) {
    if (!value.is_object()) {
        throw Error((path.empty() ? "the document" : path) + ": expected an object");
    }
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& path, const char* key) {
    // Without this check a parent of the wrong type would be reported as a missing key, since find
    // gives end for a non-object.
    ExpectObject(object, path);
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Error(Path(path, key) + ": missing");
    }
    return *found;
}

const nlohmann::json& Array(const nlohmann::json& object, const std::string& path, const char* key) {
    const nlohmann::json& value = Member(object, path, key);
    if (!value.is_array()) {
        throw Error(Path(path, key) + ": expected an array");
    }
    return value;
}

std::string String(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        throw Error(path + ": expected a string");
    }
    return value.get<std::string>();
}

std::string String(const nlohmann::json& object, const std::string& path, const char* key) {
    return String(Member(object, path, key), Path(path, key));
}

bool Bool(const nlohmann::json& object, const std::string& path, const char* key) {
    const nlohmann::json& value = Member(object, path, key);
    if (!value.is_boolean()) {
        throw Error(Path(path, key) + ": expected true or false");
    }
    return value.get<bool>();
}

} // namespace JsonFields
