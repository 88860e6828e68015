// The immediate-mode overlay: a fresh draw list each frame, buttons that report one click, and what
// the renderer reads.
#include <limits>

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// Draws a marker and a label every overlay pass, and a button whose clicks it counts per frame.
class Hud : public Component {
  public:
    // Must point at the overlay before the first frame, because onOverlay uses it without a check.
    // The fixture sets it again for each test, as each one has its own overlay.
    static Overlay* target;
    Rect buttonRect{100, 100, 200, 80};
    bool secondButton = false;
    std::vector<long long> clickFrames;
    std::vector<long long> secondClickFrames;

    // Adds four commands per pass: the texture, the text, and a box and a label for the button.
    // The second button shares the first one's rectangle and is asked later in the same pass,
    // which makes the two compete for one click.
    void onOverlay() override {
        target->drawTexture({10, 10, 32, 32}, "marker");
        target->drawText({50, 10, 200, 30}, "Tank 123m.", 16, Color{1, 0, 0, 1});
        if (target->button(buttonRect, "Skip")) clickFrames.push_back(time().frameCount);
        if (secondButton && target->button(buttonRect, "Again"))
            secondClickFrames.push_back(time().frameCount);
    }
    static void describe(TypeBuilder<Hud>&) {}
};
Overlay* Hud::target = nullptr;

class OverlayTest : public UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        registry().add<Hud>("Hud", &Hud::describe);
        Hud::target = &overlay;
        SceneObject& o = world.createObject("hud");
        hud = &o.addComponent<Hud>();
        world.start(o);
    }
    // Screen pixels directly, as the overlay measures.
    void downAt(Vec2 p) { input.pointerDown(kScriptPointer, p); }
    void upAt(Vec2 p) { input.pointerUp(kScriptPointer, p); }
    Hud* hud = nullptr;
};

} // namespace

TEST_F(OverlayTest, TheDrawListHoldsOnlyThisFramesCommands) {
    for (int i = 0; i < 3; ++i) {
        frame();
        // A list that kept old commands would hold eight in the second frame. This check is fatal
        // because the entries are read by index below.
        ASSERT_EQ(overlay.drawList().size(), 4u)
            << "marker, label, button box, button label in frame " << i;
    }
    const DrawCommand& marker = overlay.drawList()[0];
    EXPECT_EQ(marker.kind, DrawKind::Texture);
    EXPECT_EQ(marker.sprite, "marker");
    EXPECT_EQ(marker.rect, (Rect{10, 10, 32, 32}));
    const DrawCommand& label = overlay.drawList()[1];
    EXPECT_EQ(label.kind, DrawKind::Text);
    EXPECT_EQ(label.text, "Tank 123m.");
    EXPECT_FLOAT_EQ(label.fontSize, 16);
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));

    hud->setEnabled(false);
    frame();
    // The list must be emptied by the frame itself, not by the next draw call, or the last picture
    // would stay on screen.
    EXPECT_TRUE(overlay.drawList().empty()) << "nobody drew this frame";
}

TEST_F(OverlayTest, AButtonReportsAClickInExactlyOneFrameAndToOneCaller) {
    hud->secondButton = true;
    downAt({150, 120});
    frame(); // 1
    frame(); // 2: still held
    upAt({160, 130});
    frame(); // 3
    frame(); // 4
    // The click is counted in frame 3, where the pointer comes up, and not in frames 1 and 2 while
    // it is down.
    EXPECT_EQ(hud->clickFrames, (std::vector<long long>{3}));
    EXPECT_TRUE(hud->secondClickFrames.empty()) << "the first button used the pointer up";

    downAt({10, 500}); // down outside, up inside: no click
    frame();
    upAt({150, 120});
    frame();
    downAt({150, 120}); // down and up inside the same frame: a click
    upAt({150, 120});
    frame();
    // Frame 5 sees the press outside and frame 6 the release inside, which adds nothing. Frame 7
    // receives both down and up at once and still counts as one click.
    EXPECT_EQ(hud->clickFrames, (std::vector<long long>{3, 7}));
}

