// Room and level scenes read from content/Rooms: what the check reports about bad files, and what the
// resolver builds from a good one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "gameplay/ButtonItem.h"
#include "gameplay/DoorSystem.h"
#include "gameplay/InGameKeyboard.h"
#include "gameplay/RoomManager.h"
#include "gameplay/ZoomableItem.h"
#include "input/TouchPad.h"
#include "scenes/RoomScene.h"
#include "story/TvSystem.h"
#include "support/TestWorld.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A content folder with one sprite ("Sprites/Wall"), one clip ("Audio/Bell") and one animation
// ("Animations/Blink"), removed with the object.
class RoomContent {
public:
    // The random suffix keeps test runs that overlap from sharing, and deleting, one folder.
    RoomContent() : _root(std::filesystem::temp_directory_path() / ("otagh-rooms-" + std::to_string(std::random_device{}()))) {
        Write("Sprites/Wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)");
        // An empty file is enough, since the check accepts this clip without complaint.
        Write("Audio/Bell.wav", "");
        Write("Animations/Blink.json", R"({"states": [{"name": "On", "duration": 0}]})");
    }
    ~RoomContent() {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not end the run from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    // Creates the parent folders first, because opening a stream does not. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement and can be read at
    // once.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << text;
    }
    // Takes the objects as comma-separated JSON without the surrounding array. Each call
    // overwrites Rooms/Test.json and reads it through a new Resources, so one call's objects do
    // not leak into the next.
    std::vector<std::string> Check(const std::string& objects, RoomSceneRole role = RoomSceneRole::Room) const {
        Write("Rooms/Test.json", R"({"Objects": [)" + objects + "]}");
        return CheckRoomScene(engine::Resources(_root), "Test", role);
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

// The smallest room that passes. Placed first in a file it takes index 0, so the object under test
// is reported as Objects[1].
constexpr const char* GoodRoom = R"({"Name": "Room", "Kind": "Room", "Sprite": "Sprites/Wall"})";

} // namespace

// Covers the forms a field can take: a sprite, a clip, a list of object paths and a single object
// path. Tv/Doll shows that a nested object is named by its path from the top, and that a parent's
// field may refer to its own child.
TEST(RoomSceneCheck, AGoodRoomHasNoProblems) {
    RoomContent content;
    EXPECT_THAT(content.Check(std::string(GoodRoom) + R"(,
        {"Name": "Door", "Kind": "Door", "Fields": {"DoorCloseSprite": "Sprites/Wall", "DoorOpenSprite": "Sprites/Wall"}},
        {"Name": "Bell", "Kind": "SoundButton", "Position": [1, 2], "Scale": 0.5,
         "Fields": {"AudioiSource": "Audio/Bell", "GreenSprite": "Sprites/Wall"}},
        {"Name": "Tv", "Kind": "Television", "Children": [{"Name": "Doll", "Animator": "Animations/Blink"}],
         "Fields": {"Dolls": ["Tv/Doll"], "ScreenParentObj": "Tv/Doll"}})"),
                IsEmpty());
}

// Each case breaks one thing and names the message it must give. Contains with HasSubstr lets a
// case cause further messages, so the table proves that a problem is reported, not that it is the
// only one.
TEST(RoomSceneCheck, EveryProblemIsNamedWithItsFileAndField) {
    struct Case {
        const char* Name;
        std::string Objects;
        RoomSceneRole Role;
        const char* Expected;
    };
    // The comma joins the good room to the case's own object. The cases that need a faulty or
    // absent room leave this prefix out, and so their messages speak of Objects[0] or of the file
    // as a whole.
    const std::string room = std::string(GoodRoom) + ",";
    const Case cases[] = {
        {"unknown kind", room + R"({"Name": "Lamp", "Kind": "Lamp"})", RoomSceneRole::Room,
         "Rooms/Test.json: Objects[1].Kind: unknown kind \"Lamp\""},
        {"missing sprite", room + R"({"Name": "Pot", "Sprite": "Sprites/Pot"})", RoomSceneRole::Room,
         "Rooms/Test.json: Objects[1].Sprite: no sprite \"Sprites/Pot\""},
        {"missing sprite in a field", room + R"({"Name": "Door", "Kind": "Door", "Fields": {"DoorOpenSprite": "Sprites/Open"}})",
         RoomSceneRole::Room, "Objects[1].Fields.DoorOpenSprite: no sprite \"Sprites/Open\""},
        {"missing clip", room + R"({"Name": "Bell", "Kind": "SoundButton", "Fields": {"AudioiSource": "Audio/Gong"}})",
         RoomSceneRole::Room, "Objects[1].Fields.AudioiSource: no clip \"Audio/Gong\""},
        {"missing animation", room + R"({"Name": "Star", "Animator": "Animations/Spin"})", RoomSceneRole::Room,
         "Objects[1].Animator: no animation \"Animations/Spin\""},
        {"field of another kind", room + R"({"Name": "Book", "Kind": "Zoomable", "Fields": {"DoorOpenSprite": "Sprites/Wall"}})",
         RoomSceneRole::Room, "Objects[1].Fields.DoorOpenSprite: not a field of a Zoomable"},
        {"field of the wrong type", room + R"({"Name": "Book", "Kind": "Zoomable", "Fields": {"BigSize": "big"}})",
         RoomSceneRole::Room, "Objects[1].Fields.BigSize: expected a number"},
        {"unknown key", room + R"({"Name": "Book", "Positon": [0, 0]})", RoomSceneRole::Room,
         "Objects[1].Positon: unknown key"},
        {"reference to no object", room + R"({"Name": "Book", "Kind": "Zoomable", "Fields": {"PreviewObject": "Book/Big"}})",
         RoomSceneRole::Room, "Objects[1].Fields.PreviewObject: no object \"Book/Big\" in this file"},
        {"puppet without an animator",
         room + R"({"Name": "Tv", "Kind": "Television", "Children": [{"Name": "Doll"}], "Fields": {"Dolls": ["Tv/Doll"]}})",
         RoomSceneRole::Room, "Objects[1].Fields.Dolls[0]: \"Tv/Doll\" has no Animator"},
        {"door manager that is no door", R"({"Name": "Room", "Kind": "Room", "Sprite": "Sprites/Wall", "Fields": {"DoorManager": "Room"}})",
         RoomSceneRole::Room, "Objects[0].Fields.DoorManager: \"Room\" is not a Door"},
        {"two objects at one path", room + R"({"Name": "Room"})", RoomSceneRole::Room,
         "Objects[1].Name: a second object at \"Room\""},
        {"room without its base sprite", R"({"Name": "Room", "Kind": "Room"})", RoomSceneRole::Room,
         "Objects[0].Sprite: a room needs its base sprite"},
        {"room scene without a room", R"({"Name": "Pot"})", RoomSceneRole::Room,
         "Rooms/Test.json: Objects: a room scene needs one Room object, found 0"},
        {"level scene without a level", GoodRoom, RoomSceneRole::Level,
         "Rooms/Test.json: Objects: a level scene needs one Level object, found 0"},
    };
    RoomContent content;
    // One content folder serves all the cases, since Check rewrites the file for each. The case
    // name is printed on failure because the loop gives every case the same source line.
    for (const Case& c : cases) EXPECT_THAT(content.Check(c.Objects, c.Role), Contains(HasSubstr(c.Expected))) << c.Name;
}

TEST(RoomSceneCheck, AMissingOrMalformedFileIsOneProblem) {
    RoomContent content;
    EXPECT_THAT(CheckRoomScene(engine::Resources(content.Root()), "Nowhere", RoomSceneRole::Room),
                ElementsAre("Rooms/Nowhere.json: missing"));
    content.Write("Rooms/Broken.json", R"({"Objects": [)");
    const auto problems = CheckRoomScene(engine::Resources(content.Root()), "Broken", RoomSceneRole::Room);
    // Asserted before indexing, since problems[0] on an empty vector would be undefined behaviour.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("Rooms/Broken.json: malformed JSON at line 1"));
}

// Ten thousand levels of children would run both the reader and the builder out of stack.
TEST(RoomSceneCheck, ObjectsNestedTooDeeplyAreOneProblem) {
    std::string nested;
    // Each pass opens one object and its Children array, and the second loop closes both again.
    // The text is therefore valid JSON, and depth is the only thing wrong with it.
    for (int depth = 0; depth < 10000; ++depth) nested += R"({"Name": "N", "Children": [)";
    nested += R"({"Name": "Leaf"})";
    for (int depth = 0; depth < 10000; ++depth) nested += "]}";
    RoomContent content;
    const auto problems = content.Check(std::string(GoodRoom) + "," + nested);
    // A single problem, not one for each of the thousands of levels beyond the limit of 64.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("objects nested deeper than 64 levels"));
}

// The shipped living room, built by the resolver, has every part wired as the components expect.
TEST(RoomSceneLoad, TheShippedRoomIsBuiltAndWired) {
    TestWorld game;
    // The resolver has to be in place before LoadScene, since it is what turns the name Room1 into
    // a scene.
    game.world.Scenes().SetResolver(RoomSceneResolver());
    game.world.Scenes().LoadScene("Room1");
    // Runs a frame after the load before the scene is fetched and its wiring is read.
    game.Frames(1);
    engine::Scene* scene = game.world.Scenes().GetScene("Room1");
    ASSERT_NE(scene, nullptr);

    const RoomManager* room = scene->Find("Room")->GetComponent<RoomManager>();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->BaseRoomSpriteRenderer);
    EXPECT_NEAR(room->BaseRoomSpriteRenderer->GetBounds().Size().X, 10.8f, 1e-3f) << "1080 pixels, 100 a unit";
    ASSERT_TRUE(room->DoorManager);
    // Compares addresses, so the manager must be the component on this very Door object and not
    // merely some door.
    EXPECT_EQ(&room->DoorManager->Owner(), scene->Find("Door"));
    EXPECT_TRUE(room->DoorManager->DoorOpenSprite && room->DoorManager->DoorCloseSprite && room->DoorManager->DoorAnimator);
    EXPECT_TRUE(room->DoorManager->MyTouchPad);

