#include "story/StoryManager.h"

#include "core/MainManager.h"

namespace Conversation {

engine::Ref<StoryManager> StoryManager::_refrence;

void StoryManager::OnPlayLevel(int index) {
    for (std::size_t i = 0; i < LevelsTalk.size(); ++i) {
        if (LevelsTalk[i].StartInLevel == index + 1 && !LevelsTalk[i].IsDone()) PlayTalk(static_cast<int>(i));
    }
}

void StoryManager::PlayTalk(int index) {
    if (index < 0 || index >= static_cast<int>(LevelsTalk.size())) return;
    if (MainManager* main = MainManager::Instance()) main->CurrentTalk = &LevelsTalk[index];
}

} // namespace Conversation
