// Desktop keys on buttons: a press clicks a button a player could tap, once; key names.
#include <optional>

#include "engine/core/Application.h"
#include "engine/ui/DesktopOnly.h"
#include "engine/ui/KeyShortcut.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using Calls = std::vector<std::string>;

// The shortcut reads the game's own input state and screen, as in the game.
class KeyShortcutTest : public UiTest {
  public:
    // The input state and the overlay are globals shared by every test in the process, so both are
    // put into a known state here. The 1280x720 screen is what makes the pixel positions used in
    // the mouse steps further down come out right.
    void SetUp() override {
        UiTest::SetUp();
        engine::input().reset();
        engine::overlay().setScreenSize({1280, 720});
        world.addSystem(gameInput);
    }
    // The reset keeps a key or button that a test leaves down from reaching the next one; the
    // holding test, for instance, ends with the left mouse button still pressed.
    void TearDown() override { engine::input().reset(); }

    Button& withKey(Button& b, const char* key) {
        b.object().addComponent<KeyShortcut>().key = key;
        return b;
    }
    void start(Button& b) { world.start(b.object()); }
    // Runs two frames, one that sees the key down and one that sees it up. A shortcut acting on
    // either edge has therefore done its work by the time this returns.
    void press(Key k) {
        engine::input().keyDown(k);
        frame();
        engine::input().keyUp(k);
        frame();
    }

    InputSystem gameInput;
};

} // namespace

TEST_F(KeyShortcutTest, APressClicksOnlyAButtonAPlayerCouldTap) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas in the rows cannot capture; whatever they
        // change comes in through the two arguments. An empty expected list means the press must
        // leave no trace at all.
        void (*prepare)(KeyShortcutTest&, Button&);
        Key pressed;
        Calls expected;
    };
    const Row rows[] = {
        {"shown and interactable",
         [](KeyShortcutTest&, Button&) {},
         Key::Num1,
         {"b.press", "b.release", "b.click"}},
        {"another key", [](KeyShortcutTest&, Button&) {}, Key::Num2, {}},
        {"hidden", [](KeyShortcutTest&, Button& b) { b.object().setActive(false); }, Key::Num1, {}},
        {"under a hidden parent",
         [](KeyShortcutTest&, Button& b) { b.object().parent()->setActive(false); },
         Key::Num1,
         {}},
        {"not interactable",
         [](KeyShortcutTest&, Button& b) { b.interactable = false; },
         Key::Num1,
         {}},
        {"disabled", [](KeyShortcutTest&, Button& b) { b.setEnabled(false); }, Key::Num1, {}},
        {"under a lock cover",
         [](KeyShortcutTest& t, Button& b) {
             // The cover spans 110 to 150 on both axes and the button 100 to 160, so it hides the
             // button's centre (130, 130) but leaves a 10 unit rim free. The button must still
             // count as blocked, and the cover must not be clicked in its place.
             Button& cover = t.button("cover", {110, 110, 40, 40}, b.object().parent());
             t.world.start(cover.object());
         },
         Key::Num1,
         {}},
    };
    for (const Row& row : rows) {
        // Each row gets its own full-screen group as the button's parent. That lets the
        // hidden-parent row switch off the group without touching the canvas, and lets the cover
        // sit beside the button as a sibling.
        SceneObject& group = element("group", {0, 0, 1280, 720});
        world.start(group);
        Button& b = withKey(button("b", {100, 100, 60, 60}, &group), "1");
        start(b);
        frame();
        row.prepare(*this, b);
        // The button has already lived through one frame in its normal state; this second frame
        // lets the row's change settle before the key goes down.
        frame();
        // The call log keeps growing until it is cleared, so without this a row would also see the
        // calls of the rows before it.
        calls().clear();
        press(row.pressed);
        EXPECT_EQ(calls(), row.expected) << row.what;
        // All rows bind the same key, so the old button has to be gone before the next row presses
        // it, or two buttons could answer.
        world.destroy(group);
        frame();
    }
}

