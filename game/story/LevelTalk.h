#pragma once
// Level talks: sequences of voice clips for the television, grouped by the level at which they start
// and by moment, each remembered as done once played. The gameplay manager plays them; nothing in the
// game makes one current (StoryManager), so its requests call back at once.
#include <cstdint>
#include <string>
#include <vector>

#include "story/TvSystem.h"

namespace Conversation {

enum class TalkType : std::int32_t { Start, Correct, Wrong, End };

struct Talk {
    std::string Name;  // part of the saved key
    std::vector<std::string> Clip;  // resource paths of the voice clips, played in order
    std::vector<int> ClipBarfak;  // indices into Clip that show the interference
    std::vector<TvSystem::Character> CostumeCharacter;  // per clip; may be shorter than Clip
    TvSystem::Character Character = TvSystem::Character::None;
    TalkType Type = TalkType::Start;
    bool ZoomView = false;
    bool DeactiveHint = false;

    // Saved as "-Talk" + Name + "-IsDone".
    bool IsDone() const;
    void SetIsDone(bool value) const;
};

struct LevelTalk {
    std::string Name;  // part of the saved key
    int StartInLevel = 0;  // one-based level number at which it becomes current
    std::vector<Talk> Talks;

    // Saved as "-LevelTalk" + Name + "-IsDone".
    bool IsDone() const;
    void SetIsDone(bool value) const;
};

} // namespace Conversation
