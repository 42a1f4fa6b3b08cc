/*
 * Maps resource names to files under one content root and loads JSON from them. Every lookup goes
 * through Check, which refuses names that leave the root, whether by their spelling or through a
 * symlink; FindFile then tries the extensions in order. The helpers only fill in a message, and
 * the public methods pass it to Failed, which logs it and gives back an empty optional.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Compares whole path parts and not characters, so "/database" is not within "/data". The root
    // itself counts as within. Both paths must be resolved already, or a symlink would hide where
    // they lead.
    auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

// Where an absolute path really leads, following every symlink on the way, also one whose target does not
// exist yet (weakly_canonical takes such a link at its word). Nothing for a loop or an unreadable link.
std::optional<fs::path> RealPath(const fs::path& path, int& linksLeft) {
    fs::path real = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Applied to the path resolved so far, as the system does it: after a link to "/a/b",
            // ".." leads to "/a" and not to the folder holding the link.
            real = real.parent_path();
            continue;
        }
        real /= part;
        std::error_code ec;
        // A part that does not exist is no symlink, so it is kept as written and the walk goes on.
        if (!fs::is_symlink(fs::symlink_status(real, ec))) continue;
        fs::path target = fs::read_symlink(real, ec);
        // The count is shared by reference through the whole recursion, so two links pointing at
        // each other use it up and end here.
        if (ec || --linksLeft < 0) return std::nullopt;
        // A relative target starts from the folder the link is in, not from the working directory.
        fs::path next = target.is_absolute() ? target : real.parent_path() / target;
        std::optional<fs::path> resolved = RealPath(next, linksLeft);
        if (!resolved) return std::nullopt;
        real = *resolved;
    }
    return real;
}

std::optional<fs::path> RealPath(const fs::path& path) {
    int linksLeft = 40; // as many as Linux follows
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? std::nullopt : RealPath(absolute, linksLeft);
}

// The path under the root for resourcePath + extension when it may be used, or nothing with `error` set.
// The file itself need not exist.
std::optional<fs::path> Check(const fs::path& root, const std::string& resourcePath, const char* extension,
                              std::string& error) {
    const std::string quoted = "resource path \"" + resourcePath + extension + "\"";
    fs::path relative(resourcePath);
    // These tests look at the spelling alone and need no disk access. ".." is compared as a whole
    // part, so "a..b" passes and "a/../b" does not.
    const char* refusal = nullptr;
    if (resourcePath.empty() || resourcePath.find('\0') != std::string::npos)
        refusal = "empty or holding a NUL character";
    else if (relative.has_root_path())
        refusal = "absolute paths are not resource paths";
    else if (std::find(relative.begin(), relative.end(), "..") != relative.end())
        refusal = "\"..\" would climb out of the content root";
    if (refusal) {
        error = "Refused " + quoted + ": " + refusal;
        return std::nullopt;
    }

    fs::path full = (root / (resourcePath + extension)).lexically_normal();
    // The root is resolved as well: if it is itself reached through a symlink, the real path of a
    // file in it would not begin with the root as given.
    std::optional<fs::path> realRoot = RealPath(root);
    std::optional<fs::path> realFull = realRoot ? RealPath(full) : std::nullopt;
    if (!realFull) {
        error = "Refused " + quoted + ": a symlink on the way loops or cannot be read";
        return std::nullopt;
    }
    if (!IsWithin(*realFull, *realRoot)) {
        error = "Refused " + quoted + ": it leads to " + realFull->string() + ", outside the content root " +
                realRoot->string();
        return std::nullopt;
    }
    // The path as spelled under the root, not the resolved one, so messages show the place the
    // caller knows.
    return full;
}

std::optional<fs::path> FindFile(const fs::path& root, const std::string& resourcePath,
                                 std::initializer_list<const char*> extensions, std::string& error) {
    std::string tried;
    // The order of the extensions is their priority: the first one with a regular file wins.
    for (const char* extension : extensions) {
        std::optional<fs::path> path = Check(root, resourcePath, extension, error);
        // A refusal ends the search with Check's message, and the remaining extensions are not
        // tried.
        if (!path) return std::nullopt;
        std::error_code ec;
        // The form with ec does not throw; a directory of that name or a file that cannot be
        // examined counts as not found.
        if (fs::is_regular_file(*path, ec)) return path;
        tried += (tried.empty() ? "" : ", ") + path->string();
    }
    error = "Resource \"" + resourcePath + "\" not found (looked for " + (tried.empty() ? "nothing" : tried) + ")";
    return std::nullopt;
}

// The type has to be named at the call, since nothing in the arguments tells it.
template <class T>
std::optional<T> Failed(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return std::nullopt;
}

// "line L, column C" of the character at a byte offset, counting characters of UTF-8 rather than bytes.
std::string Position(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) { // not a continuation byte
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its own "[json.exception...] parse error at ...: " prefix.
std::string Reason(const nlohmann::json::parse_error& e) {
    std::string message = e.what();
    std::size_t start = message.find("parse error");
    std::size_t colon = start == std::string::npos ? start : message.find(": ", start);
    // If the message does not have the expected shape, it is passed on whole.
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

// Does not log; LoadJson does that with the message it gets back. sourceName is used only in the
// messages.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName, std::string* error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one-based: the byte the parser stopped at.
        if (error) *error = sourceName + ": malformed JSON at " + Position(text, e.byte - 1) + ": " + Reason(e);
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double ("1e400"); the parser names it but not where it stands.
        const std::string message = e.what();
        if (error) *error = sourceName + ": malformed JSON: " + message.substr(message.find("] ") + 2);
        return std::nullopt;
    }
}

// A relative root is kept as given and is read against the working directory at each lookup, so
// changing that directory moves the root.
Resources::Resources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

const std::filesystem::path& Resources::Root() const { return _root; }

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath, std::string* error) const {
    std::string message;
    std::optional<fs::path> path = FindFile(_root, resourcePath, {".json"}, message);
    if (!path) return Failed<nlohmann::json>(message, error);
    // Binary mode keeps the bytes as they are in the file, so the reported position matches it.
    std::ifstream in(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty text, which ParseJson would report as
    // malformed JSON; this test comes first so that the message names the real cause.
    if (!in.is_open() || in.bad()) return Failed<nlohmann::json>("Cannot read " + path->string(), error);
    std::optional<nlohmann::json> json = ParseJson(text, resourcePath + ".json", &message);
    if (!json) return Failed<nlohmann::json>(message, error);
    return json;
}

// A missing file is logged as an error here, so callers need not report it again unless they have
// something to add.
std::optional<std::filesystem::path> Resources::Find(const std::string& resourcePath,
                                                     std::initializer_list<const char*> extensions) const {
    std::string message;
    std::optional<fs::path> path = FindFile(_root, resourcePath, extensions, message);
    return path ? path : Failed<fs::path>(message, nullptr);
}

// Unlike Find, it does not look whether anything is there: a path to a file that does not exist
// yet is returned as long as it stays within the root.
std::optional<std::filesystem::path> Resources::Resolve(const std::string& resourcePath) const {
    std::string message;
    std::optional<fs::path> path = Check(_root, resourcePath, "", message);
    return path ? path : Failed<fs::path>(message, nullptr);
}

} // namespace engine
