// Dialogs worked with keys and a gamepad: where a move lands, Enter through the button itself,
// the keys kept from the game while a dialog is up, and the focus frame.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/DialogFocus.h"
#include "engine/ui/KeyShortcut.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using Calls = std::vector<std::string>;

// Places in screen pixels (y downwards), by the centre of a 100x50 button.
Rect at(float x, float y) {
    return {x - 50, y - 25, 100, 50};
}

TEST(NextFocus, AMoveLandsOnTheNearestPlaceThatWay) {
    const std::vector<Rect> row = {at(300, 400), at(640, 400), at(980, 400)};
    const std::vector<Rect> column = {at(640, 200), at(640, 300), at(640, 400)};
    // Two on top, one wide below them, and one off to the right a little lower.
    const std::vector<Rect> grid = {at(500, 300), at(780, 300), at(640, 420), at(1100, 330)};
    struct Row {
        const std::vector<Rect>* places;
        int from;
        FocusMove move;
        int expected;
    };
    const Row rows[] = {
        {&row, 0, FocusMove::Right, 1},    {&row, 1, FocusMove::Right, 2},
        {&row, 2, FocusMove::Right, -1},   {&row, 2, FocusMove::Left, 1},
        {&row, 0, FocusMove::Down, -1},    {&row, 1, FocusMove::Up, -1},
        {&column, 0, FocusMove::Down, 1},  {&column, 2, FocusMove::Up, 1},
        {&column, 1, FocusMove::Left, -1}, {&grid, 0, FocusMove::Down, 2},
        {&grid, 1, FocusMove::Down, 2},    {&grid, 2, FocusMove::Up, 0},
        {&grid, 1, FocusMove::Right, 3},   {&grid, 3, FocusMove::Left, 1},
        {&grid, 2, FocusMove::Right, 1},   {&row, -1, FocusMove::Left, 0},
    };
    for (const Row& r : rows) {
        const std::optional<Rect> from =
            r.from >= 0 ? std::optional<Rect>((*r.places)[static_cast<size_t>(r.from)])
                        : std::nullopt;
        EXPECT_EQ(nextFocus(*r.places, from, r.move), r.expected)
            << "from " << r.from << " move " << static_cast<int>(r.move);
    }
    EXPECT_EQ(nextFocus({}, std::nullopt, FocusMove::Down), -1);
    // From a place not among them (a locked button's), by where that place is.
    const std::vector<Rect> ends = {row[0], row[2]};
    EXPECT_EQ(nextFocus(ends, row[1], FocusMove::Right), 1);
    EXPECT_EQ(nextFocus(ends, row[1], FocusMove::Left), 0);
}

// Reads what the game below a dialog reads: the keys, the gamepad, the named axes.
class GameReader : public Component {
  public:
    void onUpdate() override {
        const InputState& in = engine::input();
        for (Key k : {Key::Enter, Key::Right, Key::Left, Key::Down, Key::Up, Key::Space})
            if (in.keyWentDown(k)) seen.push_back(cat("key ", static_cast<int>(k)));
        for (GamepadButton b : {GamepadButton::A, GamepadButton::DPadRight})
            if (in.gamepadWentDown(b)) seen.push_back(cat("pad ", static_cast<int>(b)));
        if (in.axis("Horizontal") != 0) seen.push_back("axis");
        if (in.backWentDown()) seen.push_back("back");
    }
    std::vector<std::string> seen;
};

