// `otagh-author check` and the authoring commands, run on small generated content folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "CoreFixtures.h"
#include "authoring/ContentCheck.h"
#include "authoring/LevelCommands.h"
#include "engine/Prefs.h"
#include "support/TempPath.h"
#include "support/Unprivileged.h"

using namespace CoreFixtures;
using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A valid two-room content folder; a case edits the parsed files before they are written.
struct Content {
    // Going through text gives a plain json value that cases can edit freely, even into shapes the
    // database's own types could not hold.
    json Database = json::parse(MakeDatabase(2).ToJson().dump());
    json Story;
    json Settings = json::parse(EconomyJson);
    ContentFolder Folder;

    Content() {
        // The story is written first and read back from disk, so that Story starts as the folder's
        // own text and can be edited like the database.
        Folder.WriteStory(MakeStory(2));
        std::ifstream in(Folder.Root() / "Story/StoryMode.json");
        Story = json::parse(in);
        // Names the film that Write copies into the folder. Clips are named without their
        // extension.
        Story["RoomStories"][0]["StartClip"] = "Videos/Halves";
    }
    // Both numbers count from 0 while the generated names count rooms from 1: Level(1, 6) is
    // "r2l6".
    json& Level(int room, int position) { return Database["RoomsLevels"][room]["Levels"][position]; }
    // Puts the edited values over the files on disk and may be called again after more edits.
    // Files it does not name, such as Settings/Ads.json or the quizzes, stay as a case wrote them.
    void Write() const {
        Folder.Write("DataBases/Levels.json", Database.dump(2));
        Folder.Write("Story/StoryMode.json", Story.dump(2));
        Folder.Write("Settings/Economy.json", Settings.dump(2));
        // Comes after Levels.json is written, as the scenes have to match the database that is on
        // disk.
        Folder.WriteScenesOfDatabase();
        Folder.Write("Settings/Taunts.json",
                     R"({"MaxTime": 60, "Mocks": [{"Character": "Tornik", "MaxLevel": 23, "MockClips": ["Audio/Taunt"]}]})");
        // An empty file is enough here: the valid content passes with it, so the check does not
        // decode this sound. Films are opened, which is why a real one is copied below.
        Folder.Write("Audio/Taunt.wav", "");
        std::filesystem::create_directories(Folder.Root() / "Videos");
        std::filesystem::copy_file(std::string(OTAGH_TEST_DATA_DIR) + "/video/Halves.webm",
                                   Folder.Root() / "Videos/Halves.webm", std::filesystem::copy_options::overwrite_existing);
    }
};

// A gift table of four gifts over a design that exists; a case edits it before it is written.
void WriteGifts(Content& content, const std::function<void(json&)>& edit) {
    // Written before the table, whose gift picture and egg designs all name this sprite.
    content.Folder.Write("Sprites/Design.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    // Four gifts make two series, so exactly two labels are needed. Removing one label or one
    // gift's coins gives a table with a single fault.
    json gifts = json::parse(R"({"serieFormat": "سبد {0}", "series": ["یک", "دو"],
        "gifts": [{"name": "سیب", "image": "Sprites/Design", "CoinCount": 10}, {"name": "انار", "CoinCount": 10},
                  {"name": "توپ", "CoinCount": 10}, {"name": "سکه", "CoinCount": 10}],
        "decorations": [{"color": "#2A9D8F", "topDesign": "Sprites/Design", "bottomDesign": "Sprites/Design"}]})");
    // The edit runs on the parsed table, so a case changes one field without repeating the rest.
    edit(gifts);
    content.Folder.Write("DataBases/Gifts.json", gifts.dump(2));
}

// Opened as binary so that line endings arrive as they are on disk; the tests compare whole files
// byte for byte.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs an otagh-author command on argv; returns its exit code and fills out and err.
int RunCommand(int (*command)(int, char**, std::istream&, std::ostream&, std::ostream&), std::vector<std::string> argv,
        std::string* out = nullptr, std::string* err = nullptr) {
    std::vector<char*> pointers;
    // The pointers lead into argv, this function's own copy of the arguments, which outlives the
    // call and which the command may change.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    // An empty input: a command that reads from it meets the end at once instead of waiting for a
    // terminal.
    std::istringstream in;
    std::ostringstream outStream, errStream;
    const int code = command(static_cast<int>(pointers.size()), pointers.data(), in, outStream, errStream);
    if (out) *out = outStream.str();
    if (err) *err = errStream.str();
    return code;
}

} // namespace

