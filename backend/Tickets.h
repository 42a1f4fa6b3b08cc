#pragma once
// Session tickets: the player id and an expiry, signed with HMAC-SHA256. Any server process that
// holds the same key verifies a ticket without reading the database. The key is never logged.
#include <cstdint>
#include <optional>
#include <string>

namespace backend {

class Tickets {
public:
    static constexpr std::size_t MinKeyBytes = 32;
    static constexpr std::int64_t LifetimeSeconds = 24 * 60 * 60;

    // key: at least MinKeyBytes bytes.
    explicit Tickets(std::string key);

    std::string Issue(std::int64_t playerId, std::int64_t nowSeconds) const;
    // The player id of a ticket this key signed that has not expired yet.
    std::optional<std::int64_t> Verify(const std::string& ticket, std::int64_t nowSeconds) const;

    // A key of MinKeyBytes random bytes, for a server that shares its tickets with no other.
    static std::string RandomKey();

private:
    std::string Signature(const std::string& payload) const;

    std::string _key;
};

} // namespace backend
