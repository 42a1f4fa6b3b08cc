/*
 * Builds the table of rooms from JSON and answers questions about a played level from it. FromJson
 * works down from room to level to mode, carrying on past a bad entry so that one pass gathers the
 * problems. At play time GetRoomStoryID turns a level index into a room, and the lookups go on
 * from there to a conversation, video, mock clip or avatar. PlayCon also holds the game still
 * around a conversation and passes on the caller's callback.
 */
#include "story/StoryMode.h"

#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/GamePlayManager.h"
#include "story/ConversationContent.h"
#include "story/ConversationSystem.h"
#include "text/JsonFields.h"

using nlohmann::json;
using JsonFields::Path;

namespace Conversation {

engine::Ref<StoryMode> StoryMode::_refrence;

namespace {

constexpr int RoomSize = LevelsDatabase::RoomSize;

// Comparing the problem count before and after the read tells whether it failed. That failure is
// already reported, so returning early keeps the name check from adding a second message for the
// same field. On false, out is left as it was.
bool ReadMode(const json& object, const std::string& path, FieldReader& reader, ConversationMode& out) {
    std::string name;
    const std::size_t before = reader.Problems().size();
    reader.Read(object, path, "_Mode", name);
    if (reader.Problems().size() != before) return false;
    for (ConversationMode mode : {ConversationMode::Start, ConversationMode::End, ConversationMode::Wrong}) {
        if (name == ConversationModeName(mode)) {
            out = mode;
            return true;
        }
    }
    reader.AddProblem(Path(path, "_Mode") + ": unknown value \"" + name + "\" (Start, End, Wrong)");
    return false;
}

RoomStoryData::Level LevelFromJson(const json& value, const std::string& path, FieldReader& reader, ConversationContent& content) {
    RoomStoryData::Level level;
    if (!reader.ExpectObject(value, path)) return level;
    reader.Read(value, path, "Name", level.Name);
    reader.Read(value, path, "LevelNumber", level.LevelNumber);
    const json& modes = reader.Array(value, path, "Modes");
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const std::string modePath = Path(path, "Modes", i);
        RoomStoryData::Mode mode;
        // A mode that fails to read is still added with its defaults, so entries keep their
        // positions. A bad _Mode leaves Start in place, so after a problem the value cannot be
        // told from a real Start.
        if (reader.ExpectObject(modes[i], modePath)) {
            reader.Read(modes[i], modePath, "Name", mode.Name);
            ReadMode(modes[i], modePath, reader, mode._Mode);
            mode.Data = content.NamedBy(modes[i], modePath, "Data", reader);
        }
        level.Modes.push_back(std::move(mode));
    }
    return level;
}

RoomStoryData RoomFromJson(const json& value, const std::string& path, FieldReader& reader, ConversationContent& content) {
    RoomStoryData room;
    if (!reader.ExpectObject(value, path)) return room;
    reader.Read(value, path, "Name", room.Name);
    reader.Read(value, path, "RoomType", room.RoomType);
    std::string avatar;
    const std::size_t before = reader.Problems().size();
    reader.Read(value, path, "RoomAvatar", avatar);
    // An empty name means no character and is not a problem. The count test keeps a field that
    // failed to read from being looked up as well.
    if (reader.Problems().size() == before && !avatar.empty()) {
        room.RoomAvatar = content.Avatar(avatar);
        if (!room.RoomAvatar) reader.AddProblem(Path(path, "RoomAvatar") + ": the avatar \"" + avatar + "\" cannot be read");
    }
    reader.Read(value, path, "StartClip", room.StartClip);
    const json& levels = reader.Array(value, path, "Levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        room.Levels.push_back(LevelFromJson(levels[i], Path(path, "Levels", i), reader, content));
    }
    reader.Read(value, path, "Mocks", room.Mocks);
    return room;
}

} // namespace

const char* ConversationModeName(ConversationMode mode) {
    switch (mode) {
    case ConversationMode::Start: return "Start";
    case ConversationMode::End: return "End";
    case ConversationMode::Wrong: return "Wrong";
    }
    return "";
}

const RoomStoryData::Mode* RoomStoryData::Level::GetMode(ConversationMode mode) const {
    for (const Mode& entry : Modes)
        if (entry._Mode == mode) return &entry;
    return nullptr;
}

const RoomStoryData::Level* RoomStoryData::GetLevel(int number) const {
    for (const Level& level : Levels)
        if (level.LevelNumber == number) return &level;
    return nullptr;
}

