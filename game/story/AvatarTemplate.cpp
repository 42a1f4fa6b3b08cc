/*
 * Matches a requested face name against a list of faces by reducing both to one trimmed,
 * lower-case form.
 */
#include "story/AvatarTemplate.h"

#include <algorithm>
#include <cctype>

namespace Conversation {

namespace {

std::string Normalized(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::string trimmed = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(), [](unsigned char c) { return std::tolower(c); });
    return trimmed;
}

} // namespace

const FaceClass* FindFace(const std::vector<FaceClass>& faces, const std::string& name) {
    const std::string wanted = Normalized(name);
    const FaceClass* found = nullptr;
    for (const FaceClass& face : faces) {
        const std::string own = Normalized(face.AnimName);
        // The loop runs on after a match, so a later duplicate wins; the empty test keeps a blank
        // request from matching a nameless face.
        if (!own.empty() && own == wanted) found = &face;
    }
    return found;
}

} // namespace Conversation
