#pragma once
// One room's levels and the player's own order of them. The order is drawn on the player's first boot,
// saved ("Room3index7" holds the template played at position 7, flagged by "-Room3-IsRandomized") and
// read back at every later boot; it is never drawn again, whatever the database's switches say later.
// When the room has grown since, its new positions get the templates the saved order does not use yet
// (shuffled like a new order), and the longer order is saved: the saved positions keep their levels.
#include <vector>

#include "core/LevelClass.h"
#include "core/RoomType.h"

class RoomLevels {
public:
    int RoomIndex = 0;  // the room's number in OrginalCode (x 1000)
    RoomType MyRoomType = RoomType::Room1;
    std::vector<LevelClass> Levels;  // the authored templates; a regular room needs at least 24
    bool IsAvailble = true;          // authored; the game does not read it
    std::vector<int> LevesIndex;     // entry p: the template played at room position p; built at boot
    int FreezeCount = 0;             // leading templates that keep their place when shuffled

    bool IsRandomized() const;
    void SetIsRandomized(bool value) const;

    // Reads the saved order and fills its new positions, or draws one (shuffled past FreezeCount when
    // isMakeRandom) and saves it.
    void MakeRandom(bool isMakeRandom);
    // A copy of the template played at position index, with the OrginalCode of the first template that
    // has the same word, so that repeated words share their progress.
    LevelClass GetByRandomIndex(int index) const;
    void SaveIndexes() const;
    // Reads the saved order; a position that was never saved is left unset for MakeRandom to fill.
    void LoadIndeexs();

private:
    // Gives the unsaved positions the templates no saved position plays; false when there were none.
    bool FillUnsavedPositions(bool shuffle);
    std::string OrderKey(int position) const;
};

// Which scene draws a room type.
struct RoomClass {
    std::string Name;  // a label only
    std::string SceneName;
    RoomType Type = RoomType::Room1;
};
