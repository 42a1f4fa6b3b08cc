/*
 * Builds level and story data in memory and turns it into files of the shape the game loads.
 * MakeDatabase and MakeStory produce the values, and ContentFolder serialises them below a
 * temporary root that lives as long as the object. Its methods share only that root and the files
 * in it, so WriteScenesOfDatabase has to follow WriteDatabase, whose Levels.json it reads back to
 * learn the scene names. AddStory skips the files and puts story entries straight into a world,
 * while ShippedDatabase reads the real content instead of building any.
 */
#include "CoreFixtures.h"

#include <fstream>
#include <random>

#include "core/FieldReader.h"
#include "engine/World.h"

namespace CoreFixtures {

const char* const EconomyJson = R"({"EydLevelsWinCoin": 40, "WinCoinValue": 25, "Hint2Coin": 60, "LampCoin": 30,
                                   "BombCoin": 50, "VideoAdCoin": 20})";

namespace {

// Names and words carry the prefix as well as the position, which keeps them distinct across
// rooms: prefix "r2l" and t = 5 give Name "r2l5" and Word "wr2l_5". WordLetters comes from
// LettersOf, so it follows the word if the pattern here changes.
RoomLevels MakeRoom(RoomType type, int roomIndex, int count, const std::string& prefix) {
    RoomLevels room;
    room.RoomIndex = roomIndex;
    room.MyRoomType = type;
    for (int t = 0; t < count; ++t) {
        LevelClass level;
        level.Name = prefix + std::to_string(t);
        level.Word = "w" + prefix + "_" + std::to_string(t);
        level.WordLetters = LevelsDatabase::LettersOf(level.Word);
        level.OtherLetters = {"q", "x", "z"};
        level.Hint1 = "hint one";
        level.Hint2 = "hint two";
        room.Levels.push_back(level);
    }
    return room;
}

// Objects the story points to, avatars and conversations, are written as their names, with an
// empty string for a null pointer. ordered_json keeps the keys in the order of insertion.
nlohmann::ordered_json StoryToJson(const std::vector<Conversation::RoomStoryData>& rooms) {
    nlohmann::ordered_json out;
    out["RoomStories"] = nlohmann::ordered_json::array();
    for (const auto& room : rooms) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const auto& level : room.Levels) {
            nlohmann::ordered_json modes = nlohmann::ordered_json::array();
            for (const auto& mode : level.Modes) {
                // nlohmann turns a braced list of pairs that each start with a string into an
                // object, so this pushes one object per mode, not an array of arrays.
                modes.push_back({{"Name", mode.Name},
                                 {"_Mode", Conversation::ConversationModeName(mode._Mode)},
                                 {"Data", mode.Data ? mode.Data->Name : ""}});
            }
            levels.push_back({{"Name", level.Name}, {"LevelNumber", level.LevelNumber}, {"Modes", modes}});
        }
        out["RoomStories"].push_back({{"Name", room.Name},
                                      {"RoomType", RoomTypeName(room.RoomType)},
                                      {"RoomAvatar", room.RoomAvatar ? room.RoomAvatar->Name : ""},
                                      {"StartClip", room.StartClip},
                                      {"Levels", levels},
                                      {"Mocks", room.Mocks}});
    }
    return out;
}

} // namespace

LevelsDatabase MakeDatabase(int rooms, int levelsPerRoom, int eydLevels) {
    LevelsDatabase database;
    database.IsMakeRandom = false;
    database.Alphabets = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"};
    for (int r = 0; r < rooms; ++r) {
        // r counts from 0 while RoomIndex and the prefix count from 1, so r = 0 gives the enum
        // value 0, RoomIndex 1 and levels named "r1l0", "r1l1" and so on.
        const auto type = static_cast<RoomType>(r);
        database.RoomsLevels.push_back(MakeRoom(type, r + 1, levelsPerRoom, "r" + std::to_string(r + 1) + "l"));
        database.Rooms.push_back({RoomTypeName(type), RoomTypeName(type) + "Scene", type});
    }
    database.EydRoom = MakeRoom(RoomType::Room16, 99, eydLevels, "eyd");
    database.Rooms.push_back({"Eyd", "EydScene", RoomType::Room16});
    return database;
}

LevelsDatabase ShippedDatabase() {
    std::ifstream in(std::filesystem::path(OTAGH_DEFAULT_CONTENT_DIR) / "DataBases/Levels.json");
    FieldReader reader;
    LevelsDatabase database = LevelsDatabase::FromJson(nlohmann::json::parse(in), reader);
    // The reader gathers problems instead of stopping at the first, so it has to be asked after
    // FromJson. A file that cannot be opened or is not JSON already throws in parse.
    if (!reader.Ok()) throw std::runtime_error("the shipped level database is not valid: " + reader.Summary());
    return database;
}