TEST_F(OverlayTest, AnOverlayButtonKeepsThePointerFromTheSceneUnderIt) {
    button("under", {100, 600 - 100, 200, 100}); // canvas units: pixels (100..300, 120..220)
    frame();                                     // the overlay button is drawn once
    // The point lies inside both buttons: the overlay one covers y 100 to 180 and the scene one y
    // 120 to 220. The overlay button wins because an earlier frame has already drawn it.
    downAt({150, 150});
    frame();
    upAt({150, 150});
    frame();
    EXPECT_EQ(hud->clickFrames.size(), 1u);
    EXPECT_EQ(calls(), std::vector<std::string>{});

    hud->setEnabled(false); // the overlay button is gone after the next pass
    frame();
    downAt({150, 150});
    frame();
    upAt({150, 150});
    frame();
    EXPECT_EQ(calls(), (std::vector<std::string>{"under.press", "under.release", "under.click"}));
}

TEST_F(OverlayTest, BadRectanglesAndSizesDrawNothing) {
    // Switching the component off and running a frame leaves an empty list, so whatever is in it
    // at the end came from the calls below.
    hud->setEnabled(false);
    frame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    overlay.drawTexture({0, 0, -5, 10}, "x");
    overlay.drawTexture({nan, 0, 5, 10}, Color{});
    overlay.drawText({0, 0, 100, 20}, "text", -3);
    overlay.drawText({0, 0, 100, 20}, "text", nan);
    overlay.drawText({0, 0, 100, 20}, "", 12);
    EXPECT_FALSE(overlay.button({0, 0, 0, 0}, "none"));
    EXPECT_TRUE(overlay.drawList().empty());
    // A bad size is refused as a whole: the valid height of 100 is not taken over when the width
    // is negative or NaN.
    overlay.setScreenSize({-1, 100});
    overlay.setScreenSize({nan, 100});
    EXPECT_EQ(overlay.screenSize(), (Vec2{1280, 720}));
}

TEST_F(OverlayTest, TheSceneDrawListHoldsWhatTheRendererDraws) {
    hud->setEnabled(false);
    Button& ok = button("ok", {100, 100, 200, 80});
    Image& okImage = *ok.object().getComponent<Image>();
    okImage.sprite.name = "panel";
    okImage.color = {1, 0.5f, 1, 1};
    ok.pressedSprite.name = "panelDown";
    ok.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    SceneObject& caption = element("caption", {0, 0, 200, 80}, &ok.object());
    caption.addComponent<Text>().text = "OK";
    SceneObject& bar = element("bar", {0, 0, 300, 20});
    Image& barImage = bar.addComponent<Image>();
    barImage.fillMethod = FillMethod::Radial;
    barImage.setFillAmount(0.25f);
    element("empty", {0, 0, 50, 50}); // draws nothing

    // The button covers y 720-100-80=540 to 620 in pixels, so this point presses it and the next
    // frame draws its pressed look.
    downAt({150, 600});
    frame();
    // Kept as a reference and read again after the second frame below, so it has to go on naming
    // the list that each frame refills.
    const DrawList& list = ui.sceneDrawList();
    // The button's image, its caption and the bar; the element with neither image nor text adds no
    // command.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].sprite, "panelDown") << "pressed look";
    EXPECT_EQ(list[0].color, (Color{0.5f, 0.25f, 0.5f, 1}))
        << "image colour times the pressed tint";
    EXPECT_EQ(list[0].rect, (Rect{100, 540, 200, 80}));
    EXPECT_EQ(list[1].text, "OK") << "children draw after their parent";
    EXPECT_EQ(list[2].fillMethod, FillMethod::Radial);
    EXPECT_FLOAT_EQ(list[2].fillAmount, 0.25f);
    EXPECT_TRUE(list[2].sprite.empty()) << "a plain box";

    ok.interactable = false;
    upAt({150, 600});
    frame();
    EXPECT_EQ(list[0].sprite, "panel");
    // The image colour (1, 0.5, 1, 1) is multiplied by the tint for a button that is not
    // interactable: 0.5 times 0.78 gives the green of 0.39, and alpha drops to 0.5.
    EXPECT_EQ(list[0].color, (Color{0.78f, 0.39f, 0.78f, 0.5f}));
}