TEST(ContentCheck, ValidContentHasNoProblems) {
    Content content;
    content.Write();
    // The gift table is added with an edit that does nothing, so the untouched table is shown to
    // be valid before other cases spoil it.
    WriteGifts(content, [](json&) {});
    EXPECT_THAT(CheckContent(content.Folder.Root()), ::testing::IsEmpty());
    std::string out;
    // The same folder goes through the function and through the command, since the command adds
    // the exit code and the closing sentence.
    EXPECT_EQ(RunCommand(RunCheckCommand, {"check", "--content", content.Folder.Root().string()}, &out), 0);
    EXPECT_THAT(out, HasSubstr("is valid"));
}

TEST(ContentCheck, LevelsWithoutASceneAreListedWithoutFailingTheCheck) {
    Content content;
    // Gives all 48 regular levels a scene, so that the one blanked below is the only regular level
    // that can be listed.
    for (int room = 0; room < 2; ++room)
        for (int position = 0; position < 24; ++position) content.Level(room, position)["SceneName"] = "Clue";
    content.Level(1, 6)["SceneName"] = "";
    // A holiday level loses its scene as well, to show that it is not listed.
    content.Database["EydRoom"]["Levels"][0]["SceneName"] = "";
    content.Write();
    EXPECT_THAT(LevelsWithoutScene(content.Folder.Root()),
                ::testing::ElementsAre("DataBases/Levels.json: RoomsLevels[1].Levels[6] (r2l6, \"wr2l_6\") has no clue scene"))
        << "holiday levels need none";
    std::string out;
    // A level without a scene is reported in the output, yet the exit code stays 0, so work in
    // progress does not fail the check.
    EXPECT_EQ(RunCommand(RunCheckCommand, {"check", "--content", content.Folder.Root().string()}, &out), 0);
    EXPECT_THAT(out, HasSubstr("RoomsLevels[1].Levels[6] (r2l6"));
    EXPECT_THAT(out, HasSubstr("1 level has no clue scene"));
    EXPECT_THAT(out, HasSubstr("is valid"));
}

