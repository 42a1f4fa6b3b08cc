#pragma once
// Plays one conversation at a time over whatever scene runs: makes the characters' portraits, feeds
// the lines to the two dialogue boxes as the player taps, and calls back once the last box has closed.
//
//   PlayConversation(data, onEnd)   onEnd(true) when it has finished; onEnd(false) at once, and nothing
//                                   else, while another one plays
//   RunAfterCurrent(action)         action once no conversation plays (at once when none does)
//   OnStartConversationEvent / OnEndConversationEvent
//
//   Idle --PlayConversation--> Showing (Idle at once without lines)
//   Showing --tap on a complete line, same speaker and box--> Showing, the box reused
//   Showing --tap on a complete line, otherwise--> Switching --box closed--> Showing
//   Showing --tap on the complete last line--> Finishing --box closed--> Idle
//
// The overlay root takes every tap while it is shown (a full-screen raycast target), so nothing under
// it is pressed by the tap that moves the conversation on. Settings: content/Settings/Conversation.json.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "story/ConversationData.h"

class FieldReader;

namespace Conversation {

class ConversationAvatar;
class ConversationVision;

class ConversationSystem : public engine::Component {
public:
    static constexpr const char* SettingsPath = "Settings/Conversation";

    static ConversationSystem* Instance() { return _refrence.Get(); }

    // ---- Configured
    engine::Ref<engine::GameObject> OverlayRoot;
    engine::Ref<ConversationVision> RightVision;
    engine::Ref<ConversationVision> LeftVision;
    int PersianTextLineSize = 30;
    int PersianTextLineSizeWithoutAvatar = 40;
    int EnglishTextLineSize = 30;
    int EnglishTextLineSizeWithoutAvatar = 40;

    // ---- Runtime
    bool IsPlaying = false;
    std::shared_ptr<const ConversationData> _currentData;
    std::function<void(bool)> _onEndConversation;
    int _conversationCounter = 0;
    std::vector<engine::Ref<ConversationAvatar>> _currentAvatars;
    engine::Ref<ConversationVision> _currentVision;
    int _lastAvatarUsedIndex = -1;
    engine::Ref<ConversationAvatar> ca;

    engine::Event<const std::vector<std::string>&> OnStartConversationEvent;  // the characters' names
    engine::Event<> OnEndConversationEvent;

    // The four line lengths, the boxes' letter time and font scale; each must be above 0.
    void ReadSettings(const nlohmann::json& settings, FieldReader& reader);

    void PlayConversation(std::shared_ptr<const ConversationData> data, std::function<void(bool)> onEndConversation);
    void RunAfterCurrent(std::function<void()> action);
    void OnClickOnScreen();
    void EndVisionDialogue(ConversationVision* vision);
    void visionReadyForEnd();
    void EndTalk();
    void FinalVisionFinished();

protected:
    void Awake() override { _refrence = this; }
    void Update() override;

private:
    void Advance();
    void _playNewDialogueStaff(ConversationAvatar* speaker);
    ConversationVision* VisionFor(VisionAlign align) const;

    std::vector<std::function<void()>> _afterCurrent;
    static engine::Ref<ConversationSystem> _refrence;
};

} // namespace Conversation
