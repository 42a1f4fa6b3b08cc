/*
 * Loads the authored rooms from JSON, builds the playable list from them and answers which level
 * comes next. Instance parses and checks the resource on first use and keeps the result;
 * LoadLevels must then run before the methods that work on Levels, which is empty until then.
 * Levels holds copies of the rooms' entries, so the authoring methods, which edit RoomsLevels and
 * EydRoom, show up in it only after another LoadLevels. Whether a level is done is not kept here
 * but asked from each LevelClass, which reads the saved store.
 */
#include "core/LevelsDatabase.h"

#include <algorithm>
#include <memory>

#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "story/StoryMode.h"
#include "text/JsonFields.h"

using nlohmann::json;
using nlohmann::ordered_json;
using JsonFields::Path;

namespace {

// Set only after a document was read without problems, so a half-read database is not handed out.
std::unique_ptr<LevelsDatabase> LoadedDatabase;
std::string LastLoadError;

// After a problem the level comes back with defaults in the fields that failed. The caller has to
// check the reader, not the returned value.
LevelClass LevelFromJson(const json& value, const std::string& path, FieldReader& reader) {
    LevelClass level;
    if (!reader.ExpectObject(value, path)) return level;
    reader.Read(value, path, "Name", level.Name);
    reader.Read(value, path, "NotAvailble", level.NotAvailble);
    reader.Read(value, path, "SceneName", level.SceneName);
    reader.Read(value, path, "Word", level.Word);
    reader.Read(value, path, "WordLetters", level.WordLetters);
    reader.Read(value, path, "OtherLetters", level.OtherLetters);
    reader.Read(value, path, "Hint1", level.Hint1);
    reader.Read(value, path, "Hint2", level.Hint2);
    return level;
}

RoomLevels RoomFromJson(const json& value, const std::string& path, FieldReader& reader) {
    RoomLevels room;
    if (!reader.ExpectObject(value, path)) return room;
    reader.Read(value, path, "RoomIndex", room.RoomIndex);
    reader.Read(value, path, "MyRoomType", room.MyRoomType);
    const json& levels = reader.Array(value, path, "Levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Added even when the entry is bad; the reader already holds the problem, and going on
        // lets the later entries be checked in the same pass.
        room.Levels.push_back(LevelFromJson(levels[i], Path(path, "Levels", i), reader));
    }
    reader.Read(value, path, "IsAvailble", room.IsAvailble);
    reader.Read(value, path, "FreezeCount", room.FreezeCount);
    return room;
}

// ordered_json keeps the keys in the order they are assigned, where plain json would sort them by
// name. RoomType and OrginalCode are left out because they are worked out at boot.
ordered_json LevelToJson(const LevelClass& level) {
    ordered_json out;
    out["Name"] = level.Name;
    out["NotAvailble"] = level.NotAvailble;
    out["SceneName"] = level.SceneName;
    out["Word"] = level.Word;
    out["WordLetters"] = level.WordLetters;
    out["OtherLetters"] = level.OtherLetters;
    out["Hint1"] = level.Hint1;
    out["Hint2"] = level.Hint2;
    return out;
}

ordered_json RoomToJson(const RoomLevels& room) {
    ordered_json out;
    out["RoomIndex"] = room.RoomIndex;
    out["MyRoomType"] = RoomTypeName(room.MyRoomType);
    out["Levels"] = ordered_json::array();
    for (const LevelClass& level : room.Levels) out["Levels"].push_back(LevelToJson(level));
    out["IsAvailble"] = room.IsAvailble;
    out["FreezeCount"] = room.FreezeCount;
    return out;
}

bool Contains(const std::vector<std::string>& letters, const std::string& letter) {
    return std::find(letters.begin(), letters.end(), letter) != letters.end();
}

} // namespace

// A failure is not remembered as final: with LoadedDatabase still null, the next call reads the
// resource again. The reason stays in LastLoadError until a later load succeeds or Unload clears
// it.
LevelsDatabase* LevelsDatabase::Instance() {
    if (LoadedDatabase) return LoadedDatabase.get();
    std::string error;
    std::optional<json> document = engine::World::Current().Resources().LoadJson(ResourcePath, &error);
    if (!document) {
        LastLoadError = "The level database cannot be loaded: " + error;
        engine::Log::Error(LastLoadError);
        return nullptr;
    }
    FieldReader reader;
    LevelsDatabase database = FromJson(*document, reader);
    if (!reader.Ok()) {
        LastLoadError = "The level database \"" + std::string(ResourcePath) + "\" is not valid: " + reader.Summary();
        engine::Log::Error(LastLoadError);
        return nullptr;
    }
    LastLoadError.clear();
    LoadedDatabase = std::make_unique<LevelsDatabase>(std::move(database));
    return LoadedDatabase.get();
}