// Each case breaks fresh valid content in one way and must be reported by the function and by the
// command, with the file, the path to the field and the reason. A new kind of check needs a row in
// this table.
TEST(ContentCheck, EveryKindOfProblemIsNamedWithItsFileAndField) {
    struct Case {
        const char* Name;
        std::function<void(Content&)> Break;
        std::string Expected;
    };
    // Expected is part of a message, not all of it, so endings such as a column number or a
    // parser's wording may vary. A case edits the values held by Content, writes a file itself, or
    // does both. For example, erasing one of a room's 24 levels leaves the 23 that the message
    // names.
    const std::vector<Case> cases{
        {"malformed JSON", [](Content& c) { c.Folder.Write("DataBases/Levels.json", "{\n  \"IsDebug\": tru\n}"); },
         "DataBases/Levels.json: malformed JSON at line 2, column"},
        {"malformed other file", [](Content& c) { c.Folder.Write("LanguageSystem/Extra.json", "[1,"); },
         "LanguageSystem/Extra.json: malformed JSON at line 1"},
        {"missing field", [](Content& c) { c.Level(0, 3).erase("Hint2"); },
         "DataBases/Levels.json: RoomsLevels[0].Levels[3].Hint2: missing"},
        {"mistyped field", [](Content& c) { c.Database["RoomsLevels"][1]["FreezeCount"] = "3"; },
         "DataBases/Levels.json: RoomsLevels[1].FreezeCount: expected a 32-bit whole number"},
        {"short room", [](Content& c) { c.Database["RoomsLevels"][1]["Levels"].erase(5); },
         "DataBases/Levels.json: RoomsLevels[1].Levels: 23 levels; a regular room needs at least 24"},
        {"duplicate name", [](Content& c) { c.Level(1, 2)["Name"] = "r1l7"; },
         "DataBases/Levels.json: RoomsLevels[1].Levels[2].Name: \"r1l7\" is also the name of RoomsLevels[0].Levels[7]"},
        {"room type without scene", [](Content& c) { c.Database["Rooms"].erase(1); },
         "DataBases/Levels.json: RoomsLevels[1].MyRoomType: Room2 has no scene in Rooms"},
        {"leading space",
         [](Content& c) { c.Level(0, 1)["Word"] = std::string(" ") + c.Level(0, 1)["Word"].get<std::string>(); },
         "DataBases/Levels.json: RoomsLevels[0].Levels[1].Word: begins with a space"},
        {"trailing space", [](Content& c) { c.Level(0, 1)["Word"] = c.Level(0, 1)["Word"].get<std::string>() + " "; },
         "DataBases/Levels.json: RoomsLevels[0].Levels[1].Word: ends with a space"},
        {"two spaces in a row", [](Content& c) { c.Level(0, 0)["Word"] = "wr1  l_0"; },
         "DataBases/Levels.json: RoomsLevels[0].Levels[0].Word: two spaces in a row"},
        {"letters off the word", [](Content& c) { c.Level(0, 0)["WordLetters"] = {"w", "r"}; },
         "DataBases/Levels.json: RoomsLevels[0].Levels[0].WordLetters: [\"w\", \"r\"] do not match the word's "
         "letters [\"w\", \"r\", \"1\", \"l\", \"_\", \"0\"]"},
        {"decoy of the word", [](Content& c) { c.Level(0, 0)["OtherLetters"] = {"x", "w"}; },
         "DataBases/Levels.json: RoomsLevels[0].Levels[0].OtherLetters[1]: \"w\" is a letter of the word"},
        {"story room missing", [](Content& c) { c.Story["RoomStories"].erase(1); },
         "Story/StoryMode.json: RoomStories: 1 rooms, but DataBases/Levels.json has 2 regular rooms"},
        {"story room of another type", [](Content& c) { c.Story["RoomStories"][1]["RoomType"] = "Room7"; },
         "Story/StoryMode.json: RoomStories[1].RoomType: Room7, but RoomsLevels[1] in DataBases/Levels.json is Room2"},
        {"holiday room number taken", [](Content& c) { c.Database["EydRoom"]["RoomIndex"] = 2; },
         "DataBases/Levels.json: EydRoom.RoomIndex: 2 is also the number of RoomsLevels[1]"},
        {"alphabet entry of two letters", [](Content& c) { c.Database["Alphabets"][0] = "ab"; },
         "DataBases/Levels.json: Alphabets[0]: \"ab\" is not one letter"},
        {"unsound animation",
         [](Content& c) { c.Folder.Write("Animations/Door.json", R"({"states": [{"name": "Open", "duration": -1}]})"); },
         "Animations/Door.json: "},
        {"negative price", [](Content& c) { c.Settings["LampCoin"] = -1; },
         "Settings/Economy.json: LampCoin: must not be negative"},
        {"start clip that names nothing", [](Content& c) { c.Story["RoomStories"][1]["StartClip"] = "Videos/Room2"; },
         "Story/StoryMode.json: RoomStories[1].StartClip: Videos/Room2: no such clip"},
        {"start clip that does not decode",
         [](Content& c) {
             // The file exists under the right name, unlike in the case before, so the name is
             // found and only opening the film fails.
             c.Folder.Write("Videos/Room2.webm", "half a film");
             c.Story["RoomStories"][1]["StartClip"] = "Videos/Room2";
         },
         "Story/StoryMode.json: RoomStories[1].StartClip: Videos/Room2: cannot be opened"},
        {"ad adapter of an unknown kind",
         [](Content& c) {
             // All but the kind is filled in properly, so that the kind alone is at fault.
             c.Folder.Write("Settings/Ads.json", R"({"LimitCount": 10, "TimingAd": true, "TimeToShow": 300, "Adapters":
                 [{"Kind": "Network", "systemName": "N", "ManualEnabled": true}]})");
         },
         "Settings/Ads.json: Adapters[0].Kind: unknown kind \"Network\""},
        {"house film that does not decode",
         [](Content& c) {
             c.Folder.Write("Videos/HouseAd.webm", "half a film");
             // The kind is a known one here, so the check goes on to the adapter's clip and tries
             // to open it.
             c.Folder.Write("Settings/Ads.json", R"({"LimitCount": 10, "TimingAd": true, "TimeToShow": 300, "Adapters":
                 [{"Kind": "HouseVideo", "systemName": "H", "ManualEnabled": true, "Clip": "Videos/HouseAd"}]})");
         },
         "Settings/Ads.json: Adapters[0].Clip: Videos/HouseAd: cannot be opened"},
        {"missing story", [](Content& c) { std::filesystem::remove(c.Folder.Root() / "Story/StoryMode.json"); },
         "Story/StoryMode.json: missing"},
        {"guest clip outside the content root", [](Content& c) { c.Story["RoomStories"][0]["Mocks"] = {"/etc/passwd"}; },
         "Story/StoryMode.json: RoomStories[0].Mocks[0]: no clip \"/etc/passwd\""},
        {"avatar without its sprite",
         [](Content& c) {
             // The open mouth swaps the Base sprite for "Nobody". Its path is the Sprites prefix
             // joined to that name, which gives the "Sprites/Nobody" of the message.
             c.Folder.Write("Story/Avatars/Avatar2.json", R"({"CharacterName": "B", "NormalFace": {"AnimName": "Idle"}, "Faces": [],
                 "Skeleton": {"Sprites": "Sprites/", "Animations": {"Idle": {"SecondsPerFrame": 0.4,
                     "Frames": [["Base"]], "OpenMouth": {"Base": "Nobody"}}}}})");
         },
         "Story/Avatars/Avatar2.json: Skeleton.Animations.Idle: no sprite \"Sprites/Nobody\""},
        {"settings file that leads out of the root",
         [](Content& c) {
             const std::filesystem::path outside = TempPath("otagh-outside-economy.json");
             // The settings themselves stay valid and readable through the link. What is refused
             // is that the path leads out of the content root.
             std::filesystem::rename(c.Folder.Root() / "Settings/Economy.json", outside);
             std::filesystem::create_symlink(outside, c.Folder.Root() / "Settings/Economy.json");
         },
         "Settings/Economy.json: Refused resource path \"Settings/Economy.json\""},
        {"privacy link to a local file",
         [](Content& c) { c.Folder.Write("Settings/SettingsPage.json", R"({"PrivacyPolicyLink": "file:///etc/passwd"})"); },
         "Settings/SettingsPage.json: PrivacyPolicyLink: \"file:///etc/passwd\" is not an http:// or https:// address"},
        {"social link of another scheme",
         [](Content& c) {
             // The first address is a proper https one, so the message has to name the second
             // field and its scheme.
             c.Folder.Write("Settings/MainMenu.json",
                            R"({"SocialMediaCoin": 50, "InstagramUrl": "https://example.com/gram", "TelegramUrl": "tg://resolve"})");
         },
         "Settings/MainMenu.json: TelegramUrl: \"tg://resolve\" is not an http:// or https:// address"},
        {"social reward of the wrong type",
         [](Content& c) { c.Folder.Write("Settings/MainMenu.json", R"({"SocialMediaCoin": "50", "InstagramUrl": "", "TelegramUrl": ""})"); },
         "Settings/MainMenu.json: SocialMediaCoin: expected a 32-bit whole number"},
        {"update link to a local file",
         [](Content& c) {
             // The empty BaseAddress is not what this case is about; the update link has a scheme
             // that is not allowed.
             c.Folder.Write("Settings/Backend.json", R"({"BaseAddress": "", "TitleId": "T", "GameUpdateLink": "file:///tmp/x",
                 "ConnectTimeoutSeconds": 5, "TotalTimeoutSeconds": 10})");
         },
         "Settings/Backend.json: GameUpdateLink: \"file:///tmp/x\" is not an http:// or https:// address"},
        {"gift series without a label", [](Content& c) { WriteGifts(c, [](json& g) { g["series"].erase(1); }); },
         "DataBases/Gifts.json: series: 1 labels for the 2 series of 4 gifts"},
        {"no egg decoration", [](Content& c) { WriteGifts(c, [](json& g) { g["decorations"] = json::array(); }); },
         "DataBases/Gifts.json: decorations: at least one is needed"},
        {"gift picture that names nothing",
         [](Content& c) { WriteGifts(c, [](json& g) { g["gifts"][1]["image"] = "Sprites/Nothing"; }); },
         "DataBases/Gifts.json: gifts[1].image: no sprite Sprites/Nothing"},
        {"egg colour that is no colour",
         [](Content& c) { WriteGifts(c, [](json& g) { g["decorations"][0]["color"] = "teal"; }); },
         "DataBases/Gifts.json: decorations[0].color: \"teal\" is not a colour"},
        {"gift without its coins", [](Content& c) { WriteGifts(c, [](json& g) { g["gifts"][2].erase("CoinCount"); }); },
         "DataBases/Gifts.json: gifts[2].CoinCount: missing"},
        {"string table of the wrong shape", [](Content& c) { c.Folder.Write("LanguageSystem/StringTable.json", R"({"MyLanguage": 3})"); },
         "LanguageSystem/StringTable.json: "},
        {"conversation speaker outside its avatars",
         [](Content& c) { c.Folder.Write("Story/Conversations/Odd.json", R"({"Avatars": [], "Dialogues": [{"DialogueID": "x"}]})"); },
         "Story/Conversations/Odd.json: Dialogues[0].AvatarIndex: 0 names no avatar (the conversation has 0)"},
        {"conversation the story table names but nobody wrote",
         [](Content& c) {
             // The level and its moment are well formed, but no conversation called "Nowhere" was
             // written, and the story is reported rather than the conversation.
             c.Story["RoomStories"][0]["Levels"] = json::parse(R"([{"Name": "L", "LevelNumber": 0, "Modes": [
                 {"Name": "M", "_Mode": "Start", "Data": "Nowhere"}]}])");
         },
         "Story/StoryMode.json: RoomStories[0].Levels[0].Modes[0].Data: the conversation \"Nowhere\" cannot be read"},
        {"level listed twice in the story",
         [](Content& c) {
             // The entries differ in name and share the number 2. Levels are told apart by number,
             // so the second would not be played.
             c.Story["RoomStories"][0]["Levels"] = json::parse(R"([{"Name": "A", "LevelNumber": 2, "Modes": []},
                 {"Name": "B", "LevelNumber": 2, "Modes": []}])");
         },
         "Story/StoryMode.json: RoomStories[0].Levels[1].LevelNumber: 2 is also the number of RoomStories[0].Levels[0], which plays instead"},
        {"moment given twice",
         [](Content& c) {
             // The conversation is written so that both moments can be read, which leaves the
             // repeated Start as the fault.
             c.Folder.Write("Story/Conversations/Hi.json", R"({"Avatars": [], "Dialogues": []})");
             c.Story["RoomStories"][0]["Levels"] = json::parse(R"([{"Name": "L", "LevelNumber": 0, "Modes": [
                 {"Name": "a", "_Mode": "Start", "Data": "Hi"}, {"Name": "b", "_Mode": "Start", "Data": "Hi"}]}])");
         },
         "Story/StoryMode.json: RoomStories[0].Levels[0].Modes[1]._Mode: Start is also the moment of Modes[0], which plays instead"},
        {"conversation line length of nothing",
         [](Content& c) {
             // Only the first length is 0, and the other fields hold usable values, so the message
             // must name that one field.
             c.Folder.Write("Settings/Conversation.json", R"({"PersianTextLineSize": 0, "PersianTextLineSizeWithoutAvatar": 40,
                 "EnglishTextLineSize": 30, "EnglishTextLineSizeWithoutAvatar": 40, "EachLetterTypeTime": 0.05, "FontScale": 3})");
         },
         "Settings/Conversation.json: PersianTextLineSize: must be above 0"},
        {"quiz answer nobody wrote",
         [](Content& c) {
             // The id "Tea-0" is right for the first position, so the conversation that cannot be
             // read is the only fault.
             c.Folder.Write("Story/Quizzes/Tea.json", R"({"ID": "Tea", "Questions": [{"id": "Tea-0", "QuestionTitleCode": "?", "Data": "Nowhere"}]})");
         },
         "Story/Quizzes/Tea.json: Questions[0].Data: the conversation \"Nowhere\" cannot be read"},
        {"quiz question id not from its position",
         [](Content& c) {
             c.Folder.Write("Story/Conversations/Hi.json", R"({"Avatars": [], "Dialogues": []})");
             // An id is the quiz's ID, a dash and the question's position from 0, so the second
             // question should be "Tea-1". Both name a conversation that exists.
             c.Folder.Write("Story/Quizzes/Tea.json", R"({"ID": "Tea", "Questions": [{"id": "Tea-0", "QuestionTitleCode": "?", "Data": "Hi"},
                 {"id": "Tea-0", "QuestionTitleCode": "?", "Data": "Hi"}]})");
         },
         "Story/Quizzes/Tea.json: Questions[1].id: \"Tea-0\", but its position makes it \"Tea-1\" (otagh-author MakeID writes them)"},
        {"two quizzes of one ID",
         [](Content& c) {
             c.Folder.Write("Story/Conversations/Hi.json", R"({"Avatars": [], "Dialogues": []})");
             // Each file is correct by itself; the ids clash only when the two are compared. The
             // message is filed under B and names A as the other holder.
             for (const char* file : {"Story/Quizzes/A.json", "Story/Quizzes/B.json"})
                 c.Folder.Write(file, R"({"ID": "Tea", "Questions": [{"id": "Tea-0", "QuestionTitleCode": "?", "Data": "Hi"}]})");
         },
         "Story/Quizzes/B.json: Questions[0].id: \"Tea-0\" is also the id of Story/Quizzes/A.json Questions[0].id: they share one saved flag"},
        {"level talk past the last level",
         [](Content& c) {
             // Two rooms of 24 levels make 48, so 49 is the first number past the end. The clip
             // named here exists, which keeps the start level the only fault.
             c.Folder.Write("Story/LevelTalks.json", R"({"LevelsTalk": [{"StartInLevel": 49, "Talks": [
                 {"Type": "Start", "Character": "Tornik", "Clip": ["Audio/Taunt"]}]}]})");
         },
         "Story/LevelTalks.json: LevelsTalk[0].StartInLevel: 49, but the game has 48 levels"},
    };
    for (const Case& c : cases) {
        Content content;
        // Written once before the break, since some cases move, remove or replace files that have
        // to be there first.
        content.Write();
        c.Break(content);
        const std::string name = c.Name;
        // Write would bring back Levels.json, StoryMode.json or Economy.json and so undo the cases
        // that damage those files directly. The others in this list touch files that Write leaves
        // alone and have no edited values to save. A new case that spoils one of Write's own files
        // by hand must be named here, or it will be tested on repaired content.
        if (name != "malformed JSON" && name != "missing story" && name != "malformed other file" &&
            name != "unsound animation" && name != "settings file that leads out of the root" &&
            name != "string table of the wrong shape") {
            content.Write();
        }
        // Other messages may stand beside the expected one, because one break can upset several
        // rules: a removed room, for instance, also changes what the story is compared with.
        EXPECT_THAT(CheckContent(content.Folder.Root()), Contains(HasSubstr(c.Expected))) << c.Name;
        // Code 1 means that the content has problems; 2 is kept for arguments the command does not
        // take.
        EXPECT_EQ(RunCommand(RunCheckCommand, {"check", "--content", content.Folder.Root().string()}), 1) << c.Name;
        // A bare folder is the content root too: the copy is read, not the shipped content.
        std::string out;
        EXPECT_EQ(RunCommand(RunCheckCommand, {"check", content.Folder.Root().string()}, &out), 1) << c.Name;
        EXPECT_THAT(out, HasSubstr(c.Expected)) << c.Name;
    }
}

