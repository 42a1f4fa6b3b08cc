#pragma once
// The table of level talks (LevelTalk.h): OnPlayLevel makes current, through PlayTalk, every talk that
// starts at that level and is not done; the main manager keeps it as CurrentTalk. Nothing in the game
// calls OnPlayLevel and nothing reads CurrentTalk: level talks are a finished table that no level uses.
#include <vector>

#include "engine/Object.h"
#include "story/LevelTalk.h"

namespace Conversation {

class StoryManager : public engine::Component {
public:
    static StoryManager* Instance() { return _refrence.Get(); }

    std::vector<LevelTalk> LevelsTalk;

    // index: the played level index; StartInLevel counts from 1. When several match, the last stays current.
    void OnPlayLevel(int index);
    void PlayTalk(int index);

protected:
    void Awake() override { _refrence = this; }

private:
    static engine::Ref<StoryManager> _refrence;
};

} // namespace Conversation