// Needs at least one clip, since Mocks is indexed without a test; GetGuestMock checks first. The
// cursor moves before the clip is returned: with three clips and a draw of 2, the step to 3 wraps
// to 0, and later calls give 1, 2 and 0 again.
const std::string& RoomStoryData::GetMock() {
    const int count = static_cast<int>(Mocks.size());
    if (CurrentMock == -1) CurrentMock = engine::World::Current().Random().Range(0, count);
    ++CurrentMock;
    if (CurrentMock > count - 1) CurrentMock = 0;
    return Mocks[CurrentMock];
}

std::vector<RoomStoryData> StoryMode::FromJson(const json& document, FieldReader& reader, ConversationContent& content) {
    std::vector<RoomStoryData> rooms;
    if (!reader.ExpectObject(document, "")) return rooms;
    const json& entries = reader.Array(document, "", "RoomStories");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A room that cannot be read still takes its place, otherwise the later rooms would shift
        // onto the wrong levels.
        rooms.push_back(RoomFromJson(entries[i], Path("", "RoomStories", i), reader, content));
    }
    return rooms;
}

// With 24 levels a room, index 30 fails room 0 (0 to 23) and matches room 1 (24 to 47). A negative
// index matches none.
int StoryMode::GetRoomStoryID(int levelIndex) const {
    for (int r = 0; r < static_cast<int>(RoomStories.size()); ++r) {
        if (levelIndex >= RoomSize * r && levelIndex <= RoomSize * r + RoomSize - 1) return r;
    }
    return -1;
}

const ConversationData* StoryMode::FindConversation(int levelIndex, ConversationMode mode) const {
    const int room = GetRoomStoryID(levelIndex);
    if (room == -1) return nullptr;
    // LevelNumber counts inside the room, so the levels of earlier rooms come off first: index 30
    // in room 1 looks for level 6.
    const RoomStoryData::Level* level = RoomStories[room].GetLevel(levelIndex - RoomSize * room);
    if (!level) return nullptr;
    const RoomStoryData::Mode* entry = level->GetMode(mode);
    return entry ? entry->Data.get() : nullptr;
}

void StoryMode::PlayCon(int levelIndex, ConversationMode mode, std::function<void()> onEnd) const {
    const int room = GetRoomStoryID(levelIndex);
    const RoomStoryData::Level* level = room == -1 ? nullptr : RoomStories[room].GetLevel(levelIndex - RoomSize * room);
    const RoomStoryData::Mode* entry = level ? level->GetMode(mode) : nullptr;
    ConversationSystem* system = ConversationSystem::Instance();
    // With nothing to play, the callback runs before PlayCon returns, so a caller waiting on it
    // can go on.
    if (!entry || !entry->Data || !system) {
        if (onEnd) onEnd();
        return;
    }
    // Refused while another plays: that one froze the game and will unfreeze it; this caller waits.
    if (system->IsPlaying) {
        system->RunAfterCurrent(std::move(onEnd));
        return;
    }
    engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (gameplay) gameplay->OnPlayConversation();
    // The game is released before onEnd runs, so the caller's next step finds it unfrozen.
    // gameplay is tested again inside because the manager may be gone by the time the conversation
    // ends. The bool is ignored: onEnd runs whatever its value.
    system->PlayConversation(entry->Data, [gameplay, onEnd = std::move(onEnd)](bool) {
        if (gameplay) gameplay->OnEndConversation();
        if (onEnd) onEnd();
    });
}

std::string StoryMode::GetVideoFromLevel(int levelIndex) const {
    const int room = GetRoomStoryID(levelIndex);
    if (room == -1 || levelIndex != RoomSize * room) return "";
    return RoomStories[room].StartClip;
}

bool StoryMode::IsThereGuestMock(int levelIndex) const {
    const int room = GetRoomStoryID(levelIndex);
    return room != -1 && !RoomStories[room].Mocks.empty();
}

// Not const, because a call that finds a clip moves the room's cursor on; IsThereGuestMock asks
// without moving it.
std::string StoryMode::GetGuestMock(int levelIndex) {
    const int room = GetRoomStoryID(levelIndex);
    if (room == -1 || RoomStories[room].Mocks.empty()) return "";
    return RoomStories[room].GetMock();
}

const AvatarTemplate* StoryMode::GetAvatar(int levelIndex) const {
    const int room = GetRoomStoryID(levelIndex);
    return room == -1 ? nullptr : RoomStories[room].RoomAvatar.get();
}

} // namespace Conversation
