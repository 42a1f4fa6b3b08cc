/*
 * Puts the conversation overlay on a core object in a test world and plays conversations there by
 * frames and taps. Construction makes the core with its language and canvas, builds the overlay on
 * that canvas and runs one frame. Tests make lines with Line and gather them with Conversation;
 * TapToTheEnd then alternates SecondsUntil, which waits for a line, with Tap.
 */
#include "StoryWorld.h"

#include <cmath>

#include "engine/Ui.h"
#include "story/ConversationOverlayBuilder.h"
#include "story/ConversationVision.h"
#include "text/components/LanguageHandler.h"
#include "text/components/PersianLang.h"
#include "ui/CanvasOrder.h"

namespace {

engine::GameObject& MakeCore(engine::World& world) {
    engine::GameObject& core = world.CreateObject("Core");
    // Latin test lines read as they are stored.
    core.AddComponent<LanguageHandler>().CurrentLanguage = LanguageHandler::Language::English;
    core.AddComponent<PersianLang>();
    core.CreateChild("Canvas").AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Core;
    return core;
}

} // namespace

// Members are built in the order the header declares them, and the overlay builder needs the
// finished core and its canvas, so Core must stay declared before System.
StoryWorld::StoryWorld()
    : Core(MakeCore(world)),
      System(Conversation::BuildConversationOverlay(Core, *Core.Find("Canvas"))),
      Content(world.Resources()) {
    Frames(1);
}

const engine::AudioClip* StoryWorld::Voice(float seconds) {
    // Voice(0.5f) makes 11025 samples. The clip's name comes from the length alone, so equal
    // lengths give equal names.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.8f * std::sin(static_cast<float>(i) * 2 * 3.14159f * 440 / 22050);
    return audio.CreateClip("tone" + std::to_string(seconds), samples, 1, 22050);
}

Conversation::ConversationData::Dialogue StoryWorld::Line(int avatar, Conversation::VisionAlign vision, std::string text, std::string clip) {
    Conversation::ConversationData::Dialogue line;
    line.AvatarIndex = avatar;
    line.Vision = vision;
    line.DialogueID = std::move(text);
    line.AudioClip = clip == "voice" ? VoicePath : clip;
    return line;
}

std::shared_ptr<Conversation::ConversationData> StoryWorld::Conversation(std::vector<Conversation::ConversationData::Dialogue> lines,
                                                                         std::vector<std::string> avatars) {
    auto data = std::make_shared<Conversation::ConversationData>();
    data->Name = "Test";
    for (const std::string& name : avatars) data->Avatars.push_back(Content.Avatar(name));
    data->Dialogues = std::move(lines);
    return data;
}

void StoryWorld::Tap() {
    const engine::Vec2 middle = display.ScreenSize() * 0.5f;
    input.PushMouseButton(0, true, middle);
    Frames(1);
    input.PushMouseButton(0, false, middle);
    Frames(1);
}

void StoryWorld::SecondsUntil(const std::function<bool()>& done, float seconds) {
    // Sixty frames count as a second, so 2 allows at most 120. done is asked before each frame,
    // and one that already holds runs none.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
}

void StoryWorld::TapToTheEnd() {
    for (int i = 0; i < 30 && System.IsPlaying; ++i) {
        // While there is no box the wait goes on; after 120 frames the tap comes anyway.
        SecondsUntil([this] {
            const Conversation::ConversationVision* box = System._currentVision.Get();
            return !System.IsPlaying || (box && (box->isTyping || box->messageShowEnd));
        }, 2);
        // A tap after the end would reach whatever lies under the overlay.
        if (!System.IsPlaying) break;
        Tap();
    }
}
