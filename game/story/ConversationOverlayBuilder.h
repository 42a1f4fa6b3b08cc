#pragma once
// The conversation overlay on the core object: a shade that takes every tap, the right and the left
// dialogue box, and the conversation system that drives them.
#include "engine/Object.h"

namespace Conversation {

class ConversationSystem;

// Under canvas (covering the whole screen); the system goes on owner.
ConversationSystem& BuildConversationOverlay(engine::GameObject& owner, engine::GameObject& canvas);

} // namespace Conversation
