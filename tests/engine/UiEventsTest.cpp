// The pointer through the event system: which button hears a click, sliders, text fields, and
// pressing buttons by path as scripts do.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// The fixture builds its members in the order they are declared, and the references after the
// world point into it, so the world must stay first. The tests only queue pointer, touch, text or
// key events on the input; nothing reacts to them until a tick runs, which is why expectations
// about clicks come after TickFixed.
class UiEvents : public ::testing::Test {
protected:
    World world;
    // The screen is half of the canvas's 1080 x 1920 units each way, and its pixels count down
    // from the top: canvas point (400, 400) is pixel (200, 760). Passing canvas units straight to
    // the input would therefore miss.
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    Input& input = world.AddModule<Input>(world);
    GameObject& canvas = MakeCanvas(world, "Canvas");

    static GameObject& MakeCanvas(World& world, const char* name, int sortOrder = 0) {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>().SortOrder = sortOrder;
        return o;
    }

    // rect in canvas units (lower-left corner and size, y up) from the parent's lower-left corner.
    static GameObject& Box(GameObject& parent, const char* name, Rect rect) {
        GameObject& o = parent.CreateChild(name);
        auto& t = o.AddComponent<RectTransform>();
        // Both anchors on one point make SizeDelta the whole size, and the pivot on that same
        // corner makes AnchoredPosition the box's lower-left corner. With other anchors the rect
        // passed in would mean something else.
        t.SetAnchorsAndPivot({0, 0});
        t.AnchoredPosition = rect.Min();
        t.SizeDelta = {rect.Width, rect.Height};
        return o;
    }
    static GameObject& Panel(GameObject& parent, const char* name, Rect rect) {
        GameObject& o = Box(parent, name, rect);
        // The Image is what gives a panel a surface for the pointer to hit. The cover cases below
        // switch it off and the click goes through.
        o.AddComponent<Image>();
        return o;
    }

    struct Clicks {
        int Count = 0;
    };
    Button& MakeButton(GameObject& parent, const char* name, Rect rect, Clicks& clicks) {
        auto& button = Panel(parent, name, rect).AddComponent<Button>();
        // The handler keeps a reference to the caller's counter, so the counter must live for as
        // long as the button can still be clicked.
        button.OnClick.Add([&clicks] { ++clicks.Count; });
        return button;
    }

    // A full click at a canvas point: the down frame and the up frame.
    void Click(Vec2 canvasPoint) {
        Vec2 at = CanvasToScreen(world, canvasPoint);
        input.PushMouseMove(at);
        input.PushMouseButton(0, true, at);
        input.PushMouseButton(0, false, at);
        // Press and release are both queued by now, but they take a frame each, so a count read
        // after a single tick would come before the click.
        world.TickFixed();
        world.TickFixed();
    }
};

} // namespace

TEST_F(UiEvents, OnlyTheTopmostButtonUnderThePointerHearsTheClick) {
    Clicks back, front;
    MakeButton(canvas, "Back", {100, 100, 400, 400}, back);
    // Back spans 100 to 500 and Front 300 to 700 on both axes, so they share 300 to 500. Front is
    // made later and so lies on top there.
    MakeButton(canvas, "Front", {300, 300, 400, 400}, front);
    world.TickFixed();

    Click({400, 400});  // where they overlap
    EXPECT_EQ(front.Count, 1);
    EXPECT_EQ(back.Count, 0);
    Click({150, 150});  // Back alone
    EXPECT_EQ(back.Count, 1);
    Click({900, 1500});  // nothing there
    EXPECT_EQ(back.Count + front.Count, 2);
    // The canvas spans the whole screen but has no graphic of its own, so being inside it does not
    // count as being over the UI.
    EXPECT_FALSE(EventSystem::Of(world).IsPointerOverUi());

    // Sibling order is the order on top: moving Front behind hands the overlap to Back.
    canvas.Find("Front")->SetSiblingIndex(0);
    Click({400, 400});
    EXPECT_EQ(back.Count, 2);
    EXPECT_EQ(front.Count, 1);
}

