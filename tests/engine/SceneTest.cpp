/*
 * Checks when scenes load and unload, and which objects live through it. Requests are only queued:
 * the change happens when the world ticks, so each test asks, ticks and then looks at the loaded
 * names. The builders registered by the fixture give each scene one root object that adds to a
 * shared count when destroyed, which shows how many scenes were really torn down.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {

std::vector<std::string> LoadedNames(World& world) {
    std::vector<std::string> names;
    for (Scene* s : world.Scenes().LoadedScenes()) names.push_back(s->Name());
    return names;
}

struct Counter : Component {
    int* Destroyed = nullptr;
    void OnDestroy() override { ++*Destroyed; }
};

class SceneLoads : public ::testing::Test {
protected:
    World world;
    int destroyed = 0;

    void SetUp() override {
        for (const char* name : {"Menu", "GamePlay", "Room1"}) {
            // The name is captured as a pointer to a string literal, so it stays valid when the
            // builder runs long after the loop.
            world.Scenes().Register(name, [this, name](Scene& scene) {
                scene.CreateObject(std::string(name) + "Root").AddComponent<Counter>().Destroyed = &destroyed;
            });
        }
    }
};

} // namespace

TEST_F(SceneLoads, LoadCompletesAtTheEndOfTheFrame) {
    world.Scenes().LoadScene("Menu");
    EXPECT_TRUE(LoadedNames(world).empty());
    world.TickFixed();
    EXPECT_EQ(LoadedNames(world), (std::vector<std::string>{"Menu"}));
    EXPECT_NE(world.Scenes().GetScene("Menu")->Find("MenuRoot"), nullptr);
}

TEST_F(SceneLoads, SingleReplacesAdditiveAddsSurvivorsStay) {
    world.Scenes().LoadScene("Menu");
    world.TickFixed();
    // Core carries no Counter, so the destroyed count speaks only of the scene roots.
    GameObject& core = world.Scenes().GetScene("Menu")->CreateObject("Core");
    world.Scenes().MarkSurvivor(core);
    Ref<GameObject> coreRef = core;

    world.Scenes().LoadScene("GamePlay");
    // Both requests wait for the same tick and are carried out in order. The other way round, the
    // single load would remove Room1 again.
    world.Scenes().LoadScene("Room1", LoadSceneMode::Additive);
    world.TickFixed();
    EXPECT_EQ(LoadedNames(world), (std::vector<std::string>{"GamePlay", "Room1"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(coreRef);

    world.Scenes().LoadScene("Menu");
    world.TickFixed();
    EXPECT_EQ(LoadedNames(world), (std::vector<std::string>{"Menu"}));
    // MenuRoot went with the first change, GamePlayRoot and Room1Root with this one: 1 + 2 = 3.
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(coreRef);
    // The survivor now belongs to the persistent scene, which the list of loaded scenes does not
    // include.
    EXPECT_EQ(world.Scenes().PersistentScene().Find("Core"), coreRef.Get());
}

TEST_F(SceneLoads, UnknownSceneReplacesNothing) {
    world.Scenes().LoadScene("Menu");
    world.TickFixed();
    world.Scenes().LoadScene("Nowhere");
    world.TickFixed();
    EXPECT_EQ(LoadedNames(world), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(destroyed, 0);
}

TEST_F(SceneLoads, ResolverProvidesUnregisteredScenes) {
    // The return value tells whether the name is known. Objects are created only after the name is
    // accepted, so a refused name leaves the scene as it was.
    world.Scenes().SetResolver([](const std::string& name, Scene& scene) {
        if (name != "Level3") return false;
        scene.CreateObject("Clue");
        return true;
    });
    EXPECT_TRUE(world.Scenes().Exists("Level3"));
    EXPECT_FALSE(world.Scenes().Exists("Level4"));
    world.Scenes().LoadScene("Level3", LoadSceneMode::Additive);
    world.TickFixed();
    EXPECT_NE(world.Scenes().GetScene("Level3")->Find("Clue"), nullptr);
}

TEST_F(SceneLoads, UnloadRemovesOnlyThatScene) {
    world.Scenes().LoadScene("GamePlay");
    world.Scenes().LoadScene("Room1", LoadSceneMode::Additive);
    world.TickFixed();
    world.Scenes().UnloadScene("Room1");
    world.TickFixed();
    EXPECT_EQ(LoadedNames(world), (std::vector<std::string>{"GamePlay"}));
    EXPECT_EQ(destroyed, 1);
}
