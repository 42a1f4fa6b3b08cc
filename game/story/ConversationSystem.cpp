/*
 * Runs a conversation as a chain of calls between the system and its two boxes. PlayConversation
 * resets the boxes, makes the portraits and calls Advance, which opens the first line directly. A
 * tap goes to the current box, which calls visionReadyForEnd when its line is done; that raises
 * the counter, and Advance has the box reused or closed. Either way the box reports through
 * EndVisionDialogue, which shows the line the counter names. When the lines run out, EndTalk
 * closes the box and FinalVisionFinished clears the state, calls back and releases the waiting
 * actions.
 */
#include "story/ConversationSystem.h"

#include <utility>

#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "story/AvatarTemplate.h"
#include "story/ConversationAvatar.h"
#include "story/ConversationVision.h"
#include "text/components/LanguageHandler.h"

namespace Conversation {

engine::Ref<ConversationSystem> ConversationSystem::_refrence;

namespace {

// While a finger is down the mouse is not asked, and only the first touch counts, when it lands:
// holding it or adding a second finger does not move the conversation on.
bool PointerWentDown(engine::World& world) {
    engine::Input* input = world.FindModule<engine::Input>();
    if (!input) return false;
    if (input->TouchCount() > 0) return input->GetTouch(0).Phase == engine::TouchPhase::Began;
    return input->GetMouseButtonDown(0);
}

// Without a language handler the text counts as Persian, the same fallback
// ConversationVision::Active uses.
bool IsPersian() {
    const LanguageHandler* handler = LanguageHandler::Instance();
    return !handler || handler->CurrentLanguage == LanguageHandler::Language::Persian;
}

} // namespace

void ConversationSystem::ReadSettings(const nlohmann::json& settings, FieldReader& reader) {
    if (!reader.ExpectObject(settings, "")) return;
    // Reads into a copy, so the current value stays when the new one is misread or not above 0.
    // Comparing the problem counts keeps a failed read from being reported a second time as a
    // range error.
    auto positive = [&](const char* key, auto& out) {
        auto value = out;
        const std::size_t before = reader.Problems().size();
        reader.Read(settings, "", key, value);
        if (reader.Problems().size() != before) return;
        if (value <= 0) reader.AddProblem(std::string(key) + ": must be above 0");
        else out = value;
    };
    positive("PersianTextLineSize", PersianTextLineSize);
    positive("PersianTextLineSizeWithoutAvatar", PersianTextLineSizeWithoutAvatar);
    positive("EnglishTextLineSize", EnglishTextLineSize);
    positive("EnglishTextLineSizeWithoutAvatar", EnglishTextLineSizeWithoutAvatar);
    // These start from fixed values, not from the boxes' own, so a rejected value puts both boxes
    // back to 0.04 or 1.
    float letterTime = 0.04f, fontScale = 1;
    positive("EachLetterTypeTime", letterTime);
    positive("FontScale", fontScale);
    for (ConversationVision* vision : {RightVision.Get(), LeftVision.Get()}) {
        if (!vision) continue;
        vision->EachLetterTypeTime = letterTime;
        vision->FontScale = fontScale;
    }
}

void ConversationSystem::PlayConversation(std::shared_ptr<const ConversationData> data,
                                          std::function<void(bool)> onEndConversation) {
    if (IsPlaying) {
        if (onEndConversation) onEndConversation(false);
        return;
    }
    // Set before the event is raised: a listener that calls PlayConversation from it is refused
    // instead of starting a second one inside this call.
    IsPlaying = true;
    if (!OnStartConversationEvent.IsEmpty()) {
        std::vector<std::string> names;
        if (data)
            for (const auto& avatar : data->Avatars) names.push_back(avatar ? avatar->CharacterName : "");
        OnStartConversationEvent.Raise(names);
    }
    if (MainManager* main = MainManager::Instance()) main->OnConversationStart();

    if (OverlayRoot) OverlayRoot->SetActive(true);
    for (ConversationVision* vision : {RightVision.Get(), LeftVision.Get()})
        if (vision) vision->Deactive();
    // With no current box Advance opens the first line at once, so the speaker index left from the
    // last conversation is not compared.
    _currentVision = nullptr;
    _conversationCounter = 0;
    // The speaker of the last conversation was one of its copies, which are gone.
    ca = nullptr;
    _currentData = std::move(data);
    _onEndConversation = std::move(onEndConversation);
    // Plays and testers tell from the log which conversation a level's moment reached.
    if (_currentData) engine::Log::Info("Conversation " + _currentData->Name + " starts");

    _currentAvatars.clear();
    if (_currentData && OverlayRoot) {
        for (const auto& avatar : _currentData->Avatars) {
            // A missing template still takes a place, as AvatarIndex counts positions in this
            // list.
            _currentAvatars.emplace_back(avatar ? &ConversationAvatar::Create(*OverlayRoot, *avatar) : nullptr);
        }
    }
    Advance();
}

void ConversationSystem::RunAfterCurrent(std::function<void()> action) {
    if (!action) return;
    if (IsPlaying) _afterCurrent.push_back(std::move(action));
    else action();
}

void ConversationSystem::Advance() {
    if (!_currentData || _conversationCounter >= static_cast<int>(_currentData->Dialogues.size())) {
        EndTalk();
        return;
    }
    const ConversationData::Dialogue& d = _currentData->Dialogues[_conversationCounter];
    if (!d.WithoutAvatar) {
        const bool known = d.AvatarIndex >= 0 && d.AvatarIndex < static_cast<int>(_currentAvatars.size());
        if (!known) {
            engine::Log::Error("Conversation \"" + _currentData->Name + "\", line " + std::to_string(_conversationCounter) +
                               ": AvatarIndex " + std::to_string(d.AvatarIndex) + " names no avatar; shown without a portrait");
        }
        ca = known ? _currentAvatars[d.AvatarIndex] : nullptr;
    }
    ConversationVision* current = _currentVision.Get();
    if (!current) {
        _playNewDialogueStaff(ca.Get());
        return;
    }
    // The counter already names the new line, while _lastAvatarUsedIndex belongs to the one on
    // screen. If both have avatar 0 on the right, the box stays open; with avatar 1 or the left
    // side it closes first, and the new line waits for EndVisionDialogue.
    if (_lastAvatarUsedIndex == d.AvatarIndex && current == VisionFor(d.Vision)) {
        current->GoForEnd(false, false);
    } else {
        current->GoForEnd(true, false);
    }
}

void ConversationSystem::_playNewDialogueStaff(ConversationAvatar* speaker) {
    const ConversationData::Dialogue& d = _currentData->Dialogues[_conversationCounter];
    _lastAvatarUsedIndex = d.AvatarIndex;
    const engine::Color color = d.WithoutAvatar || d.isCustomColor || !speaker ? d.TextColor : speaker->TextColor;
    const LanguageHandler* handler = LanguageHandler::Instance();
    const TranslatedText text = handler ? handler->GetTranslatedText(d.DialogueID) : TranslatedText{d.DialogueID, true, true};
    const bool persian = IsPersian();
    const int lineLength = persian ? PersianTextLineSize : EnglishTextLineSize;
    const int lineLengthWithoutAvatar = persian ? PersianTextLineSizeWithoutAvatar : EnglishTextLineSizeWithoutAvatar;
    // The mouth reads the voice's envelope once it sounds: this line's is made during the box's opening,
    // the next one's while this one is read.
    auto voice = [](const ConversationData::Dialogue& line) -> const engine::AudioClip* {
        engine::Audio* audio = engine::Audio::Current();
        const engine::AudioClip* clip = audio && line.IsAudible && !line.AudioClip.empty() ? audio->LoadClip(line.AudioClip) : nullptr;
        if (clip) clip->PrepareEnvelope();
        return clip;
    };
    const engine::AudioClip* clip = voice(d);
    if (_conversationCounter + 1 < static_cast<int>(_currentData->Dialogues.size()))
        voice(_currentData->Dialogues[_conversationCounter + 1]);
    ConversationVision* vision = VisionFor(d.Vision);
    _currentVision = vision;
    if (vision) vision->Active(speaker, clip, text, d.FaceModeAnim, color, lineLength, lineLengthWithoutAvatar, d.IsHiddenFace);
}

ConversationVision* ConversationSystem::VisionFor(VisionAlign align) const {
    return align == VisionAlign::Left ? LeftVision.Get() : RightVision.Get();
}

void ConversationSystem::Update() {
    if (IsPlaying && PointerWentDown(GetWorld())) OnClickOnScreen();
}

void ConversationSystem::OnClickOnScreen() {
    if (ConversationVision* vision = _currentVision.Get()) vision->PlayerTouched();
}

// Called by GoForEnd at once, or by OnEndAniamtion after closing. Past the last line, EndTalk
// finds the box already closed, so its Hide does nothing and the box itself calls
// FinalVisionFinished next.
void ConversationSystem::EndVisionDialogue(ConversationVision*) {
    if (!IsPlaying) return;
    if (_currentData && _conversationCounter < static_cast<int>(_currentData->Dialogues.size())) {
        _playNewDialogueStaff(ca.Get());
    } else {
        EndTalk();
    }
}

void ConversationSystem::visionReadyForEnd() {
    if (!IsPlaying) return;
    ++_conversationCounter;
    Advance();
}

// Without a current box, as for a conversation with no lines, no closing box will report back, so
// the end is run here. Otherwise FullEnd makes the box call FinalVisionFinished once it has
// closed.
void ConversationSystem::EndTalk() {
    ConversationVision* current = _currentVision.Get();
    if (!current) {
        FinalVisionFinished();
        return;
    }
    current->FullEnd = true;
    current->Hide();
}

void ConversationSystem::FinalVisionFinished() {
    if (!IsPlaying) return;
    for (const auto& copy : _currentAvatars)
        if (ConversationAvatar* avatar = copy.Get()) avatar->Destroy();
    _currentAvatars.clear();
    if (OverlayRoot) OverlayRoot->SetActive(false);
    // Cleared before anyone is told, so the callback may start the next conversation.
    auto onEnd = std::exchange(_onEndConversation, nullptr);
    _currentData = nullptr;
    IsPlaying = false;
    if (onEnd) onEnd(true);
    OnEndConversationEvent.Raise();
    if (MainManager* main = MainManager::Instance()) main->OnConversationEnd();
    // Conversations that waited for this one; one of them may start another, which they then wait for.
    auto waiting = std::exchange(_afterCurrent, {});
    // If A, B and C wait and A starts a conversation, the loop stops at i = 1 and B and C go back
    // into _afterCurrent, behind anything queued meanwhile. If onEnd has already started one, all
    // three go back without running.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (IsPlaying) {
            _afterCurrent.insert(_afterCurrent.end(), waiting.begin() + static_cast<std::ptrdiff_t>(i), waiting.end());
            break;
        }
        waiting[i]();
    }
}

} // namespace Conversation
