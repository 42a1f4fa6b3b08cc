/*
 * Issues and checks tickets of the form id.expiry.signature, where the signature covers the id,
 * the dot and the expiry. Issue and Verify both go through Signature, so they agree as long as the
 * key is the same. No ticket is stored: one stays valid until its expiry, and a server with
 * another key refuses it.
 */
#include "backend/Tickets.h"

#include <charconv>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace backend {
namespace {

std::optional<std::int64_t> ReadDecimal(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign and stops at the first character that is no digit, so both are
    // checked: "-5" and "12a" are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

} // namespace

Tickets::Tickets(std::string key) : _key(std::move(key)) {
    if (_key.size() < MinKeyBytes) throw std::invalid_argument("a ticket key needs at least 32 bytes");
}

std::string Tickets::Issue(std::int64_t playerId, std::int64_t nowSeconds) const {
    // playerId 42 at second 1000 gives "42.87400", as the lifetime is 86400 seconds.
    std::string payload = std::to_string(playerId) + "." + std::to_string(nowSeconds + LifetimeSeconds);
    return payload + "." + Signature(payload);
}

std::optional<std::int64_t> Tickets::Verify(const std::string& ticket, std::int64_t nowSeconds) const {
    std::size_t first = ticket.find('.');
    std::size_t second = first == std::string::npos ? first : ticket.find('.', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string payload = ticket.substr(0, second);
    std::string signature = ticket.substr(second + 1);
    std::string expected = Signature(payload);
    // CRYPTO_memcmp takes the same time wherever the bytes differ and needs equal lengths, so the
    // sizes are compared first.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    auto player = ReadDecimal(std::string_view(ticket).substr(0, first));
    auto expires = ReadDecimal(std::string_view(ticket).substr(first + 1, second - first - 1));
    // A ticket is refused from its expiry second on: an expiry of 87400 passes at 87399 and fails
    // at 87400.
    if (!player || !expires || *expires <= nowSeconds) return std::nullopt;
    return player;
}

std::string Tickets::RandomKey() {
    std::string key(MinKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("no random bytes for a ticket key");
    return key;
}

std::string Tickets::Signature(const std::string& payload) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), _key.data(), static_cast<int>(_key.size()), reinterpret_cast<const unsigned char*>(payload.data()),
         payload.size(), digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xa5 becomes "a5".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace backend
