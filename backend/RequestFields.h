#pragma once
// Reading a request's JSON body field by field; anything malformed throws RequestError with the
// HTTP status to answer and a message that names the field.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
struct Request;
}

namespace backend {

class Tickets;

class RequestError : public std::runtime_error {
public:
    RequestError(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

// A JSON object; with emptyIsObject an empty body (or null) reads as {}.
nlohmann::json ParseBody(const std::string& body, bool emptyIsObject = false);
// Text of 1 to maxBytes bytes without control characters.
std::string StringField(const nlohmann::json& body, const char* name, std::size_t maxBytes);
bool BoolField(const nlohmann::json& body, const char* name);
// A whole number (not 3.0, not "3") from low to high.
std::int64_t IntegerField(const nlohmann::json& body, const char* name, std::int64_t low, std::int64_t high);
// "keys": 1 to 64 title data keys.
std::vector<std::string> KeysField(const nlohmann::json& body);
// The player of the request's "Authorization: Bearer" ticket; 401 without a valid one.
std::int64_t SessionPlayer(const httplib::Request& request, const Tickets& tickets, std::int64_t nowSeconds);

} // namespace backend
