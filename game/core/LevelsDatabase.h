#pragma once
// The level database: every room, its levels and the holiday room, read from "DataBases/Levels"
// (content/DataBases/Levels.json) on first use and kept for the run.
//
//   Instance()            the database, or null when the file is missing or malformed (LoadError says why)
//   LoadLevels()          builds Levels, the playable list in the player's order (once, at boot)
//   CurrentLevel()        the global index to play next; -2 when every level is done
//   FromJson / ToJson     the content file's shape; ToJson writes keys in declaration order
//   authoring commands    MakeExtraLetter, unlockLevels, Add6LevelFromEydToLastRoom, MakeLevelsName,
//                         CreateNewLevel (run by otagh-author, not by the game)
//
// The global level index is a position in Levels; with nothing left out, room r holds 24r to 24r + 23.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelClass.h"
#include "core/RoomLevels.h"

namespace engine {
class Random;
}
class FieldReader;

class LevelsDatabase {
public:
    static constexpr int RoomSize = 24;
    static constexpr int RoomFactor = 1000;       // OrginalCode = RoomIndex x 1000 + position
    static constexpr int KeyboardLetters = 12;    // what MakeExtraLetter fills each level up to
    static constexpr int LastRoomFirstNumber = 367;
    static constexpr const char* ResourcePath = "DataBases/Levels";

    bool IsDebug = false;  // CurrentLevel pretends LevelDebug is the furthest solved level
    int LevelDebug = 0;
    std::vector<std::string> Alphabets;  // one letter a string; where decoys come from
    bool IsMakeRandom = true;
    std::vector<LevelClass> Levels;  // built by LoadLevels
    std::vector<RoomLevels> RoomsLevels;
    RoomLevels EydRoom;  // the holiday room, played in authored order
    std::vector<RoomClass> Rooms;

    // Loads from the current world's content on the first call that finds no database; null on failure.
    static LevelsDatabase* Instance();
    static const std::string& LoadError();
    // Drops the loaded database, so the next Instance() reads the file again (tests, tools).
    static void Unload();

    // Reads the content shape; every problem goes to reader, and the result is only usable when
    // reader.Ok().
    static LevelsDatabase FromJson(const nlohmann::json& document, FieldReader& reader);
    nlohmann::ordered_json ToJson() const;

    void LoadLevels();
    int CurrentLevel() const;
    bool ThisLevelIsLock(int index) const;
    // Marks the played level done: the holiday room's level while the main manager plays a holiday
    // level, otherwise Levels[levelIndex].
    void DoLevelSuccessfull(int levelIndex);
    // The first room entry of that type, or null (logged as "Not found room : RoomN").
    const RoomClass* GetRoom(RoomType type) const;
    // The last room's templates become "Level367", "Level368", ... with scenes of the same names.
    void MakeLevelsName();

    // ---- Authoring commands
    // Fills every template (but the first four of the first room) with its word's letters and random
    // decoys up to 12 letters. False, with a reason, when the alphabet cannot supply enough letters.
    bool MakeExtraLetter(engine::Random& random, std::string* error);
    // Marks done every level of Levels up to LevelDebug (needs LoadLevels first).
    void unlockLevels();
    // Moves the holiday room's first six levels to the end of the last regular room; returns how many moved.
    int Add6LevelFromEydToLastRoom();
    // Appends a template to the room of roomType, named "Level " + the number of regular templates
    // after adding. False, with a reason, when there is no such room or the name is taken.
    bool CreateNewLevel(RoomType roomType, const std::string& word, std::vector<std::string> wordLetters,
                        std::vector<std::string> otherLetters, const std::string& hint1, const std::string& hint2,
                        std::string* error);

    // The distinct letters of word in order of first appearance, spaces left out.
    static std::vector<std::string> LettersOf(const std::string& word);
};
