/*
 * Steps the animator through small controllers written as JSON and checks what reaches the object:
 * its alpha, scale, offset and active flag, and the events sent to its handlers. Most tests build
 * a controller from text, set parameters, run a number of fixed frames of 1/60 s and compare with
 * values worked out from the key times. The frame counts therefore belong to the durations in the
 * JSON, and changing one means working out the other again. The last two tests cover the loading
 * and checking of the definitions themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// A definition that is refused fails the test with the parser's own message and yields null, so
// the failure names the bad field.
std::shared_ptr<const AnimatorController> Controller(const char* json) {
    std::string error;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(json), "test", &error);
    EXPECT_TRUE(controller) << error;
    return controller ? std::make_shared<const AnimatorController>(*controller) : nullptr;
}

// Searches everything logged since the last Log::Clear, which SetUp calls before each
// AnimatorTest.
bool Logged(const std::string& part) {
    auto lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.Text.find(part) != std::string::npos; });
}

// Counts the animation events that reach the object, by handler name.
struct Receiver : Component {
    // A name never called reads as 0, because operator[] creates the entry.
    std::map<std::string, int> Calls;
    // Runs inside the animator's step, after the count has gone up, so a test can change the
    // animator from within its own event.
    std::function<void(const std::string&)> OnCall;
    explicit Receiver(std::vector<std::string> handlers) {
        // Registers one handler for each name. The lambda holds its own copy of the name, as the
        // loop variable does not outlive the loop.
        for (auto& name : handlers)
            AddMessageHandler(name, [this, name] {
                ++Calls[name];
                if (OnCall) OnCall(name);
            });
    }
};

struct AnimatorTest : ::testing::Test {
    // The order of these members matters: the object is created in the world and the animator on
    // the object, and members are initialised in the order of their declaration.
    World world;
    GameObject& object = world.CreateObject("Page");
    Animator& animator = object.AddComponent<Animator>();

    void SetUp() override { Log::Clear(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.TickFixed();
    }
    // Needs an AlphaGroup on the object. The tests add none themselves: an alpha track provides it
    // once its controller is in use.
    float Alpha() const { return object.GetComponent<AlphaGroup>()->Alpha; }
};

// The black page: a bool drives a fade in and out, and each fade reports its end once.
const char* Fade = R"({
  "parameters": [{"name": "Show", "type": "bool"}],
  "defaultState": "Hidden",
  "states": [
    {"name": "Hidden", "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}]}]},
    {"name": "FadeIn", "duration": 0.5,
     "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
     "events": [{"time": 0.5, "handler": "OnAnimationShowEnd"}]},
    {"name": "Black", "duration": 1, "loop": true, "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}]}]},
    {"name": "FadeOut", "duration": 0.5,
     "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}],
     "events": [{"time": 0.5, "handler": "OnAnimationHideEnd"}]}
  ],
  "transitions": [
    {"from": "Hidden", "to": "FadeIn", "conditions": [{"parameter": "Show", "equals": true}]},
    {"from": "FadeIn", "to": "Black", "exitTime": 1},
    {"from": "Black", "to": "FadeOut", "conditions": [{"parameter": "Show", "equals": false}]},
    {"from": "FadeIn", "to": "FadeOut", "conditions": [{"parameter": "Show", "equals": false}]},
    {"from": "FadeOut", "to": "Hidden", "exitTime": 1}
  ]
})";

TEST_F(AnimatorTest, BoolDrivenFadeTweensAlphaAndReportsEachEndOnce) {
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnAnimationShowEnd", "OnAnimationHideEnd"});
    animator.SetController(Controller(Fade));
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
    Frames(3);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    animator.SetBool("Show", true);
    EXPECT_TRUE(animator.GetBool("Show"));
    // 15 frames are 0.25 s, half of the 0.5 s fade, so alpha and the normalised time are both 0.5.
    // The frame that takes the transition already counts towards the new state.
    Frames(15);  // the transition, then a quarter second of fading
    EXPECT_TRUE(animator.IsInState("FadeIn"));
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4);
    Frames(15);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(receiver.Calls["OnAnimationShowEnd"], 1);
    // Black loops for a second without an event of its own, so the count can only grow if FadeIn
    // were to fire its end again.
    Frames(60);
    EXPECT_TRUE(animator.IsInState("Black"));
    EXPECT_EQ(receiver.Calls["OnAnimationShowEnd"], 1) << "the end event fires once per pass";

    animator.SetBool("Show", false);
    // 30 frames for the fade and one to spare: the event at 0.5 s has fired. The exit to Hidden
    // follows within the next two frames.
    Frames(31);
    EXPECT_EQ(receiver.Calls["OnAnimationHideEnd"], 1);
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(receiver.Calls["OnAnimationHideEnd"], 1);
}

TEST_F(AnimatorTest, FadeBackBeforeTheEndSkipsTheShowEndEvent) {
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnAnimationShowEnd", "OnAnimationHideEnd"});
    animator.SetController(Controller(Fade));
    animator.SetBool("Show", true);
    // 10 of the 30 frames of the fade in, so its event at 0.5 s is not reached. The way from
    // FadeIn to FadeOut has no exit time and is open at once, and 40 frames cover the whole fade
    // out.
    Frames(10);
    animator.SetBool("Show", false);
    Frames(40);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_EQ(receiver.Calls["OnAnimationShowEnd"], 0);
    EXPECT_EQ(receiver.Calls["OnAnimationHideEnd"], 1);
}

// A door: a trigger shakes it from any state, and the shake is an offset that returns home.
const char* Door = R"({
  "parameters": [{"name": "Shake", "type": "trigger"}, {"name": "Open", "type": "trigger"}],
  "states": [
    {"name": "Idle"},
    {"name": "Shake", "duration": 0.3, "tracks": [{"property": "offset", "keys": [
      {"time": 0, "value": [0, 0]}, {"time": 0.1, "value": [10, 0]}, {"time": 0.2, "value": [-10, 0]}, {"time": 0.3, "value": [0, 0]}]}]},
    {"name": "Opened"}
  ],
  "transitions": [
    {"from": "*", "to": "Shake", "conditions": [{"parameter": "Shake"}]},
    {"from": "Shake", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Opened", "conditions": [{"parameter": "Open"}]}
  ]
})";

TEST_F(AnimatorTest, TriggersAreConsumedOnceByTheTransitionThatUsesThem) {
    animator.SetController(Controller(Door));
    // The place the shake must add to and return to. Starting away from zero shows that the offset
    // is not written as an absolute position.
    object.LocalPosition = {100, 50, 0};
    animator.SetTrigger("Shake");
    animator.SetTrigger("Shake");  // a trigger is a flag, not a count
    Frames(5);                     // the shake starts in the first frame: 5/60 s into it
    EXPECT_TRUE(animator.IsInState("Shake"));
    // The first key after the start puts the offset at 10 after 0.1 s. At 5/60 s it is 5/6 of the
    // way, so X is about 108.33.
    EXPECT_NEAR(object.LocalPosition.X, 100 + 10 * (5.0f / 6), 1e-3);
    object.LocalPosition.Y = 70;   // the game moves the door meanwhile
    // 25 frames in all, well past the 18 that the 0.3 s shake takes. Only the animator's own
    // offset is taken off again, so the Y of 70 set meanwhile remains.
    Frames(20);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(object.LocalPosition, (Vec3{100, 70, 0})) << "home, with the game's own move kept";
    Frames(30);
    EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was used up";

    // Set while no transition can take it, a trigger waits: "Open" only leaves Idle.
    animator.SetTrigger("Shake");
    Frames(2);
    animator.SetTrigger("Open");
    // 7 frames into the shake, so it is still running and "Open" has no transition to use it.
    Frames(5);
    EXPECT_TRUE(animator.IsInState("Shake"));
    // The shake ends, Idle is entered, and the waiting "Open" leads on to Opened without being set
    // again.
    Frames(20);
    EXPECT_TRUE(animator.IsInState("Opened")) << "taken once the shake was over";

    // Any-state into the playing state restarts it only on a trigger.
    animator.SetTrigger("Shake");
    // "*" also leads out of Opened. 10 frames in, the shake is more than half over, so the small
    // time after the next trigger can only come from a new start.
    Frames(10);
    animator.SetTrigger("Shake");
    Frames(1);
    EXPECT_NEAR(animator.NormalizedTime(), (1.0f / 60) / 0.3f, 1e-3) << "restarted";
    animator.ResetTrigger("Shake");
}

TEST_F(AnimatorTest, UiObjectsShakeByTheirAnchoredPosition) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchoredPosition = {300, 40};
    object.LocalPosition = {1, 2, 3};
    animator.SetController(Controller(Door));
    animator.SetTrigger("Shake");
    // 6 frames are 0.1 s, exactly the key with the offset of 10: 300 + 10 = 310.
    Frames(6);
    EXPECT_NEAR(rect.AnchoredPosition.X, 310, 1e-3);
    EXPECT_EQ(object.LocalPosition, (Vec3{1, 2, 3})) << "the canvas places it, not the transform";
    // 26 frames in all, past the end of the shake, so the anchored position must be back to its
    // exact start.
    Frames(20);
    EXPECT_EQ(rect.AnchoredPosition, (Vec2{300, 40}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOnEveryPass) {
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnPassStart", "OnBeat"});
    animator.SetController(Controller(R"({
      "states": [{"name": "Beat", "duration": 0.25, "loop": true,
                  "events": [{"time": 0, "handler": "OnPassStart"}, {"time": 0.25, "handler": "OnBeat"}]}]
    })"));
    // A pass takes 15 frames. The end of the fourth pass and the start of the fifth fall on the
    // same moment, so the event at 0 has fired once more than the one at 0.25.
    Frames(60);  // one second: four whole passes
    EXPECT_EQ(receiver.Calls["OnBeat"], 4);
    EXPECT_EQ(receiver.Calls["OnPassStart"], 5) << "the fifth pass has begun";
    // For a looping state the normalised time goes on counting whole passes instead of returning
    // to 0.
    EXPECT_NEAR(animator.NormalizedTime(), 4, 1e-3);

    // From 1.0 s to 1.6 s the ends at 1.25 s and 1.5 s are crossed. Neither may be lost in the
    // long step, so both counts rise by two.
    world.Tick(0.6f);  // one long frame crosses two ends
    EXPECT_EQ(receiver.Calls["OnBeat"], 6);
    EXPECT_EQ(receiver.Calls["OnPassStart"], 7);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAHandlerMayJumpMidStep) {
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnFirst", "OnSecond", "OnRemoved"});
    animator.SetController(Controller(R"({
      "states": [
        {"name": "Idle", "duration": 0.1, "events": [{"time": 0.05, "handler": "OnFirst"}, {"time": 0.05, "handler": "OnSecond"}]},
        {"name": "Key_Remove", "duration": 0.2, "events": [{"time": 0, "handler": "OnRemoved"}],
         "tracks": [{"property": "scale", "keys": [{"time": 0, "value": 1, "ease": "out"}, {"time": 0.2, "value": 0}]}]}
      ]
    })"));
    // Play changes the state at once, without a frame, but events and tracks wait for the next
    // step.
    animator.Play("Key_Remove");
    EXPECT_TRUE(animator.IsInState("Key_Remove"));
    EXPECT_EQ(receiver.Calls["OnRemoved"], 0) << "fires at the next step";
    Frames(6);  // 0.1 s: half way, an eased-out curve is 7/8 of the way down
    EXPECT_EQ(receiver.Calls["OnRemoved"], 1);
    // The ease on the first key shapes the way to the second. Half way in time it has covered 1 -
    // 0.5^3 = 0.875, which leaves a scale of 0.125.
    EXPECT_NEAR(object.LocalScale.X, 0.125f, 1e-3);
    EXPECT_FLOAT_EQ(object.LocalScale.Z, 1);

    // An unknown name is only logged, and the state now playing goes on.
    animator.Play("Missing");
    EXPECT_TRUE(animator.IsInState("Key_Remove"));
    EXPECT_TRUE(Logged("no state \"Missing\""));

    // Both events of Idle lie at 0.05 s and so come due in the same step. The jump made by the
    // first must keep the second from firing.
    receiver.OnCall = [&](const std::string& name) {
        if (name == "OnFirst") animator.Play("Key_Remove");
    };
    animator.Play("Idle");
    Frames(4);
    EXPECT_EQ(receiver.Calls["OnFirst"], 1);
    EXPECT_EQ(receiver.Calls["OnSecond"], 0) << "the old state's remaining events are dropped";
    EXPECT_TRUE(animator.IsInState("Key_Remove"));
}

TEST_F(AnimatorTest, NumberConditionsAndExitTimes) {
    animator.SetController(Controller(R"({
      "parameters": [{"name": "Level", "type": "int", "default": 2}, {"name": "Speed", "type": "float"}],
      "states": [{"name": "A", "duration": 0.5}, {"name": "B"}, {"name": "C"}],
      "transitions": [
        {"from": "A", "to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Level", "greater": 2}]},
        {"from": "B", "to": "C", "conditions": [{"parameter": "Speed", "less": -1}, {"parameter": "Level", "notEqual": 5}]},
        {"from": "C", "to": "A", "conditions": [{"parameter": "Level", "equals": 5}]}
      ]
    })"));
    // The default of 2 does not satisfy "greater than 2", so the way to B opens only when the
    // level is raised to 3.
    EXPECT_EQ(animator.GetInteger("Level"), 2);
    animator.SetInteger("Level", 3);
    // The exit time is a share of the duration: 0.5 of 0.5 s is 0.25 s, or 15 frames. After 10 the
    // condition holds but the time does not, and after 20 both do.
    Frames(10);
    EXPECT_TRUE(animator.IsInState("A")) << "exit time not reached";
    Frames(10);
    EXPECT_TRUE(animator.IsInState("B"));
    // "less" is strict, so -1 does not pass a limit of -1.
    animator.SetFloat("Speed", -1);
    Frames(2);
    EXPECT_TRUE(animator.IsInState("B"));
    // Conditions are joined by and: -1.5 is below -1, and the level of 3 differs from 5, so the
    // next frame moves on to C.
    animator.SetFloat("Speed", -1.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), -1.5f);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("C"));
    animator.SetInteger("Level", 5);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("A"));
}

TEST_F(AnimatorTest, ChildActivityAtItsTimesAndMissingTargetsAreReported) {
    GameObject& star = object.CreateChild("Star");
    animator.SetController(Controller(R"({
      "states": [{"name": "Twinkle", "duration": 0.3, "loop": true, "tracks": [
        {"property": "active", "path": "Star", "keys": [{"time": 0.1, "value": false}, {"time": 0.2, "value": true}]},
        {"property": "alpha", "path": "Moon", "keys": [{"time": 0, "value": 0.5}]}]}]
    })"));
    // 7 frames are about 0.117 s, just past the key at 0.1 that hides the star. Six more reach
    // about 0.217 s, past the key at 0.2 that shows it.
    Frames(7);
    EXPECT_FALSE(star.ActiveSelf());
    Frames(6);
    EXPECT_TRUE(star.ActiveSelf());
    star.SetActive(false);  // the game's own change stands until the next key
    // An active track acts when a key is passed, not in every frame. The next key comes only in
    // the following pass, at 0.4 s.
    Frames(1);
    EXPECT_FALSE(star.ActiveSelf());
    // The track without a target is reported, while the star's track in the same state works as
    // usual.
    EXPECT_TRUE(Logged("no object \"Moon\" to animate"));
}

// The components a tween writes through are kept from frame to frame: one destroyed is never written
// again, one added later is written, and a target destroyed is let go.
TEST_F(AnimatorTest, KeptTargetsFollowTheirComponentsAndTheirObject) {
    GameObject& panel = object.CreateChild("Panel");
    auto* rect = &panel.AddComponent<RectTransform>();
    animator.SetController(Controller(R"({
      "states": [{"name": "Slide", "duration": 2, "loop": true, "tracks": [
        {"property": "alpha", "path": "Panel", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]},
        {"property": "offset", "path": "Panel", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [120, 0]}]}]}]
    })"));
    // 30 of 120 frames, a quarter of the way on both tracks: alpha 0.25 and an offset of 30.
    Frames(30);
    EXPECT_NEAR(panel.GetComponent<AlphaGroup>()->Alpha, 0.25f, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition.X, 30, 0.5f);

    world.Destroy(*panel.GetComponent<AlphaGroup>());
    world.Destroy(*rect);
    Frames(1);  // carried out at the frame's end
    // Taken after the frame that carries out the removal, so that only what the transform gains
    // from here on is measured. The offset grows by 120 over 120 frames, hence 12 in the next 12.
    const float x = panel.LocalPosition.X;
    Frames(12);
    EXPECT_EQ(panel.GetComponent<AlphaGroup>(), nullptr) << "not put back";
    EXPECT_NEAR(panel.LocalPosition.X - x, 12, 0.5f) << "without its rect the panel moves by its transform";

    auto& group = panel.AddComponent<AlphaGroup>();
    auto& newRect = panel.AddComponent<RectTransform>();
    // Once the new rect is there the offset goes to it, so the transform must stay exactly where
    // it is now.
    const Vec3 placed = panel.LocalPosition;
    Frames(12);
    // Alpha is written as a value and follows the whole time so far: 55 of 120 frames, about 0.46.
    EXPECT_NEAR(group.Alpha, (30 + 1 + 12 + 12) / 120.0f, 0.01f) << "a group added later is written";
    // The offset is applied as a change from frame to frame. The new rect gets only the 12 of its
    // own frames, not the full 55.
    EXPECT_NEAR(newRect.AnchoredPosition.X, 12, 0.5f) << "and a rect added later moves it";
    EXPECT_EQ(panel.LocalPosition, placed);

    // The target goes but the state does not: the time continues to 67 of 120 frames.
    world.Destroy(panel);
    Frames(12);
    EXPECT_NEAR(animator.NormalizedTime(), (30 + 1 + 12 + 12 + 12) / 120.0f, 1e-3) << "the animator goes on without it";
}

TEST_F(AnimatorTest, AnAnimatorWokenByAnEventStepsFromTheNextFrame) {
    // A state of 10 s with no tracks or events, used only to measure how far an animator has been
    // stepped.
    const char* counting = R"({"states": [{"name": "Run", "duration": 10}]})";
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnStart"});
    Animator* woken = nullptr;
    receiver.OnCall = [&](const std::string&) {
        // Several, so the animators' list grows past what it held while being walked.
        for (int i = 0; i < 8; ++i) {
            auto& added = world.CreateObject("Late").AddComponent<Animator>();
            added.SetController(Controller(counting));
            woken = &added;
        }
    };
    // The event at time 0 fires in the first step, so the new animators are created while the
    // system is still stepping this one.
    animator.SetController(Controller(R"({"states": [{"name": "Once", "duration": 1, "events": [{"time": 0, "handler": "OnStart"}]}]})"));
    Frames(1);
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(woken->NormalizedTime(), 0) << "not stepped in the frame that woke it";
    // 6 frames are 0.1 s, which is 0.01 of the 10 s state. woken is the last of the eight that
    // were added.
    Frames(6);
    EXPECT_NEAR(woken->NormalizedTime(), 6 / 60.0f / 10, 1e-4);
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateAndParameters) {
    auto& receiver = object.AddComponent<Receiver>(std::vector<std::string>{"OnAnimationShowEnd"});
    animator.SetController(Controller(Door));
    animator.SetTrigger("Shake");
    // Past the peak at 0.1 s and on the way back, with an offset of about 6.7, so there is
    // something to take back.
    Frames(7);
    ASSERT_NE(object.LocalPosition.X, 0);
    // The reset happens inside the call, as no frame runs before the checks. Door names no default
    // state, so the first one, Idle, takes that place.
    animator.SetEnabled(false);
    EXPECT_EQ(object.LocalPosition, Vec3{}) << "the offset is taken back";
    EXPECT_TRUE(animator.IsInState("Idle"));
    Frames(30);
    EXPECT_TRUE(animator.IsInState("Idle")) << "a disabled animator does not run";
    animator.SetEnabled(true);

    // The fall of a room item: the animation disables its own animator at the end.
    animator.SetController(Controller(R"({
      "states": [{"name": "Fall", "duration": 0.2, "events": [{"time": 0.2, "handler": "OnAnimationShowEnd"}],
                  "tracks": [{"property": "offset", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [0, 300]}]}]}]
    })"));
    // The animator is switched off from within its own step, so that step must cope with the reset
    // in the middle of its events.
    receiver.OnCall = [&](const std::string&) { animator.SetEnabled(false); };
    // The fall takes 12 of these 20 frames. The rest would show an animator that went on running
    // after the event.
    Frames(20);
    EXPECT_EQ(receiver.Calls["OnAnimationShowEnd"], 1);
    EXPECT_FALSE(animator.Enabled());
    animator.SetEnabled(true);
    Frames(20);
    EXPECT_EQ(receiver.Calls["OnAnimationShowEnd"], 2) << "enabled again, it falls again from the start";
}

TEST_F(AnimatorTest, WrongParameterUseIsWarnedAndChangesNothing) {
    animator.SetController(Controller(Door));
    animator.SetBool("Shake", true);
    EXPECT_TRUE(Logged("parameter \"Shake\" is a trigger, not a bool"));
    animator.SetTrigger("Nope");
    EXPECT_TRUE(Logged("no parameter \"Nope\""));
    EXPECT_FALSE(animator.GetBool("Shake"));
    // Gives the animator the chance to take the transition: if SetBool had set the trigger after
    // all, the shake would start here.
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST(AnimatorAlpha, GroupsMultiplyDownTheHierarchy) {
    World world;
    GameObject& root = world.CreateObject("Canvas");
    GameObject& child = root.CreateChild("Panel");
    GameObject& leaf = child.CreateChild("Text");
    EXPECT_FLOAT_EQ(HierarchyAlpha(leaf), 1);
    root.AddComponent<AlphaGroup>().Alpha = 0.5f;
    child.AddComponent<AlphaGroup>().Alpha = 0.5f;
    // The leaf has no group of its own and takes the product of those above it: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(HierarchyAlpha(leaf), 0.25f);
    // Only the object itself and its ancestors count, so the child's group does not touch the
    // root.
    EXPECT_FLOAT_EQ(HierarchyAlpha(root), 0.5f);
}

TEST(AnimatorControllerJson, BadDefinitionsNameTheField) {
    // Error is only a part of the expected message, enough to tie it to the field or rule that was
    // broken.
    struct Case {
        const char* Json;
        const char* Error;
    };
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"states": []})", "has no states"},
        {R"({"states": [{"duration": 1}]})", "states[0].name: missing"},
        {R"({"states": [{"name": "A", "duration": "long"}]})", "states[0].duration: expected a number"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
         "states[0].tracks[0].property: \"colour\" is not one of alpha, scale, offset, active"},
        {R"({"states": [{"name": "A", "duration": 1, "tracks": [{"property": "offset", "keys": [{"time": 0, "value": 3}]}]}]})",
         "states[0].tracks[0].keys[0].value: expected [x, y] or [x, y, z]"},
        {R"({"states": [{"name": "A", "duration": 1, "tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]}]})",
         "key times must ascend"},
        {R"({"states": [{"name": "A", "duration": 0.5, "events": [{"time": 0.6, "handler": "OnEnd"}]}]})", "is outside the state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state name \"A\" is empty or repeated"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no default state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "(A -> B): no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Show"}]}]})",
         "(any state -> A): no parameter \"Show\""},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "greater": 1}]}]})",
         "parameter \"Go\" cannot be tested that way"},
        {R"({"parameters": [{"name": "Show", "type": "boolean"}], "states": [{"name": "A"}]})",
         "parameters[0].type: \"boolean\" is not one of bool, int, float, trigger"},
    };
    // Each message must hold two things: the detail of the case and the name passed to FromJson,
    // by which the definition can be found. The trace prints the JSON of a case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.Json), "Animations/Bad", &error));
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        EXPECT_NE(error.find("Animations/Bad"), std::string::npos) << error;
    }
}

TEST(AnimatorControllerJson, ControllersLoadFromContentOnceAndBadOnesAreRefused) {
    auto root = TempPath("otagh-animator-test");
    std::filesystem::create_directories(root / "Animations");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the world reads it.
    std::ofstream(root / "Animations" / "Door.json") << Door;
    std::ofstream(root / "Animations" / "Broken.json") << R"({"states": [{"name": 5}]})";
    World world{WorldSettings{.ContentRoot = root.string()}};
    Log::Clear();
    auto& system = AnimatorSystem::Of(world);
    EXPECT_EQ(&AnimatorSystem::Of(world), &system);

    auto door = system.LoadController("Animations/Door");
    ASSERT_NE(door, nullptr);
    // Compares the pointers, not the contents: the second request must return the very controller
    // loaded first.
    EXPECT_EQ(system.LoadController("Animations/Door"), door) << "read once, shared";
    EXPECT_EQ(door->States.size(), 3u);
    // A broken file and a missing one both give null. For the broken one the log names the path
    // and the field.
    EXPECT_EQ(system.LoadController("Animations/Broken"), nullptr);
    EXPECT_TRUE(Logged("Animations/Broken\": states[0].name: expected a string"));
    EXPECT_EQ(system.LoadController("Animations/Missing"), nullptr);

    // A definition built in code goes through the same checks.
    auto& animator = world.CreateObject("Door").AddComponent<Animator>();
    // Filled in by hand, so FromJson never sees it. The negative duration has to be caught by
    // SetController.
    AnimatorController bad;
    bad.Name = "built";
    bad.States.emplace_back().Name = "A";
    bad.States.back().Duration = -1;
    animator.SetController(std::make_shared<const AnimatorController>(bad));
    // The refused definition is not kept: the animator has no controller and its state name is
    // empty.
    EXPECT_EQ(animator.Controller(), nullptr);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_TRUE(Logged("state \"A\": duration must be a number of seconds >= 0"));
    std::filesystem::remove_all(root);
}

} // namespace