TEST_F(KeyShortcutTest, AHeldKeyClicksOnceAndEachNewPressAgain) {
    Button& b = withKey(button("b", {100, 100, 60, 60}), "F");
    start(b);
    frame();
    engine::input().keyDown(Key::F);
    // The key stays down for five frames, yet only the first may produce calls. A shortcut that
    // looked at the held state instead of the new press would log fifteen entries here.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(calls(), (Calls{"b.press", "b.release", "b.click"}));
    engine::input().keyUp(Key::F);
    frame();
    press(Key::F);
    // The log was not cleared after the hold: three entries from the held key plus three from the
    // new press make six.
    EXPECT_EQ(calls().size(), 6u);
}

TEST_F(KeyShortcutTest, AButtonShownByThePressWaitsForTheNextPress) {
    // Landing shows the take-off button again; both answer to F.
    Button& takeoff = withKey(button("takeoff", {100, 100, 60, 60}), "F");
    Button& landing = withKey(button("landing", {300, 100, 60, 60}), "F");
    start(takeoff);
    start(landing);
    frame();
    // Both buttons start while active, and only then is take-off hidden, so the test begins with
    // landing as the one visible button.
    takeoff.object().setActive(false);
    takeoff.addClickHandler([&] {
        takeoff.object().setActive(false);
        landing.object().setActive(true);
    });
    // This handler runs in the middle of the frame in which F went down, so take-off becomes
    // visible while that press is still new. If take-off accepted it too, its own handler would
    // switch the two straight back.
    landing.addClickHandler([&] {
        landing.object().setActive(false);
        takeoff.object().setActive(true);
    });
    frame();
    calls().clear();
    press(Key::F);
    EXPECT_EQ(calls(), (Calls{"landing.press", "landing.release", "landing.click"}));
    EXPECT_TRUE(takeoff.object().isActiveInScene());
    calls().clear();
    press(Key::F);
    // The second press proves that take-off was only made to wait: it answers to F as soon as the
    // key goes down afresh.
    EXPECT_EQ(calls(), (Calls{"takeoff.press", "takeoff.release", "takeoff.click"}));
}

// Unlike the other keys, which click when they go down, "Back" clicks when it comes up. Each row
// drives a different source through a full down and up, and all of them must reach the same
// shortcut name.
TEST_F(KeyShortcutTest, BackClicksWhenTheBackKeyIsLetGoFromEachOfItsSources) {
    struct Row {
        const char* what;
        void (*down)();
        void (*up)();
    };
    const Row rows[] = {
        {"Escape", [] { engine::input().keyDown(Key::Escape); },
         [] { engine::input().keyUp(Key::Escape); }},
        {"the phone's back key", [] { engine::input().keyDown(Key::AndroidBack); },
         [] { engine::input().keyUp(Key::AndroidBack); }},
        {"the gamepad's B", [] { engine::input().gamepadButtonDown(GamepadButton::B); },
         [] { engine::input().gamepadButtonUp(GamepadButton::B); }},
        {"a scripted back", [] { engine::input().backDown(); }, [] { engine::input().backUp(); }},
    };
    for (const Row& row : rows) {
        // A new capture for each row, so a logged error is blamed on the right source. It also
        // checks that "Back" is accepted as a key name without complaint.
        ErrorCapture errors;
        Button& b = withKey(button("b", {100, 100, 60, 60}), "Back");
        start(b);
        frame();
        calls().clear();
        row.down();
        frame();
        // The frame with the source held must stay silent; the whole press, release and click
        // sequence belongs to the frame after it is let go.
        EXPECT_TRUE(calls().empty()) << row.what << ": clicked while held";
        row.up();
        frame();
        EXPECT_EQ(calls(), (Calls{"b.press", "b.release", "b.click"})) << row.what;
        EXPECT_TRUE(errors.lines.empty()) << row.what;
        world.destroy(b.object());
        frame();
    }
}

TEST_F(KeyShortcutTest, AnUnknownKeyNameIsLoggedAndDoesNothing) {
    ErrorCapture errors;
    Button& b = withKey(button("b", {100, 100, 60, 60}), "Hyper");
    start(b);
    frame();
    // H is the first letter of the unknown name, so this shows that the name is not cut down to a
    // letter that happens to match.
    press(Key::H);
    EXPECT_TRUE(calls().empty());
    // Three frames have run since the start, so a single line means the error is reported once and
    // not on each frame.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("\"Hyper\""), std::string::npos);
}

