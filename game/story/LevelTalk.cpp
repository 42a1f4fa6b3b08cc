/*
 * Keeps the done flags of talks and level talks in the user data, keyed by Name: unsaved ones read
 * as false, equal names share one.
 */
#include "story/LevelTalk.h"

#include "core/UserData.h"

namespace Conversation {

bool Talk::IsDone() const { return UserData::GetBool("Talk" + Name + "-IsDone", false); }

void Talk::SetIsDone(bool value) const { UserData::SetBool("Talk" + Name + "-IsDone", value); }

bool LevelTalk::IsDone() const { return UserData::GetBool("LevelTalk" + Name + "-IsDone", false); }

void LevelTalk::SetIsDone(bool value) const { UserData::SetBool("LevelTalk" + Name + "-IsDone", value); }

} // namespace Conversation