// The systems of the game, on the game's own input state and screen, as the key shortcuts read.
class DialogFocusTest : public UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        registry().add<GameReader>("GameReader", [](TypeBuilder<GameReader>&) {});
        engine::input().reset();
        engine::overlay().setScreenSize({1280, 720});
        world.removeSystem(ui);
        world.removeSystem(inputSystem);
        world.addSystem(gameInput);
        world.addSystem(gameUi);
        SceneObject& readerObject = world.createObject("game");
        reader = &readerObject.addComponent<GameReader>();
        world.start(readerObject);
    }
    void TearDown() override { engine::input().reset(); }

    // A dialog panel in the middle of the screen with three buttons in a row: A, B, C (after
    // `prefix`).
    SceneObject& dialog(const char* name = "dialog", const std::string& prefix = "") {
        SceneObject& panel = element(name, {240, 160, 800, 400});
        panel.addComponent<Image>();
        panel.addComponent<DialogFocus>();
        float x = 40;
        for (const char* b : {"A", "B", "C"}) {
            button((prefix + b).c_str(), {x, 40, 200, 80}, &panel);
            x += 260;
        }
        return panel;
    }
    Button& buttonOf(SceneObject& panel, const char* name) {
        for (SceneObject* c : panel.children())
            if (c->name() == name) return *c->getComponent<Button>();
        throw std::runtime_error(name);
    }
    void key(Key k) {
        engine::input().keyDown(k);
        frame();
        engine::input().keyUp(k);
        frame();
    }
    void pad(GamepadButton b) {
        engine::input().gamepadButtonDown(b);
        frame();
        engine::input().gamepadButtonUp(b);
        frame();
    }
    void stick(float x) {
        engine::input().gamepadAxisMoved(GamepadAxis::LeftX, x);
        frame();
    }
    Calls clicks() const {
        Calls out;
        std::copy_if(Recorder::calls().begin(), Recorder::calls().end(), std::back_inserter(out),
                     [](const std::string& c) { return c.ends_with(".click"); });
        return out;
    }

    InputSystem gameInput;
    UiSystem gameUi;
    GameReader* reader = nullptr;
};

} // namespace

TEST_F(DialogFocusTest, ArrowsPadAndStickMoveTheFocusAndEnterOrAPressesIt) {
    SceneObject& panel = dialog();
    world.start(panel);
    frame();
    key(Key::Enter);
    EXPECT_EQ(clicks(), Calls{"A.click"}) << "the first button before any move";
    key(Key::Right);
    key(Key::Enter);
    pad(GamepadButton::DPadRight);
    pad(GamepadButton::A);
    stick(0.9f); // one push moves once however long it is held
    stick(1.0f);
    stick(0.1f);
    stick(-0.8f);
    key(Key::Enter);
    key(Key::Left);
    key(Key::Left);
    key(Key::Left); // stays on the first: no wrapping
    key(Key::Enter);
    EXPECT_EQ(clicks(), (Calls{"A.click", "B.click", "C.click", "B.click", "A.click"}));
    EXPECT_TRUE(reader->seen.empty())
        << "the dialog's keys reach nothing below it: " << reader->seen.front();
}

