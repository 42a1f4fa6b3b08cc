/*
 * Checks a content folder and returns what is wrong as lines of text, an empty list meaning that
 * nothing was found. CheckContent lists the JSON files once, gives those without a step of their
 * own a plain parse, then takes the known files one by one, with a shared Report appending to one
 * vector as the steps run. The parsed level database is kept, because the story, the talks and the
 * room scenes are checked against it. One ConversationContent likewise serves the story table, the
 * conversations and the quizzes. ContentWarnings and LevelsWithoutScene read their file afresh and
 * drop its problems, which CheckContent reports.
 */
#include "authoring/ContentCheck.h"

#include <algorithm>
#include <string_view>
#include <map>
#include <optional>
#include <set>

#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "economy/AdSettings.h"
#include "menus/UI_MainMenu.h"
#include "menus/UI_SettingsPage.h"
#include "events/GiftTable.h"
#include "services/LNS_Manager.h"
#include "services/BackendHelper.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/Video.h"
#include "scenes/RoomScene.h"
#include "story/ConversationContent.h"
#include "story/ConversationSystem.h"
#include "story/MultiQuestionData.h"
#include "story/StoryManager.h"
#include "story/StockSystem.h"
#include "story/StoryMode.h"
#include "text/JsonFields.h"
#include "text/StringTable.h"

namespace fs = std::filesystem;
using JsonFields::Path;