const std::string& LevelsDatabase::LoadError() { return LastLoadError; }

// Destroys the database, so pointers obtained from Instance or GetRoom are invalid afterwards.
void LevelsDatabase::Unload() {
    LoadedDatabase.reset();
    LastLoadError.clear();
}

// Goes through the whole document whatever it finds, so the result is fit for use only when the
// reader reports Ok. Only a document that is no object at all ends the pass early.
LevelsDatabase LevelsDatabase::FromJson(const json& document, FieldReader& reader) {
    LevelsDatabase database;
    if (!reader.ExpectObject(document, "")) return database;
    reader.Read(document, "", "IsDebug", database.IsDebug);
    reader.Read(document, "", "LevelDebug", database.LevelDebug);
    reader.Read(document, "", "Alphabets", database.Alphabets);
    reader.Read(document, "", "IsMakeRandom", database.IsMakeRandom);
    const json& rooms = reader.Array(document, "", "RoomsLevels");
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        database.RoomsLevels.push_back(RoomFromJson(rooms[i], Path("", "RoomsLevels", i), reader));
    }
    // EydRoom keeps its defaults when the key is missing or not an object; Object has then
    // recorded the problem.
    if (const json* eyd = reader.Object(document, "", "EydRoom")) database.EydRoom = RoomFromJson(*eyd, "EydRoom", reader);
    const json& scenes = reader.Array(document, "", "Rooms");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string path = Path("", "Rooms", i);
        RoomClass room;
        if (reader.ExpectObject(scenes[i], path)) {
            reader.Read(scenes[i], path, "Name", room.Name);
            reader.Read(scenes[i], path, "SceneName", room.SceneName);
            reader.Read(scenes[i], path, "Type", room.Type);
        }
        database.Rooms.push_back(room);
    }
    return database;
}

// Writes the same keys that FromJson reads. Levels is not written, since LoadLevels derives it
// from the rooms.
ordered_json LevelsDatabase::ToJson() const {
    ordered_json out;
    out["IsDebug"] = IsDebug;
    out["LevelDebug"] = LevelDebug;
    out["Alphabets"] = Alphabets;
    out["IsMakeRandom"] = IsMakeRandom;
    out["RoomsLevels"] = ordered_json::array();
    for (const RoomLevels& room : RoomsLevels) out["RoomsLevels"].push_back(RoomToJson(room));
    out["EydRoom"] = RoomToJson(EydRoom);
    out["Rooms"] = ordered_json::array();
    for (const RoomClass& room : Rooms) {
        ordered_json entry;
        entry["Name"] = room.Name;
        entry["SceneName"] = room.SceneName;
        entry["Type"] = RoomTypeName(room.Type);
        out["Rooms"].push_back(entry);
    }
    return out;
}

void LevelsDatabase::LoadLevels() {
    // Lets a second call rebuild the list instead of adding every level twice.
    Levels.clear();
    for (RoomLevels& room : RoomsLevels) {
        room.MakeRandom(IsMakeRandom);
        // A room gives at most RoomSize positions, and further ones are not asked for. A shorter
        // room is logged and gives what it has, and the boot goes on.
        const int positions = std::min(RoomSize, static_cast<int>(room.Levels.size()));
        if (positions < RoomSize) {
            engine::Log::Error(RoomTypeName(room.MyRoomType) + " has only " + std::to_string(positions) +
                               " levels; a room needs " + std::to_string(RoomSize));
        }
        for (int p = 0; p < positions; ++p) {
            // This is a copy, so the room type set below does not reach the entry in RoomsLevels.
            LevelClass level = room.GetByRandomIndex(p);
            // A skipped level closes the gap: the next one takes its index, so an index in Levels
            // is not simply room times RoomSize plus position.
            if (level.NotAvailble) continue;
            level.RoomType = room.MyRoomType;
            Levels.push_back(std::move(level));
        }
    }
    MakeLevelsName();
    for (std::size_t i = 0; i < EydRoom.Levels.size(); ++i) {
        EydRoom.Levels[i].RoomType = EydRoom.MyRoomType;
        // The code follows the authored position: with RoomIndex 2 the first level gets 2 *
        // RoomFactor and the fourth 2 * RoomFactor + 3. Moving an entry therefore changes which
        // saved progress it finds. Unlike in the regular rooms, entries marked NotAvailble stay in
        // the list.
        EydRoom.Levels[i].OrginalCode = static_cast<int>(i) + EydRoom.RoomIndex * RoomFactor;
    }
}