TEST(KeyShortcutNames, NamesTheKeysOfTheLegend) {
    // A single letter matches in either case, but longer names are case sensitive: "f" is F while
    // "space" is nothing. Function keys are bounded, with F0 and F13 refused, and the whole text
    // must match, so "F1x" does not pass as F1.
    const std::pair<const char*, std::optional<Key>> rows[] = {
        {"1", Key::Num1},
        {"7", Key::Num7},
        {"0", Key::Num0},
        {"F", Key::F},
        {"f", Key::F},
        {"W", Key::W},
        {"F1", Key::F1},
        {"F12", Key::F12},
        {"Space", Key::Space},
        {"Up", Key::Up},
        {"Return", Key::Enter},
        {"Escape", Key::Escape},
        {"LeftCtrl", Key::LeftCtrl},
        {"F13", std::nullopt},
        {"F0", std::nullopt},
        {"F1x", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"space", std::nullopt},
    };
    for (const auto& [name, expected] : rows)
        EXPECT_EQ(keyNamed(name), expected) << '"' << name << '"';
    // Gamepad names are stricter than key letters: "a" is refused although "f" is a valid key.
    // Names of keys, such as "Space", are not looked up here.
    const std::pair<const char*, std::optional<GamepadButton>> pads[] = {
        {"A", GamepadButton::A},
        {"B", GamepadButton::B},
        {"Start", GamepadButton::Start},
        {"DPadLeft", GamepadButton::DPadLeft},
        {"a", std::nullopt},
        {"", std::nullopt},
        {"Space", std::nullopt},
    };
    for (const auto& [name, expected] : pads)
        EXPECT_EQ(gamepadButtonNamed(name), expected) << '"' << name << '"';
}

// A shortcut names a key, a gamepad button or both; an unknown name of either is logged.
TEST_F(KeyShortcutTest, AGamepadButtonClicksLikeItsKey) {
    ErrorCapture errors;
    Button& both = button("both", {100, 100, 60, 60});
    auto& shortcut = both.object().addComponent<KeyShortcut>();
    shortcut.key = "Space";
    shortcut.gamepadButton = "X";
    Button& padOnly = button("padOnly", {300, 100, 60, 60});
    // The key is left unset. That is a valid setup and must not be logged, which the count of one
    // error at the end confirms.
    padOnly.object().addComponent<KeyShortcut>().gamepadButton = "Y";
    Button& wrong = button("wrong", {500, 100, 60, 60});
    wrong.object().addComponent<KeyShortcut>().gamepadButton = "Triangle";
    for (Button* b : {&both, &padOnly, &wrong})
        start(*b);
    frame();
    press(Key::Space);
    // X belongs to the first button and Y to the second, while A is bound to nothing and must add
    // no calls.
    for (GamepadButton pad : {GamepadButton::X, GamepadButton::Y, GamepadButton::A}) {
        engine::input().gamepadButtonDown(pad);
        frame();
        engine::input().gamepadButtonUp(pad);
        frame();
    }
    // Nine entries: three from Space, three from X and three from Y. The first button clicks once
    // for each of its two inputs, as they are pressed one after the other.
    EXPECT_EQ(calls(),
              (Calls{"both.press", "both.release", "both.click", "both.press", "both.release",
                     "both.click", "padOnly.press", "padOnly.release", "padOnly.click"}));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no gamepad button named \"Triangle\""), std::string::npos);
}

TEST_F(KeyShortcutTest, DesktopOnlyHidesItsObjectOnPhonesOnly) {
    for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
        // The platform is set before the legend is created and started, so the component finds the
        // right one whenever it looks.
        setCurrentPlatform(platform);
        SceneObject& legend = element("legend", {0, 0, 100, 20});
        legend.addComponent<DesktopOnly>();
        world.start(legend);
        frame();
        EXPECT_EQ(legend.activeSelf(), platform == PlatformKind::Desktop);
    }
    // The platform is global and the fixture does not restore it, so later tests would otherwise
    // run as Android.
    setCurrentPlatform(PlatformKind::Desktop);
}

