/*
 * Compares an image file with a reference image by their average colour difference. Load brings
 * both to the same four-byte pixel layout, which lets MeanDifference walk them byte by byte. The
 * sizes must be compared first, because MeanDifference takes its bounds from the first image
 * alone.
 */
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>

#include "engine/Script.h"

namespace engine {
namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Pixels = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Returns null with error filled in when reading or converting fails. The surface as read is freed
// on return; the caller owns the converted copy.
Pixels Load(const std::string& path, std::string& error) {
    Pixels file(IMG_Load(path.c_str()));
    if (!file) {
        error = "cannot read the image " + path + ": " + IMG_GetError();
        return nullptr;
    }
    Pixels rgba(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) error = "cannot convert the image " + path + ": " + SDL_GetError();
    return rgba;
}

// The mean absolute difference of the red, green and blue channels, 0 to 255.
double MeanDifference(const SDL_Surface& a, const SDL_Surface& b) {
    double sum = 0;
    for (int y = 0; y < a.h; ++y) {
        // Rows are found through the pitch, as a surface may pad its rows beyond the width times
        // four bytes.
        const auto* rowA = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; x += 4)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(rowA[x + c]) - int(rowB[x + c]));
    }
    // A single pixel that differs by 30 in red alone gives 30 / (1 * 1 * 3) = 10.
    return sum / (double(a.w) * a.h * 3);
}

} // namespace

void ScriptRunner::AddImageCommands() {
    AddCommand("expect-image", [this](const auto& args) {
        float tolerance = 0;
        if (args.size() != 3 || !(std::stringstream(args[2]) >> tolerance) || tolerance < 0)
            return std::string("usage: expect-image FILE.png REFERENCE.png TOLERANCE");
        // The reference is looked up from the script's folder, while the first file is opened by
        // its path as given.
        const std::string reference = (_scriptFolder / args[1]).string();
        std::string error;
        Pixels seen = Load(args[0], error);
        // Skipped when the first image failed, so error still tells of that one.
        Pixels expected = seen ? Load(reference, error) : nullptr;
        if (!expected) return error;
        if (seen->w != expected->w || seen->h != expected->h) {
            return args[0] + " is " + std::to_string(seen->w) + " x " + std::to_string(seen->h) + ", " + reference +
                   " " + std::to_string(expected->w) + " x " + std::to_string(expected->h);
        }
        const double difference = MeanDifference(*seen, *expected);
        if (difference <= tolerance) return std::string();
        return args[0] + " differs from " + reference + " by " + std::to_string(difference) + " on average (at most " +
               args[2] + ")";
    });
}

} // namespace engine