// Gives the index after the furthest finished level, or -2 when there is no such level to play.
// Gaps do not count: with 0, 1 and 4 done the answer is 5, and with nothing done -1 + 1 gives 0.
int LevelsDatabase::CurrentLevel() const {
    int furthest = -1;
    for (int i = static_cast<int>(Levels.size()) - 1; i >= 0; --i) {
        if (Levels[i].IsDone()) {
            furthest = i;
            break;
        }
    }
    // In debug mode the saved progress is overruled: LevelDebug 9 makes level 10 the current one.
    if (IsDebug) furthest = LevelDebug;
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    // Without a StoryMode the total is 0, so the result is -2 whatever has been finished.
    const int total = (story ? static_cast<int>(story->RoomStories.size()) : 0) * RoomSize;
    const int next = furthest + 1;
    // Levels left out make the list shorter than the story's rooms; past its end nothing is playable.
    return next < total && next < static_cast<int>(Levels.size()) ? next : -2;
}

// Everything up to and including the current level is open: at 4, level 4 is open and 5 is locked.
// With -2 no level counts as locked, which has to be tested first because -2 is less than every
// valid index.
bool LevelsDatabase::ThisLevelIsLock(int index) const {
    const int current = CurrentLevel();
    return current != -2 && current < index;
}

void LevelsDatabase::DoLevelSuccessfull(int levelIndex) {
    const MainManager* main = MainManager::Instance();
    // The index means a position in the list being played, so the same number names different
    // levels in a holiday game and a regular one. Without a MainManager the regular list is used.
    std::vector<LevelClass>& list = main && main->isEydLevel ? EydRoom.Levels : Levels;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) {
        engine::Log::Error("DoLevelSuccessfull: no level " + std::to_string(levelIndex));
        return;
    }
    // A level that is already done is not written to the store again.
    if (!list[levelIndex].IsDone()) list[levelIndex].SetIsDone(true);
}

// The first room of the type wins. The pointer leads into Rooms, so it holds only until that
// vector changes or the database is unloaded.
const RoomClass* LevelsDatabase::GetRoom(RoomType type) const {
    for (std::size_t i = 0; i < Rooms.size(); ++i) {
        if (Rooms[i].Type == type) {
            engine::Log::Info("Room found at " + std::to_string(i));
            return &Rooms[i];
        }
    }
    engine::Log::Error("Not found room : " + RoomTypeName(type));
    return nullptr;
}

// Gives the last room's entries running names from LastRoomFirstNumber on, replacing the authored
// Name and SceneName. Both get the same text, so each of these levels has a scene of its own.
void LevelsDatabase::MakeLevelsName() {
    // back() on an empty vector would be undefined behaviour.
    if (RoomsLevels.empty()) return;
    std::vector<LevelClass>& last = RoomsLevels.back().Levels;
    for (std::size_t i = 0; i < last.size(); ++i) {
        last[i].Name = "Level" + std::to_string(LastRoomFirstNumber + static_cast<int>(i));
        last[i].SceneName = last[i].Name;
    }
}

// Splits UTF-8 text into code points and keeps the first of each: "salam" gives s, a, l, m. A
// letter of two bytes such as D8 B3 stays whole, because B3 & C0 is 80 and extends the run. A
// combining mark would count as a letter of its own.
std::vector<std::string> LevelsDatabase::LettersOf(const std::string& word) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t end = i + 1;
        // Continuation bytes (10xxxxxx) belong to the letter that started before them.
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
        std::string letter = word.substr(i, end - i);
        if (letter != " " && !Contains(letters, letter)) letters.push_back(std::move(letter));
        i = end;
    }
    return letters;
}