namespace {

// The paths are relative to the content root and use forward slashes, the form JsonFiles produces
// with generic_string, so CheckContent can compare them as plain strings.
constexpr const char* DatabaseFile = "DataBases/Levels.json";
constexpr const char* StoryFile = "Story/StoryMode.json";
constexpr const char* EconomyFile = "Settings/Economy.json";
constexpr const char* NotificationsFile = "Settings/Notifications.json";
constexpr const char* BackendFile = "Settings/Backend.json";
constexpr const char* AdsFile = "Settings/Ads.json";
constexpr const char* MainMenuFile = "Settings/MainMenu.json";
constexpr const char* SettingsPageFile = "Settings/SettingsPage.json";
constexpr const char* ConversationSettingsFile = "Settings/Conversation.json";
constexpr const char* GiftsFile = "DataBases/Gifts.json";
// The closing slash limits the prefix test in CheckContent to files inside the folder:
// "RoomsOld/a.json" does not match.
constexpr const char* RoomsFolder = "Rooms/";
constexpr const char* StringTableFile = "LanguageSystem/StringTable.json";
constexpr std::string_view ConversationFiles = Conversation::ConversationContent::ConversationsFolder;
constexpr std::string_view AvatarFiles = Conversation::ConversationContent::AvatarsFolder;
constexpr std::string_view QuizFiles = MultiQuestion::MultiQuestionData::QuizzesFolder;

// Joins letters for a message: a and b give ["a", "b"], and an empty vector gives []. Testing
// text.empty() is what leaves out the comma before the first letter.
std::string Quoted(const std::vector<std::string>& letters) {
    std::string text;
    for (const std::string& letter : letters) text += (text.empty() ? "\"" : ", \"") + letter + "\"";
    return "[" + text + "]";
}

// Collects problems of one file, each line prefixed with the file's name.
class Report {
public:
    // Keeps a reference and no copy, so the vector must outlive the Report. Callers take the
    // finished lines from their own vector.
    explicit Report(std::vector<std::string>& lines) : _lines(lines) {}
    void Add(const std::string& file, const std::string& problem) { _lines.push_back(file + ": " + problem); }
    // A line that already begins with its file.
    void AddLine(std::string line) { _lines.push_back(std::move(line)); }
    // Copies what the reader holds at this moment, so it has to come after the reading; problems
    // recorded later would not appear.
    void AddAll(const std::string& file, const FieldReader& reader) {
        for (const std::string& problem : reader.Problems()) Add(file, problem);
    }

private:
    std::vector<std::string>& _lines;
};

// Read through the resources exactly as the game reads it: a file the game would refuse (a symlink out
// of the root, say) is a problem here too.
std::optional<nlohmann::json> ParseFile(const fs::path& root, const std::string& relative, Report& report,
                                        bool required) {
    const engine::Resources resources(root);
    // LoadJson takes the path without its extension: "Settings/Ads.json" becomes "Settings/Ads".
    // The last five characters are cut without a look at them, so relative must end in .json.
    const std::string resourcePath = relative.substr(0, relative.size() - std::string_view(".json").size());
    const std::optional<fs::path> file = resources.Resolve(relative);
    std::error_code ec;
    // Absence is reported just for a required file; an optional one gives nullopt and no line. A
    // path that does not resolve skips this test and goes on to LoadJson, so that a refusal is
    // reported with its reason even for an optional file.
    if (file && !fs::exists(*file, ec)) {
        if (required) report.Add(relative, "missing");
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> document = resources.LoadJson(resourcePath, &error);
    // The error may already begin with the file's name, which Add would then print twice. The cut
    // takes off the name, the colon and the space: for "Settings/Ads.json" that is 17 + 2 = 19
    // characters.
    if (!document) report.Add(relative, error.starts_with(relative + ": ") ? error.substr(relative.size() + 2) : error);
    return document;
}

// Checks one level by itself; path is its place in the database and begins each message. What
// depends on other levels, such as a repeated name, is left to CheckDatabase.
void CheckLevel(const LevelClass& level, const std::string& path, Report& report) {
    // The return matters: front() and back() below may not be called on an empty string, and there
    // would be no letters to compare.
    if (level.Word.empty()) {
        report.Add(DatabaseFile, Path(path, "Word") + ": empty");
        return;
    }
    if (level.Word.front() == ' ') report.Add(DatabaseFile, Path(path, "Word") + ": begins with a space");
    if (level.Word.back() == ' ') report.Add(DatabaseFile, Path(path, "Word") + ": ends with a space");
    if (level.Word.find("  ") != std::string::npos)
        report.Add(DatabaseFile, Path(path, "Word") + ": two spaces in a row");
    // The expected letters are worked out again from the word. Whole vectors are compared, so a
    // wrong order or count is reported as well as a wrong letter.
    const std::vector<std::string> letters = LevelsDatabase::LettersOf(level.Word);
    if (level.WordLetters != letters) {
        report.Add(DatabaseFile, Path(path, "WordLetters") + ": " + Quoted(level.WordLetters) +
                                     " do not match the word's letters " + Quoted(letters));
    }
    // Compared with the letters worked out from Word and not with the stored WordLetters, so a
    // mistake in that field does not spread into these lines. Each clash gets a line with its own
    // index.
    for (std::size_t k = 0; k < level.OtherLetters.size(); ++k) {
        if (std::find(letters.begin(), letters.end(), level.OtherLetters[k]) != letters.end()) {
            report.Add(DatabaseFile, Path(path, "OtherLetters", k) + ": \"" + level.OtherLetters[k] +
                                         "\" is a letter of the word");
        }
    }
}

// Checks the rules that span the database: rooms against scenes, and names, numbers and types
// against each other. It goes on after each problem, so one run lists them together.
void CheckDatabase(const LevelsDatabase& database, Report& report) {
    for (std::size_t i = 0; i < database.Alphabets.size(); ++i) {
        // An entry passes when LettersOf gives back a vector holding exactly that entry, so one
        // that splits into several pieces, or comes back changed, is reported.
        if (LevelsDatabase::LettersOf(database.Alphabets[i]) != std::vector<std::string>{database.Alphabets[i]}) {
            report.Add(DatabaseFile, Path("", "Alphabets", i) + ": \"" + database.Alphabets[i] + "\" is not one letter");
        }
    }
    // An empty scene name is reported with the room scenes.
    std::set<RoomType> scenes;
    for (const RoomClass& room : database.Rooms) scenes.insert(room.Type);

    // Puts the regular rooms and EydRoom in one list, so that one loop checks both kinds. The
    // pointers refer into database, which is not changed here, and so stay valid.
    std::vector<std::pair<std::string, const RoomLevels*>> rooms;
    for (std::size_t r = 0; r < database.RoomsLevels.size(); ++r) {
        rooms.emplace_back(Path("", "RoomsLevels", r), &database.RoomsLevels[r]);
    }
    // Added last, so that when it shares a number or level name with a regular room, the regular
    // room is the first place recorded and the line is reported against EydRoom.
    rooms.emplace_back("EydRoom", &database.EydRoom);

    std::map<std::string, std::string> names;  // level name -> where it was first seen
    // Like names, these two maps keep the path of the first room seen with a key. emplace leaves
    // an existing entry alone, so a third room with the same number is also reported against the
    // first.
    std::map<int, std::string> numbers;
    std::map<RoomType, std::string> types;
    for (const auto& [path, room] : rooms) {
        // Told apart by address, not by type or number, as those are the very fields that may be
        // wrong.
        const bool regular = room != &database.EydRoom;
        const int count = static_cast<int>(room->Levels.size());
        if (regular && count < LevelsDatabase::RoomSize) {
            report.Add(DatabaseFile, Path(path, "Levels") + ": " + std::to_string(count) +
                                         " levels; a regular room needs at least " +
                                         std::to_string(LevelsDatabase::RoomSize));
        }
        // Both ends are allowed: in a room of 30 levels, 0 and 30 pass while -1 and 31 are
        // reported.
        if (room->FreezeCount < 0 || room->FreezeCount > count) {
            report.Add(DatabaseFile, Path(path, "FreezeCount") + ": " + std::to_string(room->FreezeCount) +
                                         " is outside 0 to " + std::to_string(count));
        }
        if (!scenes.contains(room->MyRoomType)) {
            report.Add(DatabaseFile, Path(path, "MyRoomType") + ": " + RoomTypeName(room->MyRoomType) +
                                         " has no scene in Rooms");
        }
        // Saved play orders and progress codes are keyed by type and number: two rooms must not share them.
        if (auto [at, fresh] = numbers.emplace(room->RoomIndex, path); !fresh) {
            report.Add(DatabaseFile, Path(path, "RoomIndex") + ": " + std::to_string(room->RoomIndex) +
                                         " is also the number of " + at->second);
        }
        // emplace runs for EydRoom too, but regular holds back the message: EydRoom may have the
        // type of a regular room. As it comes last, no regular room is ever compared with it.
        if (auto [at, fresh] = types.emplace(room->MyRoomType, path); regular && !fresh) {
            report.Add(DatabaseFile, Path(path, "MyRoomType") + ": " + RoomTypeName(room->MyRoomType) +
                                         " is also the type of " + at->second);
        }
        for (int t = 0; t < count; ++t) {
            const LevelClass& level = room->Levels[t];
            const std::string levelPath = Path(path, "Levels", t);
            // The map is declared outside the loop over rooms, so a name has to be unique in the
            // whole database and not just within its room.
            if (auto [at, fresh] = names.emplace(level.Name, levelPath); !fresh) {
                report.Add(DatabaseFile, Path(levelPath, "Name") + ": \"" + level.Name + "\" is also the name of " +
                                             at->second);
            }
            CheckLevel(level, levelPath, report);
        }
    }
}

// Looks up the files that the story table names, which needs no level database; CheckContent
// therefore runs it even when the database did not parse.
void CheckStoryResources(const std::vector<Conversation::RoomStoryData>& story, const fs::path& contentRoot, Report& report) {
    const engine::Resources resources(contentRoot);
    for (std::size_t r = 0; r < story.size(); ++r) {
        const std::string room = Path("", "RoomStories", r);
        for (std::size_t m = 0; m < story[r].Mocks.size(); ++m)
            if (!resources.Find(story[r].Mocks[m], {".ogg", ".wav"}))
                report.Add(StoryFile, Path(room, "Mocks", m) + ": no clip \"" + story[r].Mocks[m] + "\" (.ogg or .wav)");
        const std::string& clip = story[r].StartClip;
        // An empty StartClip is accepted as no clip. A name that is given has to pass
        // CheckVideoClip, where an empty answer means that nothing is wrong.
        if (clip.empty()) continue;
        if (std::string problem = engine::CheckVideoClip(resources, clip); !problem.empty())
            report.Add(StoryFile, Path(Path("", "RoomStories", r), "StartClip") + ": " + clip + ": " + problem);
    }
}

using RoomStoryLevel = Conversation::RoomStoryData::Level;

// Compares the story with the database by position: entry r of RoomStories belongs to
// RoomsLevels[r]. One entry missing in the middle therefore shifts those after it and can bring a
// RoomType line for each of them.
void CheckStory(const std::vector<Conversation::RoomStoryData>& story, const LevelsDatabase& database, Report& report) {
    if (story.size() != database.RoomsLevels.size()) {
        report.Add(StoryFile, "RoomStories: " + std::to_string(story.size()) + " rooms, but " + DatabaseFile + " has " +
                                  std::to_string(database.RoomsLevels.size()) + " regular rooms");
    }
    for (std::size_t r = 0; r < story.size(); ++r) {
        const std::string path = Path("", "RoomStories", r);
        // Entries past the end of RoomsLevels have no partner, and the line about the sizes covers
        // them. The bound must be tested first, as it guards the index; the levels of such entries
        // are still checked below.
        if (r < database.RoomsLevels.size() && story[r].RoomType != database.RoomsLevels[r].MyRoomType) {
            report.Add(StoryFile, Path(path, "RoomType") + ": " + RoomTypeName(story[r].RoomType) + ", but RoomsLevels[" +
                                      std::to_string(r) + "] in " + DatabaseFile + " is " +
                                      RoomTypeName(database.RoomsLevels[r].MyRoomType));
        }
        // Made anew for each room, so two rooms may both have a level 0. It keeps the index of the
        // first entry with a number, which the message names as the one that plays.
        std::map<int, std::size_t> numbers;
        for (std::size_t l = 0; l < story[r].Levels.size(); ++l) {
            const RoomStoryLevel& level = story[r].Levels[l];
            const int number = level.LevelNumber;
            // Level numbers count from zero within the room, so RoomSize itself is already
            // outside, hence the - 1 in the message.
            if (number < 0 || number >= LevelsDatabase::RoomSize) {
                report.Add(StoryFile, Path(path, "Levels", l) + ".LevelNumber: " + std::to_string(number) +
                                          " is outside 0 to " + std::to_string(LevelsDatabase::RoomSize - 1));
            }
            // Only the first entry of a level, and of a moment in it, ever plays.
            if (auto [at, fresh] = numbers.emplace(number, l); !fresh) {
                report.Add(StoryFile, Path(path, "Levels", l) + ".LevelNumber: " + std::to_string(number) + " is also the number of " +
                                          Path(path, "Levels", at->second) + ", which plays instead");
            }
            // Made anew for each entry: a moment may come back under another level, but a second
            // one in the same Modes list is reported.
            std::map<Conversation::ConversationMode, std::size_t> moments;
            for (std::size_t m = 0; m < level.Modes.size(); ++m) {
                if (auto [at, fresh] = moments.emplace(level.Modes[m]._Mode, m); !fresh) {
                    report.Add(StoryFile, Path(Path(path, "Levels", l), "Modes", m) + "._Mode: " +
                                              Conversation::ConversationModeName(level.Modes[m]._Mode) + " is also the moment of Modes[" +
                                              std::to_string(at->second) + "], which plays instead");
                }
            }
        }
    }
}

// Every scene the database names must exist with its entry point; the other files of the folder are
// read too, so a stray scene cannot hide a problem.
void CheckRoomScenes(const fs::path& contentRoot, const std::vector<std::string>& roomFiles,
                     const std::optional<LevelsDatabase>& database, Report& report) {
    const engine::Resources resources(contentRoot);
    // Keyed by scene name, so a scene that many levels share is checked once, and the problems
    // come out in name order whatever order the files were listed in.
    std::map<std::string, RoomSceneRole> roles;
    for (const std::string& relative : roomFiles)
        roles[fs::path(relative).stem().string()] = RoomSceneRole::Either;
    if (database) {
        for (std::size_t r = 0; r < database->Rooms.size(); ++r) {
            const std::string& scene = database->Rooms[r].SceneName;
            // Assignment replaces the Either that a file in the folder was given, since this scene
            // has to serve as a room. It also adds names that have no file, which is how a missing
            // scene comes to be checked.
            if (scene.empty()) report.Add(DatabaseFile, Path("", "Rooms", r) + ".SceneName: empty");
            else roles[scene] = RoomSceneRole::Room;
        }
        // emplace adds a name just when the map lacks it, so a level does not change the role of a
        // scene that a room names or that the folder already supplied. Levels without a scene are
        // passed over here; LevelsWithoutScene lists the regular ones.
        auto levelScenes = [&](const RoomLevels& room) {
            for (const LevelClass& level : room.Levels)
                if (!level.SceneName.empty()) roles.emplace(level.SceneName, RoomSceneRole::Level);
        };
        for (const RoomLevels& room : database->RoomsLevels) levelScenes(room);
        levelScenes(database->EydRoom);
    }
    for (const auto& [scene, role] : roles)
        for (std::string& problem : CheckRoomScene(resources, scene, role)) report.AddLine(std::move(problem));
}

// A settings file, read by the component that reads it in the game.
template <class Reader>
void CheckSettingsFile(const fs::path& contentRoot, const char* file, bool required, Report& report) {
    // An absent optional file gives neither a document nor a line. The Reader object is made for
    // this one call and dropped; what remains of the reading is the problems in the FieldReader.
    if (auto document = ParseFile(contentRoot, file, report, required)) {
        FieldReader reader;
        Reader().ReadSettings(*document, reader);
        report.AddAll(file, reader);
    }
}

// Every .json file under the root, relative to it; a folder that cannot be listed is a problem, and the
// walk goes on past it.
std::vector<std::string> JsonFiles(const fs::path& contentRoot, Report& report) {
    std::vector<std::string> files;
    // Folders still to be listed, used as a stack in place of recursion. The order of the result
    // means nothing, so CheckContent sorts the plain files and CheckRoomScenes puts the scenes in
    // a map.
    std::vector<fs::path> folders{contentRoot};
    while (!folders.empty()) {
        // A copy, because pop_back destroys the element it came from.
        const fs::path folder = folders.back();
        folders.pop_back();
        std::error_code ec;
        // The name for a failure message. The root is handled apart because its path relative to
        // itself would be just ".".
        const std::string name = folder == contentRoot ? contentRoot.string() : fs::relative(folder, contentRoot).generic_string();
        // The forms with an error code are used because ++it would throw. After an error this
        // folder's loop ends, but the files found so far are kept and the folders on the stack
        // still get their turn.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Separate from ec, which the loop tests: one entry whose type cannot be read must not
            // end the listing of its folder.
            std::error_code typeError;
            // is_directory follows links, so the second test is needed to keep linked folders out;
            // a link to a parent folder could otherwise send the walk round in circles. A link to
            // a .json file is still listed, and ParseFile settles whether it may be read.
            if (it->is_directory(typeError) && !it->is_symlink(typeError)) folders.push_back(it->path());
            else if (it->path().extension() == ".json" && it->is_regular_file(typeError))
                files.push_back(fs::relative(it->path(), contentRoot).generic_string());
        }
        if (ec) report.Add(name, "cannot be read: " + ec.message());
    }
    return files;
}

// Every conversation and avatar file, whether the story table names it or not (the `conversation`
// command plays any), read and then checked for what would play wrong.
void CheckConversations(const fs::path& contentRoot, Conversation::ConversationContent& conversations, Report& report) {
    // Conversation names are collected first and sorted, since a directory iterator promises no
    // order; the lines then stay the same from run to run. Avatars are checked as they are met.
    std::vector<std::string> names;
    for (std::string_view folder : {ConversationFiles, AvatarFiles}) {
        const fs::path dir = contentRoot / folder;
        // A folder that does not exist is accepted, as content may have no conversations or
        // avatars.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            if (folder != AvatarFiles) names.push_back(entry.path().stem().string());
            else if (auto avatar = conversations.Avatar(entry.path().stem().string()))
                for (std::string& problem : conversations.CheckAvatar(*avatar)) report.AddLine(std::move(problem));
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (auto data = conversations.Conversation(name))
            for (std::string& problem : conversations.Check(*data)) report.AddLine(std::move(problem));
    }
    // Comes after both loops, so that what loading a conversation or an avatar added is included.
    // The lines are copied and not moved, as the same object is used again for the quizzes.
    for (const std::string& problem : conversations.Problems()) report.AddLine(problem);
}

// Every quiz, read with its answer conversations; then their ids, which key the saved answers.
void CheckQuizzes(const fs::path& contentRoot, const engine::Resources& resources, Conversation::ConversationContent& conversations,
                  Report& report) {
    const fs::path dir = contentRoot / QuizFiles;
    if (!fs::is_directory(dir)) return;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    // Owns the quizzes while CheckIDs works on the plain pointers in read, so it has to stay in
    // scope until the end.
    std::vector<std::shared_ptr<const MultiQuestion::MultiQuestionData>> quizzes;
    for (const std::string& name : names) {
        std::vector<std::string> problems;
        // A quiz that does not load is left out of the id comparison, but its problems are still
        // reported.
        if (auto quiz = MultiQuestion::MultiQuestionData::Load(resources, conversations, name, problems)) quizzes.push_back(quiz);
        for (std::string& problem : problems) report.AddLine(std::move(problem));
    }
    std::vector<const MultiQuestion::MultiQuestionData*> read;
    for (const auto& quiz : quizzes) read.push_back(quiz.get());
    for (std::string& problem : MultiQuestion::MultiQuestionData::CheckIDs(read)) report.AddLine(std::move(problem));
}

} // namespace