    // The television's fields are object paths in the file. Each must have become a pointer to the
    // object found at that path.
    const TvSystem* tv = scene->Find("Tv")->GetComponent<TvSystem>();
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->ScreenParentObj.Get(), scene->Find("Tv/Screen"));
    EXPECT_EQ(tv->OnBarfakObj.Get(), scene->Find("Tv/Screen/OnBarfak"));
    EXPECT_EQ(tv->TalkBarfakObj.Get(), scene->Find("Tv/Screen/Barfak"));
    // The sizes are asserted because the elements are indexed below. The two lists run in
    // parallel, with one animator for each doll.
    ASSERT_EQ(tv->Dolls.size(), 2u);
    ASSERT_EQ(tv->DollsAniamtor.size(), 2u);
    EXPECT_EQ(tv->Dolls[1].Get(), scene->Find("Tv/Screen/GrandTornik"));
    EXPECT_TRUE(tv->DollsAniamtor[0] && tv->DollsAniamtor[1] && tv->MyAudioSource && tv->MyAnimator);

    const ZoomableItem* book = scene->Find("Book")->GetComponent<ZoomableItem>();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsBook);
    EXPECT_FALSE(book->BookText.empty());
    // The pad must be the one on the book's own object.
    EXPECT_EQ(book->TouchPad.Get(), scene->Find("Book")->GetComponent<TouchPad>());
    // The preview is a child of the picture, reached by its full path.
    EXPECT_EQ(scene->Find("Picture")->GetComponent<ZoomableItem>()->PreviewObject.Get(), scene->Find("Picture/Zoom"));

    const ZoomableItem* pot = scene->Find("FlowerPot")->GetComponent<ZoomableItem>();
    ASSERT_NE(pot, nullptr);
    EXPECT_TRUE(pot->isFalling);
    // Asserted because the next line goes through the pointer.
    ASSERT_TRUE(pot->MyAnimator);
    EXPECT_FALSE(pot->MyAnimator->Enabled()) << "the pot rests until it is first touched";

    const ButtonItem* bell = scene->Find("SoundButton")->GetComponent<ButtonItem>();
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->Type, ButtonItem::ButtonType::AudioPlayer);
    ASSERT_TRUE(bell->AudioiSource);
    // The audio source existing is not enough: it must also have been given its clip.
    EXPECT_NE(bell->AudioiSource->Clip, nullptr);
    EXPECT_TRUE(bell->GreenSprite && bell->RedSprite && bell->ButtonSprite);
    // Here the reference goes to a separate top-level object, not to a child of the button.
    EXPECT_EQ(scene->Find("FlashButton")->GetComponent<ButtonItem>()->ActiveSpriteObj.Get(), scene->Find("FlashStar"));

    const InGameKeyboard* keyboard = scene->Find("Keyboard")->GetComponent<InGameKeyboard>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->IsActive);
    EXPECT_TRUE(keyboard->MyTouchPad);
}