// The content is valid throughout, so a run that overlooked the extra argument would end with 0
// and be caught.
TEST(ContentCheck, ArgumentsTheCheckDoesNotTakeAreRefused) {
    Content content;
    content.Write();
    const std::string root = content.Folder.Root().string();
    // Covers a second folder, given with and without --content, options that other authoring
    // commands take, and one that is not known at all.
    const std::vector<std::vector<std::string>> refused{
        {"check", root, root},
        {"check", "--content", root, root},
        {"check", root, "--profile", "p.sqlite"},
        {"check", root, "--seed", "3"},
        {"check", root, "--verbose"},
    };
    for (const std::vector<std::string>& argv : refused) {
        std::string out, err;
        EXPECT_EQ(RunCommand(RunCheckCommand, argv, &out, &err), 2) << ::testing::PrintToString(argv);
        // No verdict may be printed for a call that was refused, or a script reading the output
        // could take it for a passed check.
        EXPECT_THAT(out, Not(HasSubstr("is valid"))) << ::testing::PrintToString(argv);
        EXPECT_FALSE(err.empty()) << ::testing::PrintToString(argv);
    }
    // The same folder passes when given alone, so the refusals above were due to the arguments.
    std::string out;
    EXPECT_EQ(RunCommand(RunCheckCommand, {"check", root}, &out), 0);
    EXPECT_THAT(out, HasSubstr(root + " is valid"));
}

