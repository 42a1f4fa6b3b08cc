// How components are called through their lives: a newcomer's first read about the object model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

// Writes every life call it gets into a shared journal.
class Recorder : public Component {
public:
    // The journal is kept by reference, so it must outlive the recorder. Tests that share one
    // between several recorders see the calls in the order they really happened.
    Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    // Awake prints this value, so the journal tells whether a field set after AddComponent was in
    // place before the component woke.
    std::string Setting = "default";
    void Awake() override { _journal.push_back(_tag + ".Awake(" + Setting + ")"); }
    void OnEnable() override { _journal.push_back(_tag + ".OnEnable"); }
    void Start() override { _journal.push_back(_tag + ".Start"); }
    void Update() override { _journal.push_back(_tag + ".Update"); }
    void OnDisable() override { _journal.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { _journal.push_back(_tag + ".OnDestroy"); }

private:
    std::vector<std::string>& _journal;
    std::string _tag;
};

// Hands over the lines gathered so far and leaves the journal empty, so each expectation covers
// just the calls since the previous Take. Called with its result unused, it drops calls a test
// does not care about.
std::vector<std::string> Take(std::vector<std::string>& journal) { return std::exchange(journal, {}); }

using Journal = std::vector<std::string>;

} // namespace

TEST(ObjectLife, CallsComeInOrderAcrossFrames) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>(j, "a");
    // On an active object AddComponent wakes and enables the component before it returns. Start is
    // held back until the next frame.
    EXPECT_EQ(Take(j), (Journal{"a.Awake(default)", "a.OnEnable"}));

    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.Start", "a.Update"}));
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.Update"}));

    // The frame between the two SetActive calls adds no Update, and coming back brings OnEnable
    // alone: Awake and Start are not repeated.
    a.SetActive(false);
    world.TickFixed();
    a.SetActive(true);
    EXPECT_EQ(Take(j), (Journal{"a.OnDisable", "a.OnEnable"}));

    world.Destroy(a);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    // The marked object still gets a full Update in its last frame. OnDisable then comes before
    // OnDestroy.
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST(ObjectLife, InactiveObjectsWaitForActivationBeforeWakingAndStarting) {
    Journal j;
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    // The child itself is never switched off. An inactive parent is enough to keep its components
    // from waking.
    parent.SetActive(false);
    child.AddComponent<Recorder>(j, "c");
    world.TickFixed();
    EXPECT_TRUE(j.empty());

    parent.SetActive(true);
    // Waking happens inside SetActive, while Start still waits for the tick below.
    EXPECT_EQ(Take(j), (Journal{"c.Awake(default)", "c.OnEnable"}));
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"c.Start", "c.Update"}));
}

