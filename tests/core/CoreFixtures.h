#pragma once
// Small level databases and story tables built in code, and a content folder to write them to, for
// the game core's tests.
#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelsDatabase.h"
#include "story/StoryMode.h"

namespace engine {
class World;
}

namespace CoreFixtures {

// rooms regular rooms of levelsPerRoom templates with distinct words ("w<room>_<t>"), Room1 upwards,
// RoomIndex = position + 1, no freezing, no shuffling; a holiday room (Room16, RoomIndex 99) of
// eydLevels levels; a scene entry for every type used.
LevelsDatabase MakeDatabase(int rooms, int levelsPerRoom = 24, int eydLevels = 3);

// The level database the game ships, read from content/DataBases/Levels.json.
LevelsDatabase ShippedDatabase();

// rooms story entries; room r's start clip is "Video/Room<r+1>" when withVideos.
std::vector<Conversation::RoomStoryData> MakeStory(int rooms, bool withVideos = false);

// Prices and rewards in the shape of content/Settings/Economy.json.
extern const char* const EconomyJson;

// A fresh folder under the system's temporary folder, removed with the object.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    // Writes text to <root>/<relative>, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const;
    void WriteDatabase(const LevelsDatabase& database) const;
    // The story table, with an empty file for each conversation and avatar it names, and the
    // conversation settings.
    void WriteStory(const std::vector<Conversation::RoomStoryData>& rooms) const;
    // The smallest valid room scene (a base sprite) or level scene for every scene that the database
    // file in this folder names.
    void WriteScenesOfDatabase() const;

private:
    std::filesystem::path _root;
};

// The story table as a component on a new object of world, filled with rooms.
Conversation::StoryMode& AddStory(engine::World& world, std::vector<Conversation::RoomStoryData> rooms);

// Levels of the built list by template position in their room (OrginalCode % 1000).
std::vector<int> TemplatesOf(const LevelsDatabase& database, int firstIndex, int count);

} // namespace CoreFixtures
