// Reading conversations and characters from their files, and the checks `otagh-author check` makes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "story/ConversationContent.h"
#include "support/TempPath.h"

using namespace Conversation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// A folder of its own for each test, removed with all its contents at the end. Tests declare it
// first, so it is destroyed last and outlives the Resources and ConversationContent that read from
// it.
struct Folder {
    std::filesystem::path Root = TempPath("otagh-conversations");
    Folder() { std::filesystem::create_directories(Root); }
    ~Folder() { std::filesystem::remove_all(Root); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((Root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the reader opens the file.
        std::ofstream(Root / relative) << text;
    }
};

// Idle says nothing about looping, Cross and Happy say no, and only the Smile face sets its own
// flag: the three cases the loop checks need.
constexpr const char* Avatar = R"({"CharacterName": "Ana", "TextColor": [0, 0.5, 1], "Size": [300, 200],
    "NormalFace": {"Mode": "Normal", "AnimName": "Idle"},
    "Faces": [{"Mode": "Angry", "AnimName": "Cross"}, {"Mode": "Smile", "AnimName": "Happy", "IsLoop": true}],
    "Skeleton": {"Sprites": "P/", "Animations": {
        "Idle": {"SecondsPerFrame": 0.5, "Frames": [["Body"]]},
        "Cross": {"SecondsPerFrame": 0.5, "Loop": false, "Frames": [["Body", "Brow"]]},
        "Happy": {"SecondsPerFrame": 0.5, "Loop": false, "Frames": [["Body"]]}}}})";

} // namespace

TEST(ConversationContent, ReadsEveryFieldWithItsDefaults) {
    Folder folder;
    folder.Write("Story/Avatars/Ana.json", Avatar);
    // The first line gives nothing but its id, so every other field shows its default; the second
    // spells the fields out.
    folder.Write("Story/Conversations/Hi.json", R"({"Avatars": ["Ana"], "Dialogues": [
        {"DialogueID": "plain"},
        {"AvatarIndex": 0, "WithoutAvatar": true, "DialogueID": "all", "IsAudible": false, "AudioClip": "Audio/X",
         "FaceMode": "Fear", "FaceModeAnim": "Cross", "Vision": "Left", "isCustomColor": true, "TextColor": [1, 0, 0, 0.5],
         "IsHiddenFace": true}]})");
    const engine::Resources resources(folder.Root);
    ConversationContent content(resources);
    auto data = content.Conversation("Hi");
    ASSERT_NE(data, nullptr) << ::testing::PrintToString(content.Problems());
    EXPECT_EQ(data->Name, "Hi");
    ASSERT_EQ(data->Avatars.size(), 1u);
    const AvatarTemplate& ana = *data->Avatars[0];
    EXPECT_EQ(ana.CharacterName, "Ana");
    // Three numbers in the file make an opaque colour: the alpha left out becomes 1.
    EXPECT_EQ(ana.TextColor, (engine::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(ana.Size.X, 300);
    EXPECT_EQ(ana.NormalFace.AnimName, "Idle");
    EXPECT_TRUE(ana.NormalFace.IsLoop) << "an animation loops unless it says not";
    EXPECT_FALSE(ana.Faces[0].IsLoop) << "a face takes its animation's loop";
    EXPECT_TRUE(ana.Faces[1].IsLoop) << "unless it gives its own";
    // Each layer gets the skeleton's Sprites text put in front as it stands: "P/" and "Brow" make
    // "P/Brow".
    EXPECT_EQ(ana.Skeleton->Find("Cross")->Frames[0], (std::vector<std::string>{"P/Body", "P/Brow"}));

    const ConversationData::Dialogue& plain = data->Dialogues[0];
    EXPECT_EQ(plain.AvatarIndex, 0);
    EXPECT_FALSE(plain.WithoutAvatar);
    EXPECT_TRUE(plain.IsAudible);
    EXPECT_EQ(plain.AudioClip, "");
    EXPECT_EQ(plain.FaceMode, FaceMode::Normal);
    EXPECT_EQ(plain.Vision, VisionAlign::Right);
    EXPECT_FALSE(plain.isCustomColor);
    EXPECT_EQ(plain.TextColor, engine::Color::White());
    EXPECT_FALSE(plain.IsHiddenFace);

    const ConversationData::Dialogue& all = data->Dialogues[1];
    EXPECT_TRUE(all.WithoutAvatar);
    EXPECT_FALSE(all.IsAudible);
    EXPECT_EQ(all.FaceMode, FaceMode::Fear);
    EXPECT_EQ(all.FaceModeAnim, "Cross");
    EXPECT_EQ(all.Vision, VisionAlign::Left);
    EXPECT_EQ(all.TextColor, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(all.IsHiddenFace);
    EXPECT_EQ(content.Conversation("Hi"), data) << "read once";
}

TEST(ConversationContent, BadFilesNameTheirFileAndField) {
    Folder folder;
    folder.Write("Story/Avatars/Ana.json", Avatar);
    // The unknown animation "Nope" and the empty face list add no problem to the list expected
    // below; only the name and the frame time do.
    folder.Write("Story/Avatars/Bad.json", R"({"CharacterName": 3, "NormalFace": {"AnimName": "Nope"}, "Faces": [],
        "Skeleton": {"Animations": {"Idle": {"SecondsPerFrame": 0, "Frames": [["A"]]}}}})");
    folder.Write("Story/Conversations/Broken.json", R"({"Avatars": ["Ana"], "Dialogues": [
        {"Vision": "Up", "TextColor": [2, 0, 0], "AvatarIndex": "one"}, {"FaceMode": "Happy"}]})");
    // This file is well formed itself. It fails because its avatar cannot be read, and the problem
    // names the avatar's file rather than this one.
    folder.Write("Story/Conversations/Ghost.json", R"({"Avatars": ["Nobody"], "Dialogues": []})");
    const engine::Resources resources(folder.Root);
    ConversationContent content(resources);
    // Reading fills Problems, so all four requests come before the check. A failed read gives
    // null.
    EXPECT_EQ(content.Conversation("Broken"), nullptr);
    EXPECT_EQ(content.Conversation("Ghost"), nullptr);
    EXPECT_EQ(content.Avatar("Bad"), nullptr);
    EXPECT_EQ(content.Conversation("Missing"), nullptr);
    // The matcher demands exactly these entries in any order. Reading goes on after a bad field:
    // Broken reports four problems over two dialogues in one pass.
    EXPECT_THAT(content.Problems(),
                UnorderedElementsAre(
                    "Story/Conversations/Broken.json: Dialogues[0].AvatarIndex: expected a 32-bit whole number",
                    "Story/Conversations/Broken.json: Dialogues[0].Vision: unknown value \"Up\" (Right, Left)",
                    "Story/Conversations/Broken.json: Dialogues[0].TextColor: expected [r, g, b] or [r, g, b, a], each from 0 to 1",
                    "Story/Conversations/Broken.json: Dialogues[1].FaceMode: unknown value \"Happy\" (Normal, Angry, Sad, Fear, Smile)",
                    HasSubstr("Story/Avatars/Nobody.json: "),
                    "Story/Avatars/Bad.json: CharacterName: expected a string",
                    "Story/Avatars/Bad.json: Skeleton.Animations.Idle.SecondsPerFrame: expected a number above 0",
                    HasSubstr("Story/Conversations/Missing.json: ")));
}