TEST_F(DialogFocusTest, EnterGoesThroughTheButtonSoAHiddenOrLockedOneDoesNothing) {
    struct Row {
        const char* what;
        void (*prepare)(Button& first);
    };
    const Row rows[] = {
        {"hidden", [](Button& b) { b.object().setActive(false); }},
        {"locked", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.setEnabled(false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SceneObject& panel = dialog();
        world.start(panel);
        row.prepare(buttonOf(panel, "A"));
        frame();
        calls().clear();
        key(Key::Enter);
        pad(GamepadButton::A);
        EXPECT_EQ(clicks(), Calls{}) << "neither the first button nor another";
        // A move goes from where the first button is, or, when it is hidden, to the first
        // button that can be pressed.
        key(Key::Right);
        key(Key::Enter);
        EXPECT_EQ(clicks(), Calls{"B.click"});
        world.destroy(panel);
        frame();
    }
}

TEST_F(DialogFocusTest, AButtonSlidOffTheScreenTakesNoFocus) {
    // The other page of a list waits beside the screen, open but out of reach.
    SceneObject& panel = dialog();
    buttonOf(panel, "B").object().getComponent<RectTransform>()->anchoredPosition.x += 1572;
    world.start(panel);
    frame();
    key(Key::Right);
    key(Key::Enter);
    EXPECT_EQ(clicks(), Calls{"C.click"});
}

TEST_F(DialogFocusTest, TheFirstButtonCanBeNamedAndTheFocusStartsThereEachTimeTheDialogComesOn) {
    SceneObject& panel = dialog();
    panel.getComponent<DialogFocus>()->firstButton = &buttonOf(panel, "C");
    world.start(panel);
    frame();
    key(Key::Left);
    panel.setActive(false);
    frame();
    panel.setActive(true);
    frame();
    key(Key::Enter);
    EXPECT_EQ(clicks(), Calls{"C.click"});
}

TEST_F(DialogFocusTest, WithNoDialogUpTheKeysAndTheGamepadAreTheGames) {
    Button& fire = button("Fire", {1100, 40, 120, 120});
    auto& shortcut = fire.object().addComponent<KeyShortcut>();
    shortcut.key = "Space";
    shortcut.gamepadButton = "A";
    world.start(fire.object());
    SceneObject& panel = dialog();
    panel.setActive(false);
    world.start(panel);
    frame();
    key(Key::Space);
    pad(GamepadButton::A);
    key(Key::Enter);
    EXPECT_EQ(clicks(), (Calls{"Fire.click", "Fire.click"}));
    EXPECT_EQ(reader->seen, (Calls{cat("key ", static_cast<int>(Key::Space)),
                                   cat("pad ", static_cast<int>(GamepadButton::A)),
                                   cat("key ", static_cast<int>(Key::Enter))}));

    // With the dialog up, the gamepad's A is the dialog's; Space and the back key stay the game's.
    panel.setActive(true);
    frame();
    reader->seen.clear();
    calls().clear();
    pad(GamepadButton::A);
    key(Key::Space);
    engine::input().tapBack();
    frame();
    frame();
    EXPECT_EQ(clicks(), (Calls{"A.click", "Fire.click"}));
    EXPECT_EQ(reader->seen, (Calls{cat("key ", static_cast<int>(Key::Space)), "back"}));
}

TEST_F(DialogFocusTest, TheDialogDrawnOnTopTakesTheKeys) {
    SceneObject& under = dialog("under", "under");
    world.start(under);
    SceneObject& over = dialog("over", "over");
    world.start(over);
    frame();
    key(Key::Right);
    key(Key::Enter);
    over.setActive(false);
    frame();
    key(Key::Enter);
    EXPECT_EQ(clicks(), (Calls{"overB.click", "underA.click"}));
}

// The frame is drawn under the focused button, around it, in canvas units: it grows with the
// screen and moves with the focus.
TEST_F(DialogFocusTest, TheFocusFrameSurroundsTheFocusedButtonAtEverySize) {
    SceneObject& panel = dialog();
    world.start(panel);
    const Color amber = panel.getComponent<DialogFocus>()->focusColor;
    struct Size {
        Vec2 screen;
        float scale;
    };
    for (const Size size : {Size{{1280, 720}, 1}, Size{{2400, 1080}, std::sqrt(1.875f * 1.5f)}}) {
        engine::overlay().setScreenSize(size.screen);
        for (const char* focused : {"A", "B"}) {
            if (focused[0] == 'B') key(Key::Right);
            frame();
            gameUi.beforeOverlay(world);
            const DrawList& list = gameUi.sceneDrawList();
            const Rect target = resolveScreenRect(buttonOf(panel, focused).object(), size.screen);
            const auto frameAt = std::find_if(
                list.begin(), list.end(), [&](const DrawCommand& c) { return c.color == amber; });
            ASSERT_NE(frameAt, list.end()) << focused;
            EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                    [&](const DrawCommand& c) { return c.color == amber; }),
                      1);
            const float w = 5 * size.scale;
            EXPECT_NEAR(frameAt->rect.x, target.x - w, 0.01f) << focused;
            EXPECT_NEAR(frameAt->rect.width, target.width + 2 * w, 0.01f) << focused;
            EXPECT_NEAR(frameAt->rect.y, target.y - w, 0.01f) << focused;
            EXPECT_EQ(frameAt[1].rect, target) << "the button's own image right after it";
        }
        key(Key::Left);
    }
}
