// Boot and the scene changes behind the black page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "core/BlackPage.h"
#include "core/BlackPageAnimatorHandler.h"
#include "core/Core.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/SceneController.h"
#include "core/Scenes.h"
#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"

using namespace CoreFixtures;
using ::testing::ElementsAre;

namespace {

// Runs the real core and scene controllers in a test world, where scenes are built by registered
// builders instead of files. A load that fades first turns the page black, then swaps the scene,
// then clears the page and reports the scene through OnLoadSceneEvent. The tests start a load,
// step frames or whole fades, and compare the loaded scene names with what `ready` has collected.
// Nothing advances without frames, so each expectation depends on how much time was stepped before
// it.
class ScenesTest : public ::testing::Test {
protected:
    // Declared before `game`, whose initializer reads this folder's root: members are built in
    // declaration order.
    ContentFolder content;
    std::vector<SceneEnum> ready;  // what OnLoadSceneEvent reported
    TestWorld game{content.Root().string()};  // last: gone before what its scenes report to

    void SetUp() override {
        content.WriteDatabase(MakeDatabase(1));
        game.world.Scenes().Register("Core", [](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Core");
            Core& core = root.AddComponent<Core>();
            root.AddComponent<MainManager>();
            root.AddComponent<Conversation::StoryMode>().RoomStories = MakeStory(1);
            engine::GameObject& page = root.CreateChild("BlackPage");
            BlackPage& black = page.AddComponent<BlackPage>();
            engine::GameObject& animated = page.CreateChild("Black");
            // The animator sits on the child, so the page needs pointers down to it, and the
            // handler beside the animator needs one back up to the page.
            black.BlackObject = &animated;
            black.MyAnimator = &animated.AddComponent<engine::Animator>();
            black.MyAnimator->SetController(BlackPage::FadeController());
            animated.AddComponent<BlackPageAnimatorHandler>().BlackParent = &black;
            animated.SetActive(false);
            core.BlackPageRefrence = &black;
            core.PleaseWaitObj = &root.CreateChild("PleaseWait");
        });
        auto controller = [](SceneEnum which) {
            // `which` is captured by value: the builder runs long after the outer lambda has
            // returned, when a reference to its parameter would dangle.
            return [which](engine::Scene& scene) {
                scene.CreateObject("Controller").AddComponent<SceneController>().MyScene = which;
            };
        };
        game.world.Scenes().Register("Menu", controller(SceneEnum::Menu));
        game.world.Scenes().Register("GamePlay", controller(SceneEnum::GamePlay));
        game.world.Scenes().Register("Video", controller(SceneEnum::Video));
        Scenes::OnLoadSceneEvent.Add([this](SceneEnum scene) { ready.push_back(scene); });
    }

    // The persistent scene is not in this list, so once the menu is open the result is just "Menu"
    // although the core object is still alive.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (engine::Scene* scene : game.world.Scenes().LoadedScenes()) names.push_back(scene->Name());
        return names;
    }
    // Goes through the core without a check, so call it only after the Core scene has been loaded
    // and has started.
    BlackPage& Page() const { return *Core::Instance()->BlackPageRefrence; }
    // Long enough for a fade and the scene load that follows it.
    void Fade() { game.Seconds(BlackPage::FadeSeconds + 0.1f); }
    // Boots and lets both fades end, leaving the menu open and ready.
    void BootToMenu() {
        game.world.Scenes().LoadScene("Core");
        game.Frames(2);
        // The first fade ends in black and opens the menu, the second clears the page and reports
        // it. Tests that call this therefore begin with Menu already in `ready`.
        Fade();
        Fade();
    }
};

} // namespace

TEST_F(ScenesTest, BootOpensTheFirstSceneBehindTheFade) {
    game.world.Scenes().LoadScene("Core");
    game.Frames(2);
    ASSERT_NE(Core::Instance(), nullptr);
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Core);
    EXPECT_FALSE(Core::Instance()->PleaseWaitObj->ActiveSelf());
    EXPECT_EQ(LevelsDatabase::Instance()->Levels.size(), 24u);
    // True as soon as the fade begins, not when the screen is covered: half a fade later the alpha
    // is still between 0.2 and 0.8.
    EXPECT_TRUE(Page().IsBlack());
    EXPECT_TRUE(Page().BlackObject->ActiveSelf());

    game.Seconds(BlackPage::FadeSeconds / 2);
    const float halfway = engine::HierarchyAlpha(*Page().BlackObject);
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_THAT(Loaded(), ElementsAre("Core")) << "the menu waits for the black screen";

    Fade();
    EXPECT_THAT(Loaded(), ElementsAre("Menu"));
    // The core moved to the persistent scene and so outlived the scene that made it. Comparing
    // addresses shows it is the same object and not a second one.
    EXPECT_EQ(game.world.Scenes().PersistentScene().Find("Core"), &Core::Instance()->Owner());
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Menu);
    EXPECT_EQ(Scenes::LastScene(), SceneEnum::Core);
    // The flag drops when the fade-out starts, while the black object stays active until the
    // animation ends.
    EXPECT_FALSE(Page().IsBlack());
    EXPECT_TRUE(ready.empty()) << "the fade-out has not ended";

    Fade();
    EXPECT_THAT(ready, ElementsAre(SceneEnum::Menu));
    EXPECT_FALSE(Page().BlackObject->ActiveSelf());
}

