#pragma once
// Reads conversations and characters by name, each file once:
//   Conversation("R1L01-Start")  content/Story/Conversations/R1L01-Start.json (ConversationData.h)
//   Avatar("Tornik")             content/Story/Avatars/Tornik.json (AvatarTemplate.h)
// A missing or malformed file gives null, and Problems() a line naming the file and the field.
// Check finds what reads well but would play wrong; `otagh-author check` reports it, the game logs it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "story/AvatarTemplate.h"
#include "story/ConversationData.h"

class FieldReader;
namespace engine {
class Resources;
}

namespace Conversation {

// The story file <folder><name>.json; when it cannot be read, nothing, and a line
// "<folder><name>.json: why" added to problems.
std::optional<nlohmann::json> LoadStoryFile(const engine::Resources& resources, const std::string& folder,
                                            const std::string& name, std::vector<std::string>& problems);

class ConversationContent {
public:
    static constexpr const char* ConversationsFolder = "Story/Conversations/";
    static constexpr const char* AvatarsFolder = "Story/Avatars/";

    explicit ConversationContent(const engine::Resources& resources) : _resources(resources) {}

    std::shared_ptr<const ConversationData> Conversation(const std::string& name);
    // The conversation a field names ("Data": "R1L01-Start"); null, and a problem on reader naming
    // path.key, when the field is not a string or the conversation cannot be read.
    std::shared_ptr<const ConversationData> NamedBy(const nlohmann::json& object, const std::string& path, const char* key,
                                                    FieldReader& reader);
    std::shared_ptr<const AvatarTemplate> Avatar(const std::string& name);
    const std::vector<std::string>& Problems() const { return _problems; }

    // Lines "Story/Conversations/<Name>.json: Dialogues[2].AvatarIndex: ...": a speaker outside Avatars,
    // a voiced line without text or whose clip is missing, a face its speaker does not have.
    std::vector<std::string> Check(const ConversationData& data) const;
    // Lines "Story/Avatars/<Name>.json: Skeleton.Animations.Idle: no sprite ...": a layer of a frame, or
    // of an open mouth, that no sprite file draws.
    std::vector<std::string> CheckAvatar(const AvatarTemplate& avatar) const;

private:
    const engine::Resources& _resources;
    std::map<std::string, std::shared_ptr<const ConversationData>> _conversations;  // null: could not be read
    std::map<std::string, std::shared_ptr<const AvatarTemplate>> _avatars;
    std::vector<std::string> _problems;
};

} // namespace Conversation