// At run time a bad file is logged and what can be built is built; a missing one loads nothing.
TEST(RoomSceneLoad, BadContentIsLoggedAndTheRestIsBuilt) {
    // Declared before the world, so it is destroyed after it and the folder outlives the game that
    // reads from it.
    RoomContent content;
    // Three separate faults in one file: a reference to an object that does not exist, an unknown
    // kind and a missing sprite. The room's own sprite is good.
    content.Write("Rooms/Odd.json", R"({"Objects": [
        {"Name": "Room", "Kind": "Room", "Sprite": "Sprites/Wall", "Fields": {"DoorManager": "Gate"}},
        {"Name": "Pot", "Kind": "Pot", "Sprite": "Sprites/Missing"}]})");
    TestWorld game(content.Root().string());
    game.world.Scenes().SetResolver(RoomSceneResolver());
    game.world.Scenes().LoadScene("Odd");
    // Asks for a scene that has no file. It must neither stop Odd from loading nor leave an empty
    // scene behind.
    game.world.Scenes().LoadScene("Absent");
    game.Frames(1);

    engine::Scene* scene = game.world.Scenes().GetScene("Odd");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->Find("Room")->GetComponent<RoomManager>(), nullptr);
    // The broken reference stays null while the room component around it is still built. Code that
    // uses DoorManager must therefore allow for null.
    EXPECT_FALSE(scene->Find("Room")->GetComponent<RoomManager>()->DoorManager);
    // The object is made although neither its kind nor its sprite could be used.
    EXPECT_NE(scene->Find("Pot"), nullptr);
    EXPECT_EQ(game.world.Scenes().GetScene("Absent"), nullptr);

    // The texts are gathered into a plain list so that the matchers can search it. The same
    // wording that the check returns is expected in the log, which shows that loading reports the
    // problems the check finds.
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::Lines()) errors.push_back(line.Text);
    EXPECT_THAT(errors, Contains(HasSubstr("Objects[0].Fields.DoorManager: no object \"Gate\"")));
    EXPECT_THAT(errors, Contains(HasSubstr("Objects[1].Kind: unknown kind \"Pot\"")));
    EXPECT_THAT(errors, Contains(HasSubstr("Objects[1].Sprite: no sprite \"Sprites/Missing\"")));
    EXPECT_THAT(errors, Contains(HasSubstr("Rooms/Absent.json: missing")));
}