TEST(ObjectLife, DeactivatedBeforeItsFirstFrameStartsOnlyWhenActiveAgain) {
    Journal j;
    World world;
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>(j, "a");
    a.SetActive(false);
    // Drops the Awake, OnEnable and OnDisable that came before the first frame, so the journal
    // shows only what the idle frames do.
    Take(j);
    world.TickFixed();
    world.TickFixed();
    EXPECT_TRUE(j.empty());
    a.SetActive(true);
    world.TickFixed();
    // The pending Start outlasts the two idle frames and runs after the new OnEnable. Awake is
    // missing because it ran when the component was added.
    EXPECT_EQ(Take(j), (Journal{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST(ObjectLife, DisabledComponentWakesButDoesNotStart) {
    Journal j;
    World world;
    GameObject& a = world.CreateObject("A");
    {
        // The scope holds back waking, so SetEnabled(false) takes effect first. Without it
        // AddComponent would have called OnEnable before the component could be disabled.
        World::ConstructionScope build(world);
        a.AddComponent<Recorder>(j, "a").SetEnabled(false);
    }
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.Awake(default)"}));
    a.GetComponent<Recorder>()->SetEnabled(true);
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST(ObjectLife, ConstructionScopeWakesAfterTheBuilderSetFields) {
    Journal j;
    World world;
    {
        World::ConstructionScope build(world);
        GameObject& a = world.CreateObject("A");
        a.AddComponent<Recorder>(j, "a").Setting = "configured";
        a.CreateChild("B").AddComponent<Recorder>(j, "b");
        EXPECT_TRUE(j.empty());
    }
    // Closing the scope wakes the components, with no tick needed. Each one gets its Awake and
    // OnEnable before the next one wakes, parent before child.
    EXPECT_EQ(Take(j), (Journal{"a.Awake(configured)", "a.OnEnable", "b.Awake(default)", "b.OnEnable"}));
}

TEST(ObjectLife, ComponentCreatedDuringUpdateStartsNextFrame) {
    Journal j;
    World world;
    struct Spawner : Component {
        Journal* Log;
        bool Spawned = false;
        void Update() override {
            // Without this flag every frame would add another child.
            if (Spawned) return;
            Spawned = true;
            Owner().CreateChild("Spawned").AddComponent<Recorder>(*Log, "s");
        }
    };
    // Log is set only after AddComponent returns. That is early enough because Update alone reads
    // it, and no Update runs before the tick.
    world.CreateObject("Root").AddComponent<Spawner>().Log = &j;
    world.TickFixed();
    // The new component wakes in the middle of the running Update, but this frame's Start and
    // Update pass it by.
    EXPECT_EQ(Take(j), (Journal{"s.Awake(default)", "s.OnEnable"}));
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"s.Start", "s.Update"}));
}

TEST(ObjectLife, HandlesReadNullOnceTheTargetIsDestroyed) {
    Journal j;
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& child = a.CreateChild("Child");
    // Both handles point below the object that gets destroyed, so the test also covers destruction
    // reaching children and their components.
    Ref<Recorder> component = child.AddComponent<Recorder>(j, "c");
    Ref<GameObject> object = child;

    world.Destroy(a);
    EXPECT_TRUE(object && component) << "still alive until the frame ends";
    EXPECT_TRUE(a.IsDestroying());
    world.TickFixed();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // After the frame the handle gives null, not a pointer to freed memory.
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(world.ComponentCount(), 0u);
}

TEST(ObjectLife, DestroyingOneComponentLeavesTheObject) {
    Journal j;
    World world;
    GameObject& a = world.CreateObject("A");
    Recorder& first = a.AddComponent<Recorder>(j, "first");
    a.AddComponent<Recorder>(j, "second");
    Take(j);
    world.Destroy(first);
    world.Destroy(first);  // asking twice destroys once
    world.TickFixed();
    // Both Starts run before the first Update, and within each step the components go in the order
    // they were added. The one marked for destruction takes part in the whole frame.
    EXPECT_EQ(Take(j), (Journal{"first.Start", "second.Start", "first.Update", "second.Update",
                                "first.OnDisable", "first.OnDestroy"}));
    EXPECT_EQ(a.ComponentCount(), 1u);
}

TEST(ObjectLife, HierarchyPathsFindAndReparent) {
    Journal j;
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = canvas.CreateChild("Panel");
    GameObject& button = panel.CreateChild("Button");
    EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
    EXPECT_EQ(canvas.Find("Panel/Button"), &button);
    EXPECT_EQ(canvas.Find("Panel/Nothing"), nullptr);
    // A search from an object begins with its children's names, one from a scene with the names of
    // its root objects. Objects made through the world are found in the persistent scene.
    EXPECT_EQ(world.Scenes().PersistentScene().Find("Canvas/Panel"), &panel);

    // Button already lies below Canvas, so this would make Canvas its own ancestor. The call
    // leaves the parent as it was.
    canvas.SetParent(&button);  // a cycle is refused
    EXPECT_EQ(canvas.Parent(), nullptr);

    button.AddComponent<Recorder>(j, "b");
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    Take(j);
    button.SetParent(&hidden);
    // Moving below an inactive object makes the button inactive too, and OnDisable runs inside
    // SetParent.
    EXPECT_EQ(Take(j), (Journal{"b.OnDisable"}));
    EXPECT_EQ(button.Path(), "Hidden/Button");
}

TEST(ObjectLife, WorldPositionFollowsParentScaleAndRotation) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.LocalPosition = {10, 0, 0};
    parent.LocalScale = {2, 2, 1};
    parent.LocalRotation = 90;
    GameObject& child = parent.CreateChild("Child");
    child.LocalPosition = {1, 0, 0};
    // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), turned
    // by 90 degrees (0, 2), and moved by (10, 0) ends at (10, 2).
    Vec3 p = child.Position();
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 2, 1e-5);
    // The same steps backwards: (10, 4) less (10, 0) is (0, 4), turned back by 90 degrees (4, 0),
    // and divided by the scale of 2 gives (2, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_NEAR(child.LocalPosition.X, 2, 1e-5);
    EXPECT_NEAR(child.LocalPosition.Y, 0, 1e-5);
}

TEST(ObjectLife, MessagesReachNamedHandlersOfEveryComponent) {
    Journal j;
    World world;
    GameObject& a = world.CreateObject("A");
    int shown = 0;
    a.AddComponent<Recorder>(j, "unused");  // has no handlers
    auto& page = a.AddComponent<Component>();
    page.AddMessageHandler("OnAnimationShowEnd", [&] { ++shown; });
    // The result tells whether a handler of that name was found on the object. A component without
    // handlers does not stop the search.
    EXPECT_TRUE(a.SendMessage("OnAnimationShowEnd"));
    EXPECT_FALSE(a.SendMessage("OnAnimationHideEnd"));
    EXPECT_EQ(shown, 1);
}

TEST(ObjectLife, WhatASceneLoadBuildsStartsBeforeItsFirstFrameIsDrawn) {
    Journal j;
    World world;
    world.Scenes().Register("Menu", [&j](Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>(j, "a"); });
    // The draw step stands for the display: it is the frame's last.
    world.AddFrameStep(FramePhase::Draw, [&j](float) { j.push_back("draw"); });
    world.Scenes().LoadScene("Menu");
    world.TickFixed();
    // Start comes before the draw but there is no Update. An object made before the tick would
    // have had both, so the scene is built after this frame's updates.
    EXPECT_EQ(Take(j), (Journal{"a.Awake(default)", "a.OnEnable", "a.Start", "draw"}));
    world.TickFixed();
    EXPECT_EQ(Take(j), (Journal{"a.Update", "draw"})) << "started once";
}

TEST(ObjectLife, AFrameStepMayRemoveItselfOrAddAnotherWhileTheStepsRun) {
    World world;
    Journal ran;
    int first = 0;
    // The step needs its own id to remove itself, and the id exists only once AddFrameStep has
    // returned. That is why it is captured by reference and declared beforehand.
    first = world.AddFrameStep(FramePhase::Audio, [&](float) {
        ran.push_back("first");
        // The lambda goes on using its captures after this call, so a removed step has to stay
        // alive until it returns.
        world.RemoveFrameStep(first);
        world.AddFrameStep(FramePhase::Audio, [&](float) { ran.push_back("added"); });
    });
    world.AddFrameStep(FramePhase::Audio, [&](float) { ran.push_back("last"); });
    world.TickFixed();
    // Changing the list in the middle of the run must not skip the step behind the removed one.
    EXPECT_EQ(Take(ran), (Journal{"first", "last"})) << "the added step waits for the next frame";
    world.TickFixed();
    EXPECT_EQ(Take(ran), (Journal{"last", "added"})) << "the removed step is gone";
}
