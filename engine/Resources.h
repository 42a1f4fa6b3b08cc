#pragma once
// Authored data by resource path, relative to the content root ("DataBases/Levels" -> <root>/DataBases/Levels.json).
//   Resources(root)     the content root (see OTAGH_DEFAULT_CONTENT_DIR); it need not exist yet
//   LoadJson(path)      parse <root>/<path>.json
//   Find(path, exts)    the file with the first extension that exists, e.g. {".svg", ".png"} or {".ogg", ".wav"}
//   Resolve(path)       the file for a path given with its extension; the file need not exist
//   ParseJson(text)     the JSON parser with line and column in its errors, shared with the authoring tool
// A path is refused (nullopt and a logged error) when it is empty, absolute, has a ".." segment or
// leads out of the root through a symlink. Every failure is one logged line, also handed back through
// `error` where a call takes it.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);
    const std::filesystem::path& Root() const;

    // Malformed JSON is reported with the file, line and column (columns count characters, not bytes).
    std::optional<nlohmann::json> LoadJson(const std::string& resourcePath, std::string* error = nullptr) const;
    std::optional<std::filesystem::path> Find(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions) const;
    std::optional<std::filesystem::path> Resolve(const std::string& resourcePath) const;

private:
    std::filesystem::path _root;
};

// Parses text; on failure nullopt, and *error (when given) reads
// "<sourceName>: malformed JSON at line L, column C: <reason>". Logs nothing: the caller decides.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName, std::string* error);

} // namespace engine
