#pragma once
// What every fuzzer starts from: the bytes as text, and as JSON when they parse.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Resources.h"

inline std::string AsText(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline std::optional<nlohmann::json> AsJson(const std::uint8_t* data, std::size_t size) {
    std::string error;
    return engine::ParseJson(AsText(data, size), "fuzz.json", &error);
}
