/*
 * Checks client input before it is used. ParseBody makes sure the body is an object, then the
 * field readers look each value up through Member and test its type and range before converting
 * it, so a wrong type becomes a 400 instead of a JSON library exception. SessionPlayer reads a
 * header rather than the body and answers 401.
 */
#include "backend/RequestFields.h"

#include <httplib.h>

#include "backend/Tickets.h"

namespace backend {
namespace {

using nlohmann::json;

// Returns a reference into body, so body must outlive it. On a value that is not an object find
// gives end, which reads as a missing field.
const json& Member(const json& body, const char* name) {
    auto found = body.find(name);
    if (found == body.end()) throw RequestError(400, std::string("missing field ") + name);
    return *found;
}

bool PlainText(const std::string& text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    // Where char is signed, UTF-8 bytes of 0x80 and above would be negative and count as control
    // characters; unsigned char prevents that.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

json ParseBody(const std::string& body, bool emptyIsObject) {
    if (emptyIsObject && body.empty()) return json::object();
    // Without exceptions a syntax error comes back as a discarded value.
    json parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) throw RequestError(400, "the body is not JSON");
    if (emptyIsObject && parsed.is_null()) return json::object();
    if (!parsed.is_object()) throw RequestError(400, "the body is not a JSON object");
    return parsed;
}

std::string StringField(const json& body, const char* name, std::size_t maxBytes) {
    const json& value = Member(body, name);
    if (!value.is_string() || !PlainText(value.get_ref<const std::string&>(), maxBytes))
        throw RequestError(400, std::string(name) + " must be text of 1 to " + std::to_string(maxBytes) + " bytes");
    return value.get<std::string>();
}

bool BoolField(const json& body, const char* name) {
    const json& value = Member(body, name);
    if (!value.is_boolean()) throw RequestError(400, std::string(name) + " must be true or false");
    return value.get<bool>();
}

std::int64_t IntegerField(const json& body, const char* name, std::int64_t low, std::int64_t high) {
    const json& value = Member(body, name);
    bool whole = value.is_number_integer();
    std::int64_t number = 0;
    if (whole && value.is_number_unsigned()) {
        // The library keeps parsed non-negative integers as unsigned. 18446744073709551615 would
        // become -1 as int64, so the comparison with high comes before the conversion.
        whole = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
        number = whole ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : 0;
    } else if (whole) {
        number = value.get<std::int64_t>();
    }
    if (!whole || number < low || number > high)
        throw RequestError(400, std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return number;
}

std::vector<std::string> KeysField(const json& body) {
    const json& keys = Member(body, "keys");
    if (!keys.is_array() || keys.empty() || keys.size() > 64) throw RequestError(400, "keys must list 1 to 64 keys");
    // Order and duplicates are kept as sent.
    std::vector<std::string> texts;
    for (const json& key : keys) {
        if (!key.is_string() || !PlainText(key.get_ref<const std::string&>(), 128))
            throw RequestError(400, "each key must be text of 1 to 128 bytes");
        texts.push_back(key.get<std::string>());
    }
    return texts;
}

std::int64_t SessionPlayer(const httplib::Request& request, const Tickets& tickets, std::int64_t nowSeconds) {
    static const std::string bearer = "Bearer ";
    std::string header = request.get_header_value("Authorization");
    // A missing header reads as empty text and fails here too. The match is exact, so "bearer " in
    // lower case is refused.
    if (header.rfind(bearer, 0) != 0) throw RequestError(401, "log in first: no session ticket");
    auto player = tickets.Verify(header.substr(bearer.size()), nowSeconds);
    if (!player) throw RequestError(401, "the session ticket is not valid; log in again");
    return *player;
}

} // namespace backend
