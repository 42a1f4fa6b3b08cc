#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Device.h"

struct Options {
    bool Headless = false;
    std::string Script;
    std::string Content;
    std::string Profile;
    bool FreshProfile = false;  // delete the profile first, so a scripted play starts as a new player
    std::uint32_t Seed = 0;
    bool HasSeed = false;
    float Step = 1.0f / 60.0f;
    int Frames = 600;           // headless without a script: how many frames to run
    int Width = 0, Height = 0;  // window or headless target; 0 for the display's default
    std::optional<std::string> Backend;  // --backend: an address, or "" for off
    std::optional<engine::Device::DateTime> Now;  // where the device clock starts, running on from there
    std::optional<std::string> UrlOpener;         // what opens web addresses, even headless
    bool Touchscreen = false;  // report a touch device, as a touchscreen laptop does, even headless
};

// Parses argv; on a bad command line returns nothing and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
