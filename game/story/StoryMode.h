#pragma once
// The story table: per room, its character, the video before its first level, the conversations of
// its levels by moment, and the guest-mock clips of its television. Read from "Story/StoryMode"
// (content/Story/StoryMode.json). Its room count is the length of the regular game (24 levels a room).
//
//   StoryMode::Instance()      the table on the core object; null before boot
//   FromJson                   the content shape, every problem reported through the reader
//   GetRoomStoryID             level index -> room position in RoomStories, -1 outside
//   PlayCon                    the conversation of a level and moment, then the callback
//   GetVideoFromLevel, IsThereGuestMock, GetGuestMock, GetAvatar
//
// Clips are resource paths; an empty path means none. Conversations and avatars are named by their
// files (ConversationContent): "Data": "R1L01-Start", "RoomAvatar": "Tornik" (empty for none).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RoomType.h"
#include "engine/Object.h"
#include "story/AvatarTemplate.h"
#include "story/ConversationData.h"

class FieldReader;

namespace Conversation {

class ConversationContent;

enum class ConversationMode : std::int32_t { Start, End, Wrong };

const char* ConversationModeName(ConversationMode mode);

struct RoomStoryData {
    // A conversation and the moment it plays at.
    struct Mode {
        std::string Name;
        ConversationMode _Mode = ConversationMode::Start;
        std::shared_ptr<const ConversationData> Data;
    };
    // A level of the room that has conversations.
    struct Level {
        std::string Name;
        int LevelNumber = 0;  // position inside the room, 0 to 23
        std::vector<Mode> Modes;

        // The first mode of that moment, or null.
        const Mode* GetMode(ConversationMode mode) const;
    };

    std::string Name;
    ::RoomType RoomType = ::RoomType::Room1;  // a label only: rooms are matched by position
    std::shared_ptr<const AvatarTemplate> RoomAvatar;  // null: none
    std::string StartClip;  // video before the room's first level
    std::vector<Level> Levels;
    std::vector<std::string> Mocks;  // audio clips
    int CurrentMock = -1;  // rotation cursor over Mocks, in memory only; -1 until the first GetMock

    // The first level entry with that number, or null.
    const Level* GetLevel(int number) const;
    // The next clip of the rotation, which starts after a random clip. Only for rooms with clips.
    const std::string& GetMock();
};

class StoryMode : public engine::Component {
public:
    static constexpr const char* ResourcePath = "Story/StoryMode";

    static StoryMode* Instance() { return _refrence.Get(); }

    std::vector<RoomStoryData> RoomStories;

    // Reads the content shape, with the conversations and avatars it names; the result is only usable
    // when reader.Ok() and content has no problems.
    static std::vector<RoomStoryData> FromJson(const nlohmann::json& document, FieldReader& reader, ConversationContent& content);

    int GetRoomStoryID(int levelIndex) const;
    // The conversation authored for that level and moment, or null.
    const ConversationData* FindConversation(int levelIndex, ConversationMode mode) const;
    // Plays that conversation, if any, with the game frozen, then calls onEnd (which may be empty) once.
    // While another conversation plays, onEnd waits for it and nothing is frozen or played.
    void PlayCon(int levelIndex, ConversationMode mode, std::function<void()> onEnd) const;
    // The room's start video for the first level of a room; empty otherwise.
    std::string GetVideoFromLevel(int levelIndex) const;
    bool IsThereGuestMock(int levelIndex) const;
    // The next clip of the level's room; empty when there is no such room.
    std::string GetGuestMock(int levelIndex);
    // The room's character, or null outside the table.
    const AvatarTemplate* GetAvatar(int levelIndex) const;

protected:
    void Awake() override { _refrence = this; }

private:
    static engine::Ref<StoryMode> _refrence;
};

} // namespace Conversation