TEST_F(UiEvents, WhatCoversAButtonDecidesWhetherTheClickGetsThrough) {
    // Make changes a cover that starts as a plain full-canvas panel, and ReachesButton tells
    // whether the button below should still hear the click.
    struct Case {
        const char* What;
        std::function<void(GameObject& cover)> Make;
        bool ReachesButton;
    };
    const Case cases[] = {
        {"a panel", [](GameObject&) {}, false},
        {"a panel that is not a raycast target", [](GameObject& c) { c.GetComponent<Image>()->RaycastTarget = false; }, true},
        {"a panel faded out (still there)", [](GameObject& c) { c.AddComponent<AlphaGroup>().Alpha = 0; }, false},
        {"an inactive panel", [](GameObject& c) { c.SetActive(false); }, true},
        {"a disabled image", [](GameObject& c) { c.GetComponent<Image>()->SetEnabled(false); }, true},
        {"a non-interactable button", [](GameObject& c) { c.AddComponent<Button>().Interactable = false; }, false},
        {"a text", [](GameObject& c) {
             // The image goes off first so that the text is the only thing left above the button.
             // With it on, the panel would stop the click and the case would say nothing about
             // texts.
             c.GetComponent<Image>()->SetEnabled(false);
             c.AddComponent<Text>().SetText("label");
         }, true},
    };
    for (const Case& k : cases) {
        // Each case on a canvas of its own in the fixture's world (one world at a time), gone before the next.
        GameObject& root = MakeCanvas(world, "Case");
        Input& in = input;
        Clicks clicks;
        auto& button = Panel(root, "Button", {100, 100, 400, 400}).AddComponent<Button>();
        button.OnClick.Add([&clicks] { ++clicks.Count; });
        // Made after the button, the cover is the later sibling and lies on top. It fills the
        // canvas, so the click at (300, 300) is over both it and the button.
        GameObject& cover = Panel(root, "Cover", {0, 0, 1080, 1920});
        k.Make(cover);
        world.TickFixed();
        Vec2 at = CanvasToScreen(world, {300, 300});
        in.PushMouseMove(at);
        in.PushMouseButton(0, true, at);
        in.PushMouseButton(0, false, at);
        world.TickFixed();
        world.TickFixed();
        EXPECT_EQ(clicks.Count, k.ReachesButton ? 1 : 0) << k.What;
        // This holds for both outcomes: either the cover stops the pointer, or the pointer falls
        // through to the button's own image, which is UI as well.
        EXPECT_TRUE(EventSystem::Of(world).IsPointerOverUi()) << k.What;
        // Destroy takes effect at the end of a frame, hence the tick after it. The button must be
        // gone before this round's counter goes out of scope, because its handler refers to that
        // counter, and before the next case puts up its own canvas.
        world.Destroy(root);
        world.TickFixed();
    }
}