// Adds no levels to the entries, so a story made here and passed to WriteStory yields avatar files
// and settings but no conversation files.
std::vector<Conversation::RoomStoryData> MakeStory(int rooms, bool withVideos) {
    std::vector<Conversation::RoomStoryData> story(rooms);
    for (int r = 0; r < rooms; ++r) {
        story[r].Name = RoomTypeName(static_cast<RoomType>(r));
        story[r].RoomType = static_cast<RoomType>(r);
        auto avatar = std::make_shared<Conversation::AvatarTemplate>();
        avatar->Name = "Avatar" + std::to_string(r + 1);
        story[r].RoomAvatar = avatar;
        if (withVideos) story[r].StartClip = "Video/Room" + std::to_string(r + 1);
    }
    return story;
}

ContentFolder::ContentFolder() {
    std::random_device seed;
    // The random suffix keeps test processes that run side by side out of each other's folder.
    _root = std::filesystem::temp_directory_path() / ("otagh-core-" + std::to_string(seed()));
    std::filesystem::create_directories(_root);
}

ContentFolder::~ContentFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // since an exception leaving a destructor would end the test run.
    std::filesystem::remove_all(_root, ignored);
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = _root / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends exactly as given on each platform, and an existing file is
    // replaced. The temporary stream closes at the end of this statement, so the text can be read
    // back at once.
    std::ofstream(file, std::ios::binary) << text;
}

void ContentFolder::WriteDatabase(const LevelsDatabase& database) const {
    Write("DataBases/Levels.json", database.ToJson().dump(2));
}

void ContentFolder::WriteStory(const std::vector<Conversation::RoomStoryData>& rooms) const {
    Write("Story/StoryMode.json", StoryToJson(rooms).dump(2));
    for (const auto& room : rooms) {
        if (room.RoomAvatar)
            Write("Story/Avatars/" + room.RoomAvatar->Name + ".json",
                  R"({"CharacterName": "A", "NormalFace": {"AnimName": "Idle"}, "Faces": []})");
        for (const auto& level : room.Levels)
            for (const auto& mode : level.Modes)
                if (mode.Data) Write("Story/Conversations/" + mode.Data->Name + ".json", R"({"Avatars": [], "Dialogues": []})");
    }
    Write("Settings/Conversation.json", R"({"PersianTextLineSize": 30, "PersianTextLineSizeWithoutAvatar": 40,
        "EnglishTextLineSize": 30, "EnglishTextLineSizeWithoutAvatar": 40, "EachLetterTypeTime": 0.05, "FontScale": 3})");
}

void ContentFolder::WriteScenesOfDatabase() const {
    std::ifstream in(_root / "DataBases/Levels.json");
    const nlohmann::json database = nlohmann::json::parse(in);
    Write("Sprites/Base.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
    for (const auto& room : database["Rooms"])
        Write("Rooms/" + room["SceneName"].get<std::string>() + ".json",
              R"({"Objects": [{"Name": "Room", "Kind": "Room", "Sprite": "Sprites/Base"}]})");
    // A level with an empty SceneName has no scene of its own and gets no file. The same lambda
    // serves the regular rooms and EydRoom, which sits outside the RoomsLevels array.
    auto levelScenes = [this](const nlohmann::json& room) {
        for (const auto& level : room["Levels"])
            if (!level["SceneName"].get<std::string>().empty())
                Write("Rooms/" + level["SceneName"].get<std::string>() + ".json",
                      R"({"Objects": [{"Name": "Level", "Kind": "Level"}]})");
    };
    for (const auto& room : database["RoomsLevels"]) levelScenes(room);
    levelScenes(database["EydRoom"]);
}

Conversation::StoryMode& AddStory(engine::World& world, std::vector<Conversation::RoomStoryData> rooms) {
    auto& story = world.CreateObject("Story").AddComponent<Conversation::StoryMode>();
    story.RoomStories = std::move(rooms);
    return story;
}

// The range firstIndex to firstIndex + count - 1 must lie within database.Levels, as the index is
// not checked. A code of 2013, for example, gives template 13.
std::vector<int> TemplatesOf(const LevelsDatabase& database, int firstIndex, int count) {
    std::vector<int> templates;
    for (int i = firstIndex; i < firstIndex + count; ++i) templates.push_back(database.Levels[i].OrginalCode % 1000);
    return templates;
}

} // namespace CoreFixtures