// CatchScene carries the way back. The controller writes its scene there in the first frame, the
// core empties it in the second, and after one fade GamePlay is open again instead of the menu.
TEST_F(ScenesTest, ASceneOpenedWithoutTheCoreBootsAndIsReopened) {
    game.world.Scenes().LoadScene("GamePlay");
    game.Frames(1);  // the scene starts right after its load and sends for the core
    EXPECT_EQ(Scenes::CatchScene, "GamePlay");
    EXPECT_EQ(Scenes::CatchSceneEnum, SceneEnum::GamePlay);

    game.Frames(1);
    EXPECT_THAT(Loaded(), ElementsAre("Core")) << "loaded at once: there is no fade page yet";
    EXPECT_EQ(Scenes::CatchScene, "") << "the core took it when it started";
    Fade();
    EXPECT_THAT(Loaded(), ElementsAre("GamePlay"));
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay);
}

TEST_F(ScenesTest, ASecondLoadDuringTheFadeReplacesTheFirst) {
    BootToMenu();
    // Three frames are far less than a fade, so this load is still waiting for the black screen
    // when the next one arrives and takes its place. Video is not reported at all.
    Scenes::Load(SceneEnum::Video, true);
    game.Frames(3);
    Scenes::Load(SceneEnum::GamePlay, true);
    game.Frames(3);
    EXPECT_THAT(Loaded(), ElementsAre("Menu"));
    Fade();
    EXPECT_THAT(Loaded(), ElementsAre("GamePlay"));
    Fade();
    EXPECT_THAT(ready, ElementsAre(SceneEnum::Menu, SceneEnum::GamePlay));

    // The callbacks are kept: a repeated end event runs the same one again.
    Page().OnAnimationHideEnd();
    EXPECT_THAT(ready, ElementsAre(SceneEnum::Menu, SceneEnum::GamePlay, SceneEnum::GamePlay));
}

TEST_F(ScenesTest, HidingAPageThatIsNotBlackReportsAtOnce) {
    BootToMenu();
    // Drops the Menu entry that BootToMenu left behind.
    ready.clear();
    Scenes::Load(SceneEnum::Video, false);
    game.Frames(2);
    EXPECT_THAT(Loaded(), ElementsAre("Video"));
    EXPECT_THAT(ready, ElementsAre(SceneEnum::Video)) << "no fade, so no animation to wait for";
}

TEST_F(ScenesTest, SceneNamesAndTheRoomOfTheCurrentLevel) {
    EXPECT_EQ(Scenes::GetSceneName(SceneEnum::Video), "Video");
    // 4 lies outside the named scenes, and the lookup answers with an empty name instead of
    // failing.
    EXPECT_EQ(Scenes::GetSceneName(static_cast<SceneEnum>(4)), "");
    game.world.Scenes().LoadScene("Core");
    game.Frames(2);
    std::vector<std::string> added;
    // Neither name expected below is registered in SetUp, so both reach this resolver, which keeps
    // them in the order asked.
    game.world.Scenes().SetResolver([&](const std::string& name, engine::Scene&) {
        added.push_back(name);
        return true;
    });
    // Index 2 lies in the first room's 24 levels, hence "Room1Scene" for the room.
    MainManager::Instance()->SetPlayedLevelIndex(2);
    Scenes::LoadRoom(0);
    // Leaves no name in the list. The same call does so two lines on, once level 2 has a scene
    // name: the level comes from the played index, not from the argument 0.
    Scenes::LoadLevel(0);
    LevelsDatabase::Instance()->Levels[2].SceneName = "Clock";
    Scenes::LoadLevel(0);
    game.Frames(1);
    EXPECT_THAT(added, ElementsAre("Room1Scene", "Clock"));
}

TEST_F(ScenesTest, TheFadeBackWaitsUntilTheNewSceneIsDrawnWhole) {
    // Five full-screen pictures: more than a frame's share of rasterizing, so they take three frames.
    for (int i = 0; i < 5; ++i)
        content.Write("Sprites/Wall" + std::to_string(i) + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='90' "
                      "height='160'><rect width='90' height='160' fill='#208040'/></svg>");
    // Registering the name again replaces the plain GamePlay builder from SetUp for this test.
    game.world.Scenes().Register("GamePlay", [](engine::Scene& scene) {
        scene.CreateObject("Controller").AddComponent<SceneController>().MyScene = SceneEnum::GamePlay;
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < 5; ++i) {
            auto& rect = canvas.CreateChild("Wall").AddComponent<engine::RectTransform>();
            rect.SetAnchorsAndPivot({0, 0});
            rect.SizeDelta = {1080, 1920};
            rect.Owner().AddComponent<engine::Image>().Sprite =
                engine::Display::Current()->LoadSprite("Sprites/Wall" + std::to_string(i));
        }
    });
    BootToMenu();
    Scenes::Load(SceneEnum::GamePlay, true);
    int waiting = 0;
    // Stops at the very frame the scene is swapped, so the count below starts there. The cap of 60
    // turns a load that does not come into a failed expectation instead of an endless loop.
    for (int i = 0; i < 60 && Loaded() != std::vector<std::string>{"GamePlay"}; ++i) game.Frames(1);
    for (; game.display.SpritesWaiting(); game.Frames(1)) {
        ++waiting;
        EXPECT_EQ(engine::HierarchyAlpha(*Page().BlackObject), 1.0f) << "still black at frame " << waiting;
    }
    // One share of the pictures is drawn in the frame that loads the scene, so of the three frames
    // the loop sees two.
    EXPECT_EQ(waiting, 2);
    Fade();
    EXPECT_THAT(ready, ElementsAre(SceneEnum::Menu, SceneEnum::GamePlay));
}