// A problem in one file does not stop the checks of the others; a root that is no folder is the
// one case that ends early. The order of the steps matters where one uses the result of another:
// the database comes before the story, the talks and the room scenes.
std::vector<std::string> CheckContent(const fs::path& contentRoot) {
    std::vector<std::string> lines;
    Report report(lines);
    if (!fs::is_directory(contentRoot)) {
        report.Add(contentRoot.string(), "no such content folder");
        return lines;
    }

    // Every JSON file must at least parse; the known ones are read field by field below.
    // Room and level scenes are read by CheckRoomScenes.
    std::vector<std::string> others, roomFiles;
    for (const std::string& relative : JsonFiles(contentRoot, report)) {
        if (relative.starts_with(RoomsFolder)) roomFiles.push_back(relative);
        else if (relative != DatabaseFile && relative != StoryFile && relative != EconomyFile && relative != BackendFile &&
                 relative != AdsFile && relative != NotificationsFile && relative != MainMenuFile &&
                 relative != SettingsPageFile && relative != ConversationSettingsFile &&
                 relative != Conversation::StoryManager::File && !relative.starts_with(ConversationFiles) &&
                 !relative.starts_with(AvatarFiles) && !relative.starts_with(QuizFiles) && relative != GiftsFile)
            others.push_back(relative);
    }
    std::sort(others.begin(), others.end());
    for (const std::string& relative : others) {
        std::optional<nlohmann::json> document = ParseFile(contentRoot, relative, report, false);
        // Parsing shows just that the file is JSON; its own reader then checks what is in it and
        // gives back one error text, which has no file name yet.
        if (document && relative == StringTableFile) {
            std::string error;
            if (!LanguageTools::StringTable::FromJson(*document, error)) report.Add(relative, error);
        }
        // Animator definitions are read by the engine at run time; a bad one would only show in the log.
        if (document && relative.starts_with("Animations/")) {
            std::string error;
            // The file's stem is passed as the name: Animations/Door.json gives "Door".
            if (!engine::AnimatorController::FromJson(*document, fs::path(relative).stem().string(), &error)) {
                report.Add(relative, error);
            }
        }
    }

    // Stays empty when the file is missing or does not parse. Wrong fields still leave a database
    // here, so CheckDatabase runs on it and may add lines that follow from a field problem already
    // reported.
    std::optional<LevelsDatabase> database;
    if (auto document = ParseFile(contentRoot, DatabaseFile, report, true)) {
        FieldReader reader;
        database = LevelsDatabase::FromJson(*document, reader);
        report.AddAll(DatabaseFile, reader);
        CheckDatabase(*database, report);
    }
    const engine::Resources resources(contentRoot);
    Conversation::ConversationContent conversations(resources);
    if (auto document = ParseFile(contentRoot, StoryFile, report, true)) {
        FieldReader reader;
        const auto story = Conversation::StoryMode::FromJson(*document, reader, conversations);
        report.AddAll(StoryFile, reader);
        // The comparison needs both files, while the check of clips after it needs just the story.
        if (database) CheckStory(story, *database, report);
        CheckStoryResources(story, contentRoot, report);
    }
    CheckConversations(contentRoot, conversations, report);
    CheckQuizzes(contentRoot, resources, conversations, report);
    if (auto document = ParseFile(contentRoot, Conversation::StoryManager::File, report, false)) {
        FieldReader reader;
        const auto talks = Conversation::StoryManager::FromJson(*document, reader);
        report.AddAll(Conversation::StoryManager::File, reader);
        // The number of levels counted over the regular rooms, RoomSize for each however many it
        // lists; EydRoom is not counted. Without a database 0 is passed.
        const int levels = database ? static_cast<int>(database->RoomsLevels.size()) * LevelsDatabase::RoomSize : 0;
        for (std::string& problem : Conversation::StoryManager::Check(talks, resources, levels)) report.AddLine(std::move(problem));
    }
    // The true or false says whether absence is a problem: the conversation and economy settings
    // must be there, while the four files after them may be left out.
    CheckSettingsFile<Conversation::ConversationSystem>(contentRoot, ConversationSettingsFile, true, report);
    CheckSettingsFile<MainManager>(contentRoot, EconomyFile, true, report);
    CheckSettingsFile<LNS_Manager>(contentRoot, NotificationsFile, false, report);
    CheckSettingsFile<BackendHelper>(contentRoot, BackendFile, false, report);
    CheckSettingsFile<UI_MainMenu>(contentRoot, MainMenuFile, false, report);
    CheckSettingsFile<UI_SettingsPage>(contentRoot, SettingsPageFile, false, report);
    if (auto document = ParseFile(contentRoot, AdsFile, report, false)) {
        FieldReader reader;
        const AdSettings ads = AdSettings::Read(*document, reader);
        report.AddAll(AdsFile, reader);
        const engine::Resources resources(contentRoot);
        // An adapter with no clip is accepted; one that names a clip is held to the same check as
        // the StartClip of a story room.
        for (std::size_t i = 0; i < ads.Adapters.size(); ++i) {
            const std::string& clip = ads.Adapters[i].Clip;
            if (clip.empty()) continue;
            if (std::string problem = engine::CheckVideoClip(resources, clip); !problem.empty())
                report.Add(AdsFile, Path(Path("", "Adapters", i), "Clip") + ": " + clip + ": " + problem);
        }
    }
    if (auto document = ParseFile(contentRoot, GiftsFile, report, false)) {
        FieldReader reader;
        const Zembrot::GiftTable gifts = Zembrot::GiftTable::Read(*document, reader);
        report.AddAll(GiftsFile, reader);
        // These lines come without a file name, so Add puts it in front; the steps that use
        // AddLine get lines that already have one.
        for (const std::string& problem : gifts.MissingSprites(engine::Resources(contentRoot))) report.Add(GiftsFile, problem);
    }
    // Needs the database from above for the names and roles. Without it the files found under
    // Rooms/ are still checked, each as Either.
    CheckRoomScenes(contentRoot, roomFiles, database, report);
    for (std::string& problem : StockSystem::Check(engine::Resources(contentRoot))) report.AddLine(std::move(problem));
    return lines;
}