// Fills each keyboard up to KeyboardLetters with random decoys. The levels are changed in place,
// so after a false return the earlier ones have their new letters and the failing one may hold
// part of its decoys.
bool LevelsDatabase::MakeExtraLetter(engine::Random& random, std::string* error) {
    for (std::size_t r = 0; r < RoomsLevels.size(); ++r) {
        std::vector<LevelClass>& levels = RoomsLevels[r].Levels;
        // The first room's four tutorial levels keep their hand-made letters.
        for (std::size_t t = r == 0 ? 4 : 0; t < levels.size(); ++t) {
            LevelClass& level = levels[t];
            level.WordLetters = LettersOf(level.Word);
            // Drops the decoys of an earlier run, so running this again replaces them.
            level.OtherLetters.clear();
            std::vector<std::string> offered = level.WordLetters;
            // A word that already has KeyboardLetters distinct letters or more skips the loop and
            // gets no decoys.
            while (offered.size() < KeyboardLetters) {
                // Asked again before every draw because offered grows. It guarantees that some
                // letter can still be added, without which the redraws below would never end, and
                // it stops an empty alphabet before it is indexed.
                const bool canDraw = std::any_of(Alphabets.begin(), Alphabets.end(),
                                                 [&](const std::string& a) { return !Contains(offered, a); });
                if (!canDraw) {
                    if (error) {
                        *error = level.Name + ": the alphabet has too few letters besides the word's own to reach " +
                                 std::to_string(KeyboardLetters);
                    }
                    return false;
                }
                const std::string& letter = Alphabets[random.Range(0, static_cast<int>(Alphabets.size()))];
                // A letter already on the keyboard is drawn again, so no decoy repeats another or
                // belongs to the word.
                if (Contains(offered, letter)) continue;
                offered.push_back(letter);
                level.OtherLetters.push_back(letter);
            }
            engine::Log::Info(level.Name + " " + level.Word + " " + std::to_string(offered.size()));
        }
    }
    return true;
}

// LevelDebug is included: 9 marks the ten levels 0 to 9, and a negative value marks none. The
// marks go into the saved progress and so outlast the run.
void LevelsDatabase::unlockLevels() {
    for (int i = 0; i < static_cast<int>(Levels.size()) && i <= LevelDebug; ++i) Levels[i].SetIsDone(true);
}

// Moves levels from the front of the holiday room to the end of the last regular one, keeping
// their order. With only 4 left it moves those and returns 4.
int LevelsDatabase::Add6LevelFromEydToLastRoom() {
    if (RoomsLevels.empty()) return 0;
    int moved = 0;
    for (; moved < 6 && !EydRoom.Levels.empty(); ++moved) {
        RoomsLevels.back().Levels.push_back(std::move(EydRoom.Levels.front()));
        EydRoom.Levels.erase(EydRoom.Levels.begin());
    }
    return moved;
}

// Adds a level to the first regular room of the given type. Both checks come before the insertion,
// so a false return leaves the rooms as they were.
bool LevelsDatabase::CreateNewLevel(RoomType roomType, const std::string& word, std::vector<std::string> wordLetters,
                                    std::vector<std::string> otherLetters, const std::string& hint1,
                                    const std::string& hint2, std::string* error) {
    auto room = std::find_if(RoomsLevels.begin(), RoomsLevels.end(),
                             [&](const RoomLevels& r) { return r.MyRoomType == roomType; });
    if (room == RoomsLevels.end()) {
        if (error) *error = "there is no regular room of type " + RoomTypeName(roomType);
        return false;
    }
    // Counts the regular rooms only: 30 levels there give "Level 31". The space keeps it apart
    // from the names MakeLevelsName gives.
    std::size_t count = 1;
    for (const RoomLevels& r : RoomsLevels) count += r.Levels.size();
    LevelClass level;
    level.Name = "Level " + std::to_string(count);
    auto taken = [&](const RoomLevels& r) {
        return std::any_of(r.Levels.begin(), r.Levels.end(), [&](const LevelClass& l) { return l.Name == level.Name; });
    };
    // The holiday room is searched too, because hint purchases are saved under the name and two
    // levels sharing one would share them.
    if (std::any_of(RoomsLevels.begin(), RoomsLevels.end(), taken) || taken(EydRoom)) {
        if (error) *error = "the name \"" + level.Name + "\" is already taken";
        return false;
    }
    level.RoomType = roomType;
    level.Word = word;
    level.WordLetters = std::move(wordLetters);
    level.OtherLetters = std::move(otherLetters);
    level.Hint1 = hint1;
    level.Hint2 = hint2;
    room->Levels.push_back(std::move(level));
    return true;
}