TEST(ConversationContent, CheckFindsWhatWouldPlayWrong) {
    Folder folder;
    folder.Write("Story/Avatars/Ana.json", Avatar);
    // An empty file will do, since the check asks only whether the clip exists; dialogues name it
    // without the extension.
    folder.Write("Audio/Hello.ogg", "");
    // The file reads without a problem; what is wrong shows only when the dialogues are compared
    // with avatars, faces and clips. Dialogues 0, 2 and 5 must pass: " cross " matches Cross once
    // trimmed and without case, a line without avatar does not have its index checked, and an
    // inaudible line needs no clip.
    folder.Write("Story/Conversations/Odd.json", R"({"Avatars": ["Ana"], "Dialogues": [
        {"DialogueID": "fine", "AudioClip": "Audio/Hello", "FaceModeAnim": " cross "},
        {"AvatarIndex": 1, "DialogueID": "who"},
        {"AvatarIndex": 1, "WithoutAvatar": true, "DialogueID": "no speaker needed"},
        {"AudioClip": "Audio/Hello"},
        {"DialogueID": "x", "AudioClip": "Audio/Gone"},
        {"DialogueID": "silent", "AudioClip": "Audio/Gone", "IsAudible": false},
        {"DialogueID": "y", "FaceModeAnim": "Grin"}]})");
    const engine::Resources resources(folder.Root);
    ConversationContent content(resources);
    auto data = content.Conversation("Odd");
    ASSERT_NE(data, nullptr) << ::testing::PrintToString(content.Problems());
    // With one avatar only index 0 is valid, so index 1 is reported. ElementsAre also fixes the
    // order, that of the dialogues.
    EXPECT_THAT(content.Check(*data),
                ElementsAre("Story/Conversations/Odd.json: Dialogues[1].AvatarIndex: 1 names no avatar (the conversation has 1)",
                            "Story/Conversations/Odd.json: Dialogues[3].DialogueID: a voiced line needs its text",
                            "Story/Conversations/Odd.json: Dialogues[4].AudioClip: no such clip \"Audio/Gone\"",
                            "Story/Conversations/Odd.json: Dialogues[6].FaceModeAnim: Ana has no face \"Grin\""));
}
