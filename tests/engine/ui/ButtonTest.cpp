// Clicks from code and from scripts: handlers added by code, finding buttons by what they call,
// unclickable buttons.
#include <stdexcept>

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using Calls = std::vector<std::string>;
using ButtonTest = UiTest;

} // namespace

// Drives buttons by direct calls, queued actions and pointer taps, and judges them by a shared
// call log. Each button made by the fixture has scene bindings that record its press, release and
// click; handlers and calls added by code write to the same log, so one comparison shows both what
// ran and in which order. Tests with several steps clear the log between them. Direct clicks act
// at once, while queued ones wait for the next frame.
TEST_F(ButtonTest, CodeAddedHandlersRunAfterTheSceneBindingsInTheOrderAdded) {
    Button& b = button("ok", {0, 0, 100, 100});
    b.addClickHandler([] { Recorder::calls().push_back("handler"); });
    b.addClickCall(*recorder, "Level", 7);
    b.addClickHandler([] { throw std::runtime_error("broken handler"); });
    b.addClickCall(*recorder, "Ping");

    ErrorCapture errors;
    EXPECT_TRUE(b.click());
    EXPECT_EQ(calls(),
              (Calls{"ok.press", "ok.release", "ok.click", "handler", "Level(7)", "Ping"}));
    ASSERT_EQ(errors.lines.size(), 1u) << "a throwing handler is logged and the rest still run";
    EXPECT_NE(errors.lines[0].find("broken handler"), std::string::npos);

    std::vector<std::string> described;
    // Lists the scene's binding first and then the calls added by code. The two plain handlers are
    // missing because only bindings with a component and operation are listed here.
    for (const CallBinding& c : b.clickCalls())
        described.push_back(c.describe());
    EXPECT_EQ(described,
              (Calls{"Recorder.Say(\"ok.click\")", "Recorder.Level(7)", "Recorder.Ping()"}));

    // Drops the plain handlers and the added calls together; the scene's bindings stay.
    b.removeAddedClickHandlers();
    calls().clear();
    b.click();
    EXPECT_EQ(calls(), (Calls{"ok.press", "ok.release", "ok.click"}));
}

TEST_F(ButtonTest, ACallOfAnUnregisteredOperationIsLoggedAndNotAdded) {
    Button& b = button("ok", {0, 0, 100, 100});
    ErrorCapture errors;
    b.addClickCall(*recorder, "NoSuchThing");
    // Level is a registered operation, but the word "seven" can't serve as its argument, so this
    // is refused like the unknown name above. The one call left is the scene's own click binding.
    b.addClickCall(*recorder, "Level", std::string("seven"));
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(b.clickCalls().size(), 1u);
}

TEST_F(ButtonTest, FindsTheFirstClickableButtonByOperationAndArgument) {
    Button& hidden = button("hidden", {0, 0, 10, 10});
    hidden.object().setActive(false);
    Button& locked = button("locked", {0, 0, 10, 10});
    locked.interactable = false;
    Button& byScene = button("byScene", {0, 0, 10, 10});
    Button& byCode = button("byCode", {0, 0, 10, 10});
    // All three pass the same argument, and the two unclickable ones were made first, so getting
    // byScene back shows that they were skipped.
    for (Button* b : {&hidden, &locked, &byScene})
        b->onClick.push_back(call("Level", 3));
    byCode.addClickCall(*recorder, "Level", 4);

    struct Row {
        const char* what;
        const char* operation;
        std::optional<Value> argument;
        Button* expected;
    };
    // Arguments match by numeric value across types: 4, 4.0f, "4" and "4.0" all find byCode, while
    // "0x4" and " 4" find nothing.
    const Row rows[] = {
        {"any argument: the first active, interactable one", "Level", std::nullopt, &byScene},
        {"the scene's argument", "Level", Value{3}, &byScene},
        {"an argument only a code call passes", "Level", Value{4}, &byCode},
        {"an argument written as a float", "Level", Value{4.0f}, &byCode},
        {"an argument written as a word", "Level", Value{std::string("4")}, &byCode},
        {"an argument nobody passes", "Level", Value{5}, nullptr},
        {"a word that is no number", "Level", Value{std::string("four")}, nullptr},
        {"a decimal word", "Level", Value{std::string("4.0")}, &byCode},
        {"a hexadecimal word is no decimal", "Level", Value{std::string("0x4")}, nullptr},
        {"a word with a blank", "Level", Value{std::string(" 4")}, nullptr},
        {"an operation nobody calls", "Ping", std::nullopt, nullptr},
        {"another button's binding", "Say", Value{std::string("byCode.click")}, &byCode},
    };
    for (const Row& row : rows) {
        // A null pointer stands for any argument.
        const Value* argument = row.argument ? &*row.argument : nullptr;
        EXPECT_EQ(findButtonCalling(world, "Recorder", row.operation, argument), row.expected)
            << row.what;
    }
    EXPECT_EQ(findButtonCalling(world, "Other", "Level"), nullptr) << "the component name counts";
}