TEST(ContentCheck, AdAdaptersTheMaskCannotReachAreAWarningNotAProblem) {
    Content content;
    content.Write();
    json ads = {{"LimitCount", 10}, {"TimingAd", true}, {"TimeToShow", 300}, {"Adapters", json::array()}};
    // Makes 32 adapters, H0 to H31, each with a known kind and a film that opens, so nothing but
    // their number is worth a remark.
    for (int i = 0; i < 32; ++i)
        ads["Adapters"].push_back({{"Kind", "HouseVideo"}, {"systemName", "H" + std::to_string(i)}, {"ManualEnabled", true},
                                   {"Clip", "Videos/Halves"}});
    content.Folder.Write("Settings/Ads.json", ads.dump());
    std::string out;
    // The output is added to the failure message, as it would name the problem that turned the
    // warning into a failure.
    EXPECT_EQ(RunCommand(RunCheckCommand, {"check", "--content", content.Folder.Root().string()}, &out), 0) << out;
    EXPECT_THAT(out, HasSubstr("warning: Settings/Ads.json: Adapters: 32 adapters"));
    EXPECT_THAT(out, HasSubstr("is valid"));
}

// A folder the author may not read is a problem of its own; the rest is still checked, and nothing throws.
TEST(ContentCheck, AnUnreadableFolderIsReportedAndTheRestChecked) {
    Content content;
    content.Write();
    // The file inside gives the folder something to hide; what is reported is the folder, since
    // its contents cannot be listed.
    content.Folder.Write("Animations/Private/Hidden.json", "{}");
    std::filesystem::permissions(content.Folder.Root() / "Animations/Private", std::filesystem::perms::none);
    // Permission bits do not hold back root, so the check goes through RunUnprivileged. The result
    // comes back as a number for the step that failed, and the expectation is made out here.
    const int failed = RunUnprivileged([&] {
        std::string out;
        if (RunCommand(RunCheckCommand, {"check", "--content", content.Folder.Root().string()}, &out) != 1) return 1;
        if (out.find("Animations/Private: cannot be read") == std::string::npos) return 2;
        // The count of one shows that the rest of the folder was checked and found in order.
        return out.find("1 problem in") == std::string::npos ? 3 : 0;
    });
    // The rights are given back before the expectation and before content goes out of scope, so
    // that the folder can be entered again.
    std::filesystem::permissions(content.Folder.Root() / "Animations/Private", std::filesystem::perms::owner_all);
    EXPECT_EQ(failed, 0) << "1: not a failed check, 2: folder not named, 3: other problems or none";
}