// A holding shortcut presses its button while its key, its gamepad button or the left mouse
// button pressed over the 3D view is held, and releases it without a click when the last of them
// comes up. The mouse over a panel or a button is the interface's, not the view's.
TEST_F(KeyShortcutTest, AHoldingShortcutHoldsItsButtonWhileAnyOfItsInputsIs) {
    SceneObject& panel = element("panel", {600, 300, 200, 200});
    panel.addComponent<Image>().raycastTarget = true;
    world.start(panel);
    Button& fire = button("fire", {100, 100, 60, 60});
    auto& shortcut = fire.object().addComponent<KeyShortcut>();
    shortcut.key = "LeftCtrl";
    shortcut.gamepadButton = "X";
    shortcut.hold = true;
    shortcut.holdsOnView = true;
    start(fire);
    frame();
    InputState& in = engine::input();
    // Screen pixels with y pointing down, while the elements are placed from the bottom. The panel
    // covers x 600 to 800 and y 720-300-200=220 to 420, the button x 100 to 160 and y 560 to 620;
    // the view point lies outside both.
    const Vec2 view{1000, 100}, overPanel{700, 320}, overButton{130, 590};
    // The steps form one running story: inputs stay held from step to step, so they cannot be
    // reordered or removed alone. Each expected list covers just the one frame run after its feed.
    struct Step {
        const char* what;
        void (*feed)(InputState&, Vec2);
        Vec2 at;
        Calls expected;
    };
    const Step steps[] = {
        {"Ctrl down", [](InputState& i, Vec2) { i.keyDown(Key::LeftCtrl); }, {}, {"fire.press"}},
        {"Ctrl held", [](InputState&, Vec2) {}, {}, {}},
        {"pad X down, Ctrl up",
         [](InputState& i, Vec2) {
             // The pad goes down before Ctrl comes up, so at least one input is held throughout
             // and the button must see neither a release nor a second press.
             i.gamepadButtonDown(GamepadButton::X);
             i.keyUp(Key::LeftCtrl);
         },
         {},
         {}},
        {"pad X up",
         [](InputState& i, Vec2) { i.gamepadButtonUp(GamepadButton::X); },
         {},
         {"fire.release"}},
        {"mouse down over the view",
         [](InputState& i, Vec2 p) { i.mouseButtonDown(MouseButton::Left, p); },
         view,
         {"fire.press"}},
        {"Ctrl down and up while the mouse holds",
         [](InputState& i, Vec2) {
             // A full key press inside one frame, while the mouse already holds the button, must
             // not start a second press or end the hold.
             i.keyDown(Key::LeftCtrl);
             i.keyUp(Key::LeftCtrl);
         },
         {},
         {}},
        {"mouse up",
         [](InputState& i, Vec2 p) { i.mouseButtonUp(MouseButton::Left, p); },
         view,
         {"fire.release"}},
        {"mouse down over a panel",
         [](InputState& i, Vec2 p) { i.mouseButtonDown(MouseButton::Left, p); },
         overPanel,
         {}},
        {"mouse up over a panel",
         [](InputState& i, Vec2 p) { i.mouseButtonUp(MouseButton::Left, p); },
         overPanel,
         {}},
        {"mouse down over the button",
         [](InputState& i, Vec2 p) { i.mouseButtonDown(MouseButton::Left, p); },
         overButton,
         {}},
        {"mouse up over the button",
         [](InputState& i, Vec2 p) { i.mouseButtonUp(MouseButton::Left, p); },
         overButton,
         {}},
    };
    for (const Step& step : steps) {
        calls().clear();
        step.feed(in, step.at);
        frame();
        EXPECT_EQ(calls(), step.expected) << step.what;
    }
    // The same point over the view pressed the button earlier, so only the changed flag can
    // explain the silence now.
    shortcut.holdsOnView = false;
    calls().clear();
    in.mouseButtonDown(MouseButton::Left, view);
    frame();
    EXPECT_EQ(calls(), Calls{}) << "without holdsOnView the mouse is not the shortcut's";
}
