#pragma once
// Validation of the authored content, for `otagh-author check`: every JSON file must parse, animator
// definitions must be sound, and the level database, the story table and the economy settings must
// have every field with its type and agree with each other. Each problem is one line that begins with the file and names the field.
#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);
