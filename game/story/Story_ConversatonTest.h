#pragma once
// The tester's conversation harness: shortly after it starts, it plays its conversation (no end
// callback). PlayTestConversation puts one in the running game for the script line and console
// command `conversation NAME`.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "story/ConversationData.h"

namespace engine {
class World;
}

namespace Conversation {

class Story_ConversatonTest : public engine::Component {
public:
    static constexpr float StartDelay = 0.5f;

    std::shared_ptr<const ConversationData> testConversation;

protected:
    void Start() override;
};

// Reads content/Story/Conversations/<name>.json and plays it half a second later; "" when it is on its
// way, else why not (an unknown or broken conversation, no conversation system).
std::string PlayTestConversation(engine::World& world, const std::string& name);

} // namespace Conversation