TEST(ContentCheck, AnEmptyRoomSceneNameIsOneProblem) {
    Content content;
    content.Database["Rooms"][0]["SceneName"] = "";
    content.Write();
    const std::vector<std::string> problems = CheckContent(content.Folder.Root());
    // Counts whole messages, not parts of them, so the empty name has to be reported in exactly
    // these words and only once.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "DataBases/Levels.json: Rooms[0].SceneName: empty"), 1)
        << ::testing::PrintToString(problems);
}

TEST(AuthoringCommands, EditsAreWrittenBackInAStableReviewableForm) {
    Content content;
    // A hint in Persian with a line break tests both sides of the output form: letters kept as
    // UTF-8 and the break written as an escape.
    content.Level(1, 0)["Hint1"] = "سطر یک\nسطر دو";
    content.Write();
    const std::string root = content.Folder.Root().string();
    const std::filesystem::path file = content.Folder.Root() / "DataBases/Levels.json";

    ASSERT_EQ(RunCommand(RunMakeNameaCommand, {"MakeNamea", "--content", root}), 0);
    const std::string written = ReadFile(file);
    EXPECT_THAT(written, HasSubstr("\"Name\": \"Level367\""));
    EXPECT_THAT(written, HasSubstr("\"Hint1\": \"سطر یک\\nسطر دو\"")) << "UTF-8 kept, line breaks escaped";
    // Searching backwards from position 0 can match only at the very start. Content writes its
    // keys in sorted order, so IsDebug standing first shows that the command puts the fields in an
    // order of its own.
    EXPECT_EQ(written.rfind("{\n  \"IsDebug\": false,\n  \"LevelDebug\": 0,", 0), 0u);
    // The file ends in a line break, so adding text after it later does not show the last line as
    // changed.
    EXPECT_EQ(written.back(), '\n');
    // The second run starts from the command's own output, so equal bytes mean that neither the
    // names nor the layout drift from run to run.
    ASSERT_EQ(RunCommand(RunMakeNameaCommand, {"MakeNamea", "--content", root}), 0);
    EXPECT_EQ(ReadFile(file), written) << "a second run changes nothing";
    content.Folder.WriteScenesOfDatabase();  // the scenes the new names ask for
    EXPECT_THAT(CheckContent(content.Folder.Root()), ::testing::IsEmpty());
}