TEST_F(UiEvents, AHigherCanvasTakesThePointerFirstWhateverTheOrderMade) {
    // Sort order 10 against the fixture canvas's 0. The blocker fills the overlay, so the button
    // can hear a click only when its own canvas comes first.
    GameObject& overlay = MakeCanvas(world, "Overlay", 10);
    Panel(overlay, "Blocker", {0, 0, 1080, 1920});
    Clicks clicks;
    MakeButton(canvas, "Button", {100, 100, 400, 400}, clicks);  // on the canvas made first, sort order 0
    world.TickFixed();
    Click({300, 300});
    EXPECT_EQ(clicks.Count, 0);
    // The order is changed on a live canvas and nothing is moved or rebuilt: -1 is below 0, so the
    // same click now meets the button before the blocker.
    overlay.GetComponent<Canvas>()->SortOrder = -1;
    Click({300, 300});
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(UiEvents, AClickNeedsTheReleaseOverTheSameLiveInteractableButton) {
    Clicks clicks;
    Button& button = MakeButton(canvas, "Button", {100, 100, 400, 400}, clicks);
    // The icon's rect counts from the button's corner, so on the canvas it covers 150 to 250 both
    // ways. (200, 200) hits the icon, while (300, 300) hits the button's own image.
    Panel(button.Owner(), "Icon", {50, 50, 100, 100});  // a graphic inside the button presses the button
    world.TickFixed();
    // Unlike Click, press and release here run one tick apiece, so a test can look at the held
    // button or change it before the pointer goes up.
    auto press = [&](Vec2 canvasPoint) {
        Vec2 at = CanvasToScreen(world, canvasPoint);
        input.PushMouseMove(at);
        input.PushMouseButton(0, true, at);
        world.TickFixed();
    };
    auto release = [&](Vec2 canvasPoint) {
        Vec2 at = CanvasToScreen(world, canvasPoint);
        input.PushMouseMove(at);
        input.PushMouseButton(0, false, at);
        world.TickFixed();
    };

    Click({200, 200});
    EXPECT_EQ(clicks.Count, 1) << "through the icon";

    press({300, 300});
    EXPECT_TRUE(button.IsPressed());
    release({900, 900});
    // Letting go outside the button, which ends at 500, still clears the pressed state; only the
    // click is withheld.
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks.Count, 1) << "released elsewhere";

    press({900, 900});
    release({300, 300});
    EXPECT_EQ(clicks.Count, 1) << "pressed elsewhere";

    press({300, 300});
    // The button was interactable when pressed, so this shows that the release looks at
    // Interactable again and does not rely on the state at the press.
    button.Interactable = false;
    release({300, 300});
    EXPECT_EQ(clicks.Count, 1) << "no longer interactable";
    // Restored so that the next step starts from a working button. Otherwise its count would stay
    // at 1 for the wrong reason.
    button.Interactable = true;

    press({300, 300});
    button.Owner().SetActive(false);
    release({300, 300});
    // Shown again only after the release has been handled, so the release met a hidden button.
    button.Owner().SetActive(true);
    EXPECT_EQ(clicks.Count, 1) << "hidden while held";

    press({300, 300});
    // Once the next tick has run, the button reference points at a destroyed component. The lines
    // after it use only the input and the counter.
    world.Destroy(button.Owner());
    world.TickFixed();  // carried out at this frame's end
    release({300, 300});  // nothing left to tell, and no crash
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(UiEvents, TheFirstTouchPressesLikeTheMouse) {
    Clicks clicks;
    MakeButton(canvas, "Button", {100, 100, 400, 400}, clicks);
    input.SetTouchSupported(true);
    world.TickFixed();
    Vec2 at = CanvasToScreen(world, {300, 300});
    input.PushTouch(1, TouchPhase::Began, at);
    // Began and Ended are queued together like the two halves of Click, and again two ticks carry
    // them out.
    input.PushTouch(1, TouchPhase::Ended, at);
    world.TickFixed();
    world.TickFixed();
    EXPECT_EQ(clicks.Count, 1);
    input.PushTouch(2, TouchPhase::Began, at);
    // A second finger id, starting on the button like the first touch, so the ending is what makes
    // the difference: Canceled lets go without clicking and the count stays at 1.
    input.PushTouch(2, TouchPhase::Canceled, at);
    world.TickFixed();
    world.TickFixed();
    EXPECT_EQ(clicks.Count, 1) << "a canceled touch is no click";
}

TEST_F(UiEvents, PressButtonAtClicksThroughTheRealRouting) {
    Clicks resume, menu;
    GameObject& pause = Panel(canvas, "Pause", {0, 0, 1080, 1920});
    MakeButton(pause, "Resume", {100, 800, 400, 200}, resume);
    Button& levels = MakeButton(pause, "Levels", {600, 800, 400, 200}, menu);
    world.TickFixed();

    // An empty string means the press was accepted, not that the click has happened: the call only
    // pushes pointer input, and the two ticks below deliver it.
    ASSERT_EQ(PressButtonAt(world, "Canvas/Pause/Resume"), "");
    world.TickFixed();
    world.TickFixed();
    EXPECT_EQ(resume.Count, 1);
    EXPECT_EQ(menu.Count, 0);

    levels.Interactable = false;
    // Shade covers x 0 to 540 and y 700 to 1100, which takes in Resume (100 to 500, 800 to 1000)
    // and stops short of Levels at 600. As a later sibling of Pause it lies above the whole pause
    // panel.
    Panel(canvas, "Shade", {0, 700, 540, 400});  // over Resume only
    world.Scenes().PersistentScene().CreateObject("Loose").AddComponent<Button>();
    struct Case {
        const char* Path;
        const char* Error;
    };
    // An object that exists but has no Button, such as Pause, gets the same answer as a path that
    // leads nowhere.
    const Case cases[] = {
        {"Canvas/Pause/Missing", "no button at Canvas/Pause/Missing"},
        {"Canvas/Pause", "no button at Canvas/Pause"},
        {"Canvas/Pause/Levels", "the button Canvas/Pause/Levels is not interactable"},
        {"Canvas/Pause/Resume", "the button Canvas/Pause/Resume is covered by Canvas/Shade"},
        {"Loose", "the button Loose is not on a canvas"},
    };
    for (const Case& k : cases) EXPECT_EQ(PressButtonAt(world, k.Path), k.Error);
    // Resume itself stays active and only its parent is hidden, yet the press is refused. Shade
    // still lies over it, so being inactive is reported ahead of being covered.
    pause.SetActive(false);
    EXPECT_EQ(PressButtonAt(world, "Canvas/Pause/Resume"), "the button Canvas/Pause/Resume is not active");
    // These ticks would carry out any input that a refused press had left in the queue.
    world.TickFixed();
    world.TickFixed();
    EXPECT_EQ(resume.Count, 1) << "a refused press pushes nothing";
}

TEST_F(UiEvents, PressButtonAtFindsButtonsPlacedByALayoutThisFrame) {
    Clicks clicks;
    GameObject& row = Panel(canvas, "Row", {0, 0, 1080, 200});
    row.AddComponent<HorizontalLayout>().RightToLeft = true;
    MakeButton(row, "First", {0, 0, 100, 100}, clicks);
    Clicks second;
    // Both buttons are made with the same rect, so only the row's placement tells them apart. From
    // right to left, First comes to stand to the right of Second.
    MakeButton(row, "Second", {0, 0, 100, 100}, second);
    // The call has to work out the layout itself before choosing its point. A point taken from the
    // rects as made could land on the wrong button or on the bare row.
    ASSERT_EQ(PressButtonAt(world, "Canvas/Row/Second"), "");  // before any frame has placed them
    world.TickFixed();
    world.TickFixed();
    EXPECT_EQ(second.Count, 1);
    EXPECT_EQ(clicks.Count, 0);
}

TEST_F(UiEvents, ASliderFollowsTheDragWhileInteractable) {
    auto& slider = Box(canvas, "Volume", {100, 100, 800, 50}).AddComponent<Slider>();
    std::vector<float> seen;
    slider.OnValueChanged.Add([&](float value) { seen.push_back(value); });
    world.TickFixed();
    auto moveTo = [&](float x) {
        input.PushMouseMove(CanvasToScreen(world, {x, 125}));
        world.TickFixed();
    };
    // The slider runs from x = 100 to 900, so x = 300 gives (300 - 100) / 800 = 0.25 and x = 700
    // gives 0.75. The height 125 is the middle of the bar.
    input.PushMouseMove(CanvasToScreen(world, {300, 125}));
    input.PushMouseButton(0, true, CanvasToScreen(world, {300, 125}));
    world.TickFixed();
    moveTo(700);
    moveTo(1050);  // past the end, still held
    // The value already stopped at 1 when the drag passed the end, since (1050 - 100) / 800 is
    // more than 1, so the release adds no fourth event.
    input.PushMouseButton(0, false, CanvasToScreen(world, {1050, 125}));
    world.TickFixed();
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));

    slider.Interactable = false;
    // With the slider live this click would set 0.25.
    Click({300, 125});
    EXPECT_FLOAT_EQ(slider.GetValue(), 1);
    slider.SetValue(7);  // clamped to where it is: no change, no event
    // Interactable holds back the pointer only: code can still set the value, and a real change,
    // here from 1 to 0, raises the event.
    slider.SetValue(-1);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1, 0}));
}

