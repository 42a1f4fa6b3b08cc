/*
 * Plays a named conversation through a throwaway object. PlayTestConversation loads the data and
 * hangs it on a new object, whose Start waits, hands it to the conversation system and then
 * destroys that object.
 */
#include "story/Story_ConversatonTest.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "story/ConversationContent.h"
#include "story/ConversationSystem.h"

namespace Conversation {

void Story_ConversatonTest::Start() {
    Invoke(StartDelay, [this] {
        if (ConversationSystem* system = ConversationSystem::Instance()) system->PlayConversation(testConversation, nullptr);
        GetWorld().Destroy(Owner());
    });
}

std::string PlayTestConversation(engine::World& world, const std::string& name) {
    if (!ConversationSystem::Instance()) return "conversation: the game has no conversation system yet";
    ConversationContent content(world.Resources());
    std::shared_ptr<const ConversationData> data = content.Conversation(name);
    if (!data) return "conversation: " + (content.Problems().empty() ? name : content.Problems().front());
    // These problems are only logged; the conversation plays all the same.
    for (const std::string& problem : content.Check(*data)) engine::Log::Warning(problem);
    // In the persistent scene, so a scene change in the half second does not take it away.
    engine::GameObject& harness = world.Scenes().PersistentScene().CreateObject("ConversationTest");
    // Setting the field after AddComponent is in time, since it is read only once StartDelay has
    // passed.
    harness.AddComponent<Story_ConversatonTest>().testConversation = std::move(data);
    return "";
}

} // namespace Conversation
