#pragma once
// A conversation as authored: its characters (avatar templates, by position) and its lines.
// One file a conversation, content/Story/Conversations/<Name>.json:
//   { "Avatars": ["Story/Avatars/Tornik", ...],
//     "Dialogues": [ { "AvatarIndex": 0, "DialogueID": "...", "AudioClip": "Audio/Voices/...",
//                      "FaceMode": "Smile", "FaceModeAnim": "Smile", "Vision": "Left", ... } ] }
// Every Dialogue field may be left out and then has the default below. ConversationContent reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Conversation {

struct AvatarTemplate;

enum class FaceMode : std::int32_t { Normal = 0, Angry = 1, Sad = 2, Fear = 3, Smile = 4 };
enum class VisionAlign : std::int32_t { Right = 0, Left = 1 };

const char* FaceModeName(FaceMode mode);
const char* VisionAlignName(VisionAlign align);

struct ConversationData {
    struct Dialogue {
        int AvatarIndex = 0;
        bool WithoutAvatar = false;   // selects no speaker: the previous one stays, the colour is TextColor
        std::string DialogueID;       // the line's text in the language tables (the text itself)
        bool IsAudible = true;
        std::string AudioClip;        // resource path of the voice; empty for none
        Conversation::FaceMode FaceMode = Conversation::FaceMode::Normal;  // the author's label; playback uses FaceModeAnim
        std::string FaceModeAnim;     // the portrait animation, matched by SetMode
        VisionAlign Vision = VisionAlign::Right;
        bool isCustomColor = false;
        engine::Color TextColor = engine::Color::White();
        bool IsHiddenFace = false;    // the speaker as a black silhouette
    };

    std::string Name;  // the file's name, for logs and the `conversation` command
    std::vector<std::shared_ptr<const AvatarTemplate>> Avatars;
    std::vector<Dialogue> Dialogues;
};

} // namespace Conversation