TEST_F(ButtonTest, AButtonThatCannotBeClickedNeverClicks) {
    struct Row {
        const char* what;
        void (*spoil)(Button&);
    };
    const Row rows[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"inactive", [](Button& b) { b.object().setActive(false); }},
        {"parent inactive", [](Button& b) { b.object().parent()->setActive(false); }},
        {"component disabled", [](Button& b) { b.setEnabled(false); }},
    };
    for (const Row& row : rows) {
        // Each row gets its own panel, so the row that switches off the parent affects no other.
        SceneObject& panel = element(row.what, {0, 0, 400, 400});
        Button& b = button("b", {0, 0, 200, 200}, &panel);
        row.spoil(b);
        calls().clear();

        EXPECT_FALSE(b.canClick()) << row.what;
        EXPECT_FALSE(b.click()) << row.what;
        EXPECT_FALSE(b.press()) << row.what;
        // Tries the queue and the pointer as well as the direct calls above; the tap at 50,50 lies
        // inside the 200x200 button.
        ui.queueClick(b);
        tap({50, 50});
        EXPECT_EQ(calls(), Calls{}) << row.what;
        // Say is bound to the click of every button the fixture makes, so a null result also
        // covers the buttons left by earlier rows.
        EXPECT_EQ(findButtonCalling(world, "Recorder", "Say"), nullptr) << row.what;
        panel.setActive(false);
    }
}

TEST_F(ButtonTest, QueuedClicksPressesAndReleasesActInTheNextFrame) {
    Button& b = button("fire", {0, 0, 100, 100});
    ui.queuePress(b);
    // Queuing alone runs nothing; the press is recorded by the frame that follows.
    EXPECT_EQ(calls(), Calls{});
    frame();
    EXPECT_EQ(calls(), (Calls{"fire.press"}));
    EXPECT_TRUE(b.isPressed());
    frame();
    EXPECT_EQ(calls(), (Calls{"fire.press"})) << "held: nothing more";
    ui.queueRelease(b);
    frame();
    EXPECT_EQ(calls(), (Calls{"fire.press", "fire.release", "fire.click"}));

    calls().clear();
    // Unlike the separate press and release above, a queued click goes through all three steps in
    // a single frame.
    ui.queueClick(b);
    frame();
    EXPECT_EQ(calls(), (Calls{"fire.press", "fire.release", "fire.click"}));
}

TEST_F(ButtonTest, ReleasingAButtonLockedWhileHeldStillReleasesButDoesNotClick) {
    Button& b = button("fire", {0, 0, 100, 100});
    down({50, 50});
    frame();
    // Locked between down and up: the press has already been reported, so its release must follow
    // to pair with it, but the click is dropped.
    b.interactable = false;
    up({50, 50});
    frame();
    EXPECT_EQ(calls(), (Calls{"fire.press", "fire.release"}));
}

TEST_F(ButtonTest, AButtonHiddenByItsClickTakesNoMoreClicks) {
    Button& b = button("start", {0, 0, 100, 100});
    b.onPress.push_back(call("Ping"));
    // Runs after the scene's click binding, so "start.click" is still recorded before the button
    // disappears.
    b.addClickHandler([&b] { b.object().setActive(false); });
    tap({50, 50});
    EXPECT_EQ(calls(), (Calls{"start.press", "Ping", "start.release", "start.click"}));
    calls().clear();
    tap({50, 50});
    EXPECT_EQ(calls(), Calls{}) << "hidden by its click";
}