TEST(AuthoringCommands, MakeIDRewritesEveryQuizsQuestionIdsAndNothingElse) {
    Content content;
    content.Write();
    content.Folder.Write("Story/Conversations/Hi.json", R"({"Avatars": [], "Dialogues": []})");
    // Keys in the author's order, not sorted; ids stale after a rename and a reorder.
    content.Folder.Write("Story/Quizzes/Tea.json", R"({"ID": "Tea", "WithCloseQuestions": true, "Questions": [
        {"QuestionTitleCode": "چای؟", "Data": "Hi", "id": "Coffee-1"}, {"Data": "Hi", "QuestionTitleCode": "قند؟"}]})");
    const std::string root = content.Folder.Root().string();
    const std::filesystem::path file = content.Folder.Root() / "Story/Quizzes/Tea.json";
    // Before the command runs, the question without an id is a reported problem; the same check
    // comes back empty afterwards.
    EXPECT_THAT(CheckContent(content.Folder.Root()), Contains(HasSubstr("Questions[1].id: missing")));

    std::string out;
    ASSERT_EQ(RunCommand(RunMakeIDCommand, {"MakeID", "--content", root}, &out), 0);
    // Both questions are counted, the one whose id was replaced and the one that had none.
    EXPECT_THAT(out, HasSubstr("(2 questions)"));
    const std::string written = ReadFile(file);
    // The whole text is compared, so a change of key order would show. The old id is replaced
    // where it stood, and the new one goes after the question's other keys.
    EXPECT_EQ(written, R"({
  "ID": "Tea",
  "WithCloseQuestions": true,
  "Questions": [
    {
      "QuestionTitleCode": "چای؟",
      "Data": "Hi",
      "id": "Tea-0"
    },
    {
      "Data": "Hi",
      "QuestionTitleCode": "قند؟",
      "id": "Tea-1"
    }
  ]
}
)");
    EXPECT_THAT(CheckContent(content.Folder.Root()), ::testing::IsEmpty());
    ASSERT_EQ(RunCommand(RunMakeIDCommand, {"MakeID", "--content", root}), 0);
    EXPECT_EQ(ReadFile(file), written) << "a second run changes nothing";

    // The ID is a number where a text is needed, so no question ids can be formed from it.
    content.Folder.Write("Story/Quizzes/Broken.json", R"({"ID": 3, "Questions": []})");
    std::string err;
    // One file that is not a quiz makes the command fail with 1 and is named on the error stream,
    // but it does not stop the work on the others.
    EXPECT_EQ(RunCommand(RunMakeIDCommand, {"MakeID", "--content", root}, nullptr, &err), 1);
    EXPECT_THAT(err, HasSubstr("Broken.json: not a quiz"));
    EXPECT_EQ(ReadFile(file), written) << "the other quizzes are still written";
    EXPECT_EQ(RunCommand(RunMakeIDCommand, {"MakeID", "extra"}), 2);
}

