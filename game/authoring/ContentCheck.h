#pragma once
// Validation of the authored content, for `otagh-author check`: every JSON file must parse, animator
// definitions must be sound, the level database, the story table and the economy settings must have
// every field with its type and agree with each other, and every room and level scene the database
// names must exist under Rooms/ and refer only to sprites, clips, animations and objects that exist,
// and so must the clips of the taunt sets; the gift table needs a label for every series, a decoration,
// and sprites that exist. Quizzes must read with their answer conversations and carry the question ids
// MakeID writes, no two alike.
// Each problem is one line that begins with the file and names the field.
#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);

// What is sound but probably not meant, one line each beginning with its file: the check lists them
// as warnings without failing (an ad settings file with adapters the disable mask cannot reach).
std::vector<std::string> ContentWarnings(const std::filesystem::path& contentRoot);

// The regular levels that bring no scene of their own, so can be solved only from their hints: one
// line each, with the level's place in the database, its name and its word. Not a problem of the
// content (a room may be filled in steps), but listed by the check; empty when the database does not read.
std::vector<std::string> LevelsWithoutScene(const std::filesystem::path& contentRoot);