// The Report writes into ignored, which is dropped: a caller that also runs CheckContent would
// otherwise see the same problems twice. A missing or unreadable file therefore just gives an
// empty list.
std::vector<std::string> ContentWarnings(const fs::path& contentRoot) {
    std::vector<std::string> ignored, lines;
    Report report(ignored);
    const std::optional<nlohmann::json> document = ParseFile(contentRoot, AdsFile, report, false);
    if (!document) return lines;
    FieldReader reader;
    for (const std::string& warning : AdSettings::Read(*document, reader).Warnings())
        lines.push_back(std::string(AdsFile) + ": " + warning);
    return lines;
}

// Reads the file again and drops its problems in the same way. Just RoomsLevels is walked, so
// levels of EydRoom without a scene are not listed.
std::vector<std::string> LevelsWithoutScene(const fs::path& contentRoot) {
    std::vector<std::string> ignored, lines;
    Report report(ignored);
    const std::optional<nlohmann::json> document = ParseFile(contentRoot, DatabaseFile, report, false);
    if (!document) return lines;
    FieldReader reader;
    const LevelsDatabase database = LevelsDatabase::FromJson(*document, reader);
    for (std::size_t r = 0; r < database.RoomsLevels.size(); ++r) {
        const std::vector<LevelClass>& levels = database.RoomsLevels[r].Levels;
        for (std::size_t t = 0; t < levels.size(); ++t) {
            if (!levels[t].SceneName.empty()) continue;
            lines.push_back(std::string(DatabaseFile) + ": " + Path(Path("", "RoomsLevels", r), "Levels", t) + " (" +
                            levels[t].Name + ", \"" + levels[t].Word + "\") has no clue scene");
        }
    }
    return lines;
}