// The three commands run one after another on the same files, each building on what the one before
// wrote, so their order decides the positions checked below.
TEST(AuthoringCommands, LevelsAreAddedMovedAndGivenLetters) {
    Content content;
    content.Write();
    const std::string root = content.Folder.Root().string();
    std::string out, err;
    // The room's 24 levels are at 0 to 23, so the new one lands at 24. Its name counts over the
    // whole game: 48 levels exist, and this becomes "Level 49".
    ASSERT_EQ(RunCommand(RunCreateNewLevelCommand, {"CreateNewLevel", "Room2", "abc", "", "x y", "one", "two", "--content", root},
                  &out, &err), 0) << err;
    // Three levels are moved although the command's name says six, because the generated holiday
    // room holds only three.
    ASSERT_EQ(RunCommand(RunAdd6LevelFromEydToLastRoomCommand, {"Add6LevelFromEydToLastRoom", "--content", root}, &out), 0);
    EXPECT_THAT(out, HasSubstr("moved 3 holiday levels"));
    // The fixed seed makes the random letters the same on each run.
    ASSERT_EQ(RunCommand(RunMakeExtraLetterCommand, {"MakeExtraLetter", "--content", root, "--seed", "3"}, &out, &err), 0) << err;
    // The 12 is the number of letters on offer: the three of the word and the nine extra ones
    // checked below.
    EXPECT_THAT(out, HasSubstr("Level 49 abc 12"));

    const json database = json::parse(ReadFile(content.Folder.Root() / "DataBases/Levels.json"));
    const json& room = database["RoomsLevels"][1]["Levels"];
    // The room had 24 levels, gained one new level and took in three holiday ones: 24 + 1 + 3 =
    // 28.
    ASSERT_EQ(room.size(), 28u);
    EXPECT_EQ(room[24]["Name"], "Level 49");
    EXPECT_EQ(room[24]["WordLetters"], json({"a", "b", "c"}));
    EXPECT_EQ(room[24]["OtherLetters"].size(), 9u);
    // The holiday levels keep their names and their order and follow the new level, so the last of
    // the three is at 27.
    EXPECT_EQ(room[27]["Name"], "eyd2");
    // The levels were moved, not copied; left in both places, their names would be double.
    EXPECT_TRUE(database["EydRoom"]["Levels"].empty());

    EXPECT_EQ(RunCommand(RunCreateNewLevelCommand, {"CreateNewLevel", "Kitchen", "a", "", "", "", "", "--content", root}, &out, &err), 1);
    EXPECT_THAT(err, HasSubstr("unknown room type \"Kitchen\""));
    // The word is argument 2, after the room type. Its bytes 0 and 1 are plain letters, and 0xff
    // cannot occur in UTF-8, so the message points to byte 2.
    EXPECT_EQ(RunCommand(RunCreateNewLevelCommand, {"CreateNewLevel", "Room2", "ab\xff", "", "", "", "", "--content", root}, &out, &err), 1);
    EXPECT_THAT(err, HasSubstr("argument 2 is not text: invalid UTF-8 at byte 2"));
    EXPECT_EQ(RunCommand(RunMakeNameaCommand, {"MakeNamea", "extra"}, &out, &err), 2);
}

TEST(AuthoringCommands, UnlockMarksThePlayersFirstLevelsDone) {
    Content content;
    // LevelDebug tells the command how far to unlock. The value 2 puts the limit between the keys
    // of levels 1002 and 1003 below.
    content.Database["LevelDebug"] = 2;
    content.Write();
    const std::string profile = (content.Folder.Root() / "profile.db").string();
    std::string out, err;
    ASSERT_EQ(RunCommand(RunUnlockCommand, {"unlock", "--profile", profile, "--content", content.Folder.Root().string()}, &out, &err),
              0) << err;
    // Opens the profile anew after the command has returned, so it reads what was saved to the
    // file.
    engine::Prefs store(profile);
    EXPECT_EQ(store.GetInt("-Level1002-IsDone"), 1);
    // The key must be absent altogether, not merely 0: a level past the limit is left as if it had
    // not been touched.
    EXPECT_FALSE(store.HasKey("-Level1003-IsDone"));
    EXPECT_EQ(store.GetInt("-Room1-IsRandomized"), 1);
    // Without a profile there is nothing to write to, and the command answers with its code for
    // wrong arguments.
    EXPECT_EQ(RunCommand(RunUnlockCommand, {"unlock"}, &out, &err), 2);
}
