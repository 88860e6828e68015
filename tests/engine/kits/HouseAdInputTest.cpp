// A full-screen house ad takes every tap and key while it is up: the game under it (a button
// with a key shortcut under the ad's close button, a held fire button, a joystick, the back
// key) gets none, the tap or key that closes the ad included.
#include <memory>

#include "KitControlsTestSupport.h"
#include "engine/ui/KeyShortcut.h"

namespace kitstest {
namespace {

using engine::Button;
using engine::GamepadButton;
using engine::Key;
using engine::Vec2;

// Counts the back key as the game's pause handling reads it.
class BackReader : public engine::Component {
  public:
    void onUpdate() override { backPresses += engine::input().backWentDown(); }
    int backPresses = 0;
};

class HouseAdInputTest : public KitControlsTest {
  public: // the table of ways to close reaches in
    using KitControlsTest::frames;
    void SetUp() override {
        KitControlsTest::SetUp();
        // The order of the game's worlds: input, services, interface.
        world.removeSystem(ui);
        world.addSystem(services);
        world.addSystem(ui);
        auto owned = std::make_unique<engine::DesktopAdService>();
        ads = owned.get();
        engine::replaceAdService(std::move(owned));

        engine::SceneObject& root = canvas();
        underClose =
            &button(root, "UnderClose", {closeButton.x, 720 - closeButton.y}, underCloseClicks);
        auto& shortcut = underClose->object().addComponent<engine::KeyShortcut>();
        shortcut.key = "Enter";
        shortcut.gamepadButton = "A";
        fire = &button(root, "Fire", {900, 200}, fireClicks);
        engine::SceneObject& stick = world.createObject("stick", &root);
        auto& rect = stick.addComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {200, 200, 0};
        rect.sizeDelta = {200, 200};
        joystick = &stick.addComponent<engine::Joystick>();
        joystick->joystickName = "stick";
        engine::SceneObject& game = world.createObject("game", &root);
        reader = &game.addComponent<BackReader>();
        world.start(root);
        frames(1);
    }
    void TearDown() override {
        engine::installServices(engine::ServiceMode::RecordingOnly);
        KitControlsTest::TearDown();
    }
    // A button centred at `centre` (canvas units, y up) whose clicks count in `clicks`.
    Button& button(engine::SceneObject& root, const char* name, Vec2 centre, int& clicks) {
        engine::SceneObject& o = world.createObject(name, &root);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {centre.x, centre.y, 0};
        rect.sizeDelta = {120, 60};
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<Button>();
        b.addClickHandler([&clicks] { ++clicks; });
        return b;
    }
    void tapAt(Vec2 pixel) {
        engine::input().pointerDown(engine::kScriptPointer, pixel);
        frames(1);
        engine::input().pointerUp(engine::kScriptPointer, pixel);
        frames(1);
    }
    void tapKey(Key key) {
        engine::input().keyDown(key);
        frames(1);
        engine::input().keyUp(key);
        frames(1);
    }
    void tapPad(GamepadButton b) {
        engine::input().gamepadButtonDown(b);
        frames(1);
        engine::input().gamepadButtonUp(b);
        frames(1);
    }
    bool isAdUp() const { return ads->screen().kind() != engine::HouseAdScreen::Kind::None; }

    const Vec2 closeButton{1280 - 112, 52}; // pixels, the ad's close button
    engine::ServiceSystem services;
    engine::DesktopAdService* ads = nullptr;
    Button* underClose = nullptr;
    Button* fire = nullptr;
    engine::Joystick* joystick = nullptr;
    BackReader* reader = nullptr;
    int underCloseClicks = 0;
    int fireClicks = 0;
};

TEST_F(HouseAdInputTest, BeforeItMayCloseNoTapOrKeyReachesTheGameOrClosesTheAd) {
    tapKey(Key::Enter);
    ASSERT_EQ(underCloseClicks, 1) << "the shortcut works with no ad up";
    underCloseClicks = 0;

    engine::ads().showInterstitial(3);
    frames(1);
    tapAt(closeButton);
    tapKey(Key::Enter);
    tapPad(GamepadButton::A);
    engine::input().tapBack();
    frames(2);
    engine::input().pointerDown(engine::kScriptPointer, {200, 520}); // on the joystick
    frames(1);
    engine::input().pointerMove(engine::kScriptPointer, {260, 520});
    frames(1);
    EXPECT_EQ(joystick->axis(), Vec2{}) << "the stick under the ad";
    engine::input().pointerUp(engine::kScriptPointer, {260, 520});
    frames(1);

    EXPECT_TRUE(isAdUp()) << "nothing closes it in its first two seconds";
    EXPECT_EQ(underCloseClicks, 0);
    EXPECT_EQ(reader->backPresses, 0);
}

// Each way of closing it, once it may close: the ad goes, and the tap or key that closed it
// reaches nothing, though a button with that very key lies under the close button.
TEST_F(HouseAdInputTest, TheTapOrKeyThatClosesItIsUsedUp) {
    struct Case {
        const char* what;
        void (*close)(HouseAdInputTest&);
    };
    const Case cases[] = {
        {"tap on close", [](HouseAdInputTest& t) { t.tapAt(t.closeButton); }},
        {"Enter", [](HouseAdInputTest& t) { t.tapKey(Key::Enter); }},
        {"gamepad A", [](HouseAdInputTest& t) { t.tapPad(GamepadButton::A); }},
        {"Escape", [](HouseAdInputTest& t) { t.tapKey(Key::Escape); }},
        {"back",
         [](HouseAdInputTest& t) {
             engine::input().tapBack();
             t.frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        underCloseClicks = 0;
        reader->backPresses = 0;
        engine::ads().showInterstitial(3);
        frames(125); // past the two seconds
        ASSERT_TRUE(isAdUp());
        c.close(*this);
        EXPECT_FALSE(isAdUp());
        frames(2);
        EXPECT_EQ(underCloseClicks, 0);
        EXPECT_EQ(reader->backPresses, 0);
    }
    tapKey(Key::Enter);
    EXPECT_EQ(underCloseClicks, 1) << "the game has its keys back";
}

// A fire button held and a stick dragged when the ad comes up let go: the ad took the finger.
TEST_F(HouseAdInputTest, AFingerHeldWhenTheAdComesUpLetsGoOfItsControls) {
    engine::input().pointerDown(6, {900, 520}); // on the fire button
    engine::input().pointerDown(7, {200, 520}); // on the stick
    frames(1);
    engine::input().pointerMove(7, {260, 520});
    frames(1);
    ASSERT_TRUE(fire->isPressed());
    ASSERT_GT(joystick->axis().x, 0.1f);

    engine::ads().showInterstitial(1);
    frames(2);
    EXPECT_FALSE(fire->isPressed()) << "released without a click";
    EXPECT_EQ(joystick->axis(), Vec2{});
    frames(125);
    tapKey(Key::Enter); // closes it
    ASSERT_FALSE(isAdUp());
    engine::input().pointerUp(6, {900, 520});
    engine::input().pointerUp(7, {260, 520});
    frames(2);
    EXPECT_EQ(fireClicks, 0) << "the finger lifted after the ad clicks nothing";
    EXPECT_EQ(joystick->axis(), Vec2{});
}

} // namespace
} // namespace kitstest