TEST_F(UiEvents, ATextFieldTakesTypingAndBackspaceOnlyWhileFocused) {
    auto& field = Box(canvas, "Name", {100, 1000, 800, 100}).AddComponent<TextField>();
    field.CharacterLimit = 4;
    std::vector<std::string> changes, ends;
    field.OnValueChanged.Add([&](const std::string& text) { changes.push_back(text); });
    field.OnEndEdit.Add([&](const std::string& text) { ends.push_back(text); });
    auto type = [&](const std::string& utf8) {
        input.PushText(utf8);
        world.TickFixed();
    };
    // Down and up are queued together, so a key needs two ticks, as a click does.
    auto key = [&](const char* name) {
        input.PushKey(name, true);
        input.PushKey(name, false);
        world.TickFixed();
        world.TickFixed();
    };
    world.TickFixed();

    // Text that arrives while no field has the focus is dropped, not kept for later: it does not
    // turn up after the click below.
    type("ab");
    EXPECT_EQ(field.GetText(), "") << "not focused yet";
    Click({500, 1050});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(EventSystem::Of(world).FocusedField(), &field);
    // Both letters come in one push and make one change event, which is why the list of changes
    // starts with the pair.
    type("سل");  // two Persian letters, two bytes each
    key("backspace");
    EXPECT_EQ(field.GetText(), "س") << "backspace takes a whole character";
    // One letter is left in the field, so three of these six fit under the limit of four. The rest
    // is cut off and the push still counts as one change.
    type("abcdef");
    EXPECT_EQ(field.GetText(), "سabc") << "four characters at most";
    key("backspace");
    // Return ends the edit and hands the finished text to OnEndEdit. It adds no change of its own.
    key("return");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"سل", "س", "سabc", "سab"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"سab"}));

    // Unlike the slider's SetValue, setting the text from code raises no change event, so the
    // count of changes stays at four to the end.
    field.SetText("x");
    Click({500, 1050});
    Click({500, 500});  // elsewhere: the edit ends
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(changes.size(), 4u) << "SetText is no edit";
}
