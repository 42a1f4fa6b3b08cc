/*
 * Turns the game's command line into an Options value, going through the arguments once from left
 * to right. Options with a value take the following argument, and numbers go through ReadNumber
 * and a range check before they are narrowed to their field's type. The first bad argument ends
 * parsing with an empty result and a message in error. Help also gives an empty result but leaves
 * error empty, which is how the caller picks exit code 0 over 2.
 */
#include "Options.h"

#include <cmath>
#include <exception>
#include <limits>

namespace {

// The whole text must be one finite number: stod would also accept "inf" and "nan", and would stop
// quietly at the "s" of "5s". The value may have been overwritten even when this returns false.
bool ReadNumber(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

const char* Usage() {
    return "usage: otagh [--headless] [--script FILE] [--content DIR] [--profile FILE] [--fresh-profile]\n"
           "             [--seed N] [--step SECONDS] [--frames N] [--size WIDTHxHEIGHT] [--backend URL|off]\n"
           "             [--now YYYY-MM-DDTHH:MM:SS] [--url-opener PROGRAM] [--touchscreen]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        double number = 0;
        if (arg == "--headless") options.Headless = true;
        else if (arg == "--fresh-profile") options.FreshProfile = true;
        else if (arg == "--touchscreen") options.Touchscreen = true;
        else if (arg == "--script") { if (!value(options.Script)) return std::nullopt; }
        else if (arg == "--content") { if (!value(options.Content)) return std::nullopt; }
        else if (arg == "--profile") { if (!value(options.Profile)) return std::nullopt; }
        else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            // A double holds every 32-bit whole number exactly, so the comparison with floor is
            // reliable and the cast below loses nothing. "1e3" passes as 1000, "1.5" does not.
            if (!ReadNumber(text, number) || number < 0 || number > 4294967295.0 || number != std::floor(number)) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            options.Seed = static_cast<std::uint32_t>(number);
            // Lets the caller tell "--seed 0" from no seed at all.
            options.HasSeed = true;
        } else if (arg == "--step") {
            if (!value(text)) return std::nullopt;
            // Zero is refused and 1 is allowed.
            if (!ReadNumber(text, number) || number <= 0 || number > 1) {
                error = "--step takes seconds between 0 and 1";
                return std::nullopt;
            }
            options.Step = static_cast<float>(number);
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ReadNumber(text, number) || number < 0 || number > std::numeric_limits<int>::max() ||
                number != std::floor(number)) {
                error = "--frames takes a whole number from 0 to 2147483647";
                return std::nullopt;
            }
            options.Frames = static_cast<int>(number);
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            std::size_t x = text.find('x');
            double w = 0, h = 0;
            // "1440x1080" splits at index 4 into "1440" and "1080". With "1440x" the second part
            // is empty, ReadNumber fails and the size is refused. The ranges are tested last, once
            // both numbers have been read.
            if (x == std::string::npos || !ReadNumber(text.substr(0, x), w) || !ReadNumber(text.substr(x + 1), h) ||
                w < 90 || h < 160 || w > 8192 || h > 8192 || w != std::floor(w) || h != std::floor(h)) {
                error = "--size takes WIDTHxHEIGHT in pixels, for example 1440x1080";
                return std::nullopt;
            }
            options.Width = static_cast<int>(w);
            options.Height = static_cast<int>(h);
        } else if (arg == "--backend") {
            if (!value(text)) return std::nullopt;
            if (text != "off" && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
                error = "--backend takes an http:// or https:// address, or off";
                return std::nullopt;
            }
            // "off" is stored as a present but empty string, unlike an absent option, which leaves
            // the caller's default address alone.
            options.Backend = text == "off" ? "" : text;
        } else if (arg == "--now") {
            if (!value(text)) return std::nullopt;
            options.Now = engine::Device::ParseDateTime(text);
            if (!options.Now) {
                error = "--now takes a local date and time, for example 2025-03-20T10:00:00";
                return std::nullopt;
            }
        } else if (arg == "--url-opener") {
            if (!value(text)) return std::nullopt;
            options.UrlOpener = text;
        } else if (arg == "--help" || arg == "-h") {
            // An empty error marks this as a request for help, not a failure.
            error.clear();
            return std::nullopt;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}
