#pragma once
// Reading a film file whole but for its pictures: its size, its length and its sound.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FilmFile {
    int Width = 0, Height = 0;
    float Length = 0;          // seconds: the longer of the picture and the sound
    bool HasSound = false;
    std::vector<float> Sound;  // interleaved stereo at AudioClip::Frequency
};

// Checks that the first picture decodes and decodes the sound track whole. Nullopt, with *error set,
// when the file cannot be opened or either track does not decode.
std::optional<FilmFile> ReadFilmFile(const std::filesystem::path& file, std::string* error);

} // namespace engine
