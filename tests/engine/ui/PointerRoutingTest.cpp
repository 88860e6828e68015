// Pointer events reach only the top-most control; down then up over it is a click.
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using Calls = std::vector<std::string>;
using PointerRoutingTest = UiTest;

} // namespace

// The button spans x 100 to 300 and y 100 to 180, so both pointer positions lie on it. The
// recorder is not cleared between the two checks, which is why the second list repeats the press.
TEST_F(PointerRoutingTest, DownAndUpOverTheButtonPressesReleasesAndClicksInOrder) {
    Button& b = button("ok", {100, 100, 200, 80});
    // button() has already put a Say binding into onClick. These two are appended behind it, so
    // they must run after "ok.click", in the order they were added.
    b.onClick.push_back(call("Level", 3));
    b.onClick.push_back(call("Ping"));

    // This just feeds the input state. Nothing reaches the button until frame() steps the world,
    // so a check placed before the frame would see no calls.
    down({150, 120});
    frame();
    EXPECT_EQ(calls(), (Calls{"ok.press"}));
    EXPECT_TRUE(b.isPressed());
    // An assertion, because the next line indexes the first draw command.
    ASSERT_FALSE(ui.sceneDrawList().empty());
    EXPECT_EQ(ui.sceneDrawList()[0].color, b.pressedColor) << "the pressed look";

    up({160, 130});
    frame();
    EXPECT_EQ(calls(), (Calls{"ok.press", "ok.release", "ok.click", "Level(3)", "Ping"}));
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(ui.sceneDrawList()[0].color, b.normalColor);
}

// The release belongs to the button that took the press, not to the one under the pointer. At
// (450, 120) the pointer is over "other", which spans x 400 to 600 and must still record nothing.
TEST_F(PointerRoutingTest, UpAwayFromThePressedButtonReleasesWithoutAClick) {
    button("ok", {100, 100, 200, 80});
    button("other", {400, 100, 200, 80});
    down({150, 120});
    frame();
    move({450, 120});
    frame();
    up({450, 120});
    frame();
    EXPECT_EQ(calls(), (Calls{"ok.press", "ok.release"}));
}

TEST_F(PointerRoutingTest, ScrollTextFollowsADragWithinItsText) {
    SceneObject& panel = element("panel", {100, 100, 300, 100});
    ScrollText& scroll = panel.addComponent<ScrollText>();
    scroll.fontSize = 20;                             // 25 units a line
    scroll.text = "one\ntwo\nthree\nfour\nfive\nsix"; // 150 units: 50 beyond the panel
    // The press and the move reach the scene in one frame, so the drag has to start from the press
    // position, 150, and not from the last position seen.
    down({200, 150});
    move({200, 190}); // dragged up 40 units
    frame();
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 40);
    // This is 200 units above the panel's top edge, so the drag has to go on outside the element.
    // The raw offset would be 400 - 150 = 250, cut to the 50 units that overflow.
    move({200, 400});
    frame();
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 50) << "stops at the last line";
    // The move and the release share a frame. The move must still take effect before the drag
    // ends, or the offset would stay at 50.
    move({200, 0});
    up({200, 0});
    frame();
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 0) << "and at the first";
}

struct TopMostRow {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture. They reach the scene
    // through the fixture passed in.
    void (*build)(UiTest&);
    std::vector<std::string> expected; // what a tap at (150, 150) calls
};

class TopMostTest : public UiTest, public ::testing::WithParamInterface<TopMostRow> {};

// The whole call list is compared, so a control lower in the stack that also reacts makes the row
// fail. An empty list means that the tap was swallowed.
TEST_P(TopMostTest, OnlyTheTopMostElementUnderThePointerGetsIt) {
    SCOPED_TRACE(GetParam().what);
    GetParam().build(*this);
    tap({150, 150});
    EXPECT_EQ(calls(), GetParam().expected);
}

// In each row the stacked elements overlap at (150, 150), the point that is tapped.
const TopMostRow kStacks[] = {
    TopMostRow{"the later sibling is on top",
               [](UiTest& t) {
                   t.button("under", {0, 0, 300, 300});
                   t.button("over", {100, 100, 300, 300});
               },
               {"over.press", "over.release", "over.click"}},
    TopMostRow{"a blocking image covers the button",
               [](UiTest& t) {
                   t.button("under", {0, 0, 300, 300});
                   // The image has no handler of its own, yet it stops the pointer. The button
                   // below gets nothing.
                   t.element("veil", {0, 0, 1280, 720}).addComponent<Image>();
               },
               {}},
    TopMostRow{
        "an image that is no raycast target lets the pointer through",
        [](UiTest& t) {
            t.button("under", {0, 0, 300, 300});
            t.element("glass", {0, 0, 1280, 720}).addComponent<Image>().raycastTarget = false;
        },
        {"under.press", "under.release", "under.click"}},
    TopMostRow{"a disabled image lets the pointer through",
               [](UiTest& t) {
                   t.button("under", {0, 0, 300, 300});
                   t.element("off", {0, 0, 1280, 720}).addComponent<Image>().setEnabled(false);
               },
               {"under.press", "under.release", "under.click"}},
    TopMostRow{"a non-interactable button on top absorbs the pointer",
               [](UiTest& t) {
                   t.button("under", {0, 0, 300, 300});
                   // The button can still be hit, so it hides the one below while its own bindings
                   // stay silent. Deactivating the object, as in the next row, removes it from the
                   // hit test instead.
                   t.button("locked", {100, 100, 300, 300}).interactable = false;
               },
               {}},
    TopMostRow{"an inactive button on top is not there",
               [](UiTest& t) {
                   t.button("under", {0, 0, 300, 300});
                   t.button("hidden", {100, 100, 300, 300}).object().setActive(false);
               },
               {"under.press", "under.release", "under.click"}},
    TopMostRow{"an image on a button's child reaches the button",
               [](UiTest& t) {
                   Button& parent = t.button("parent", {0, 0, 300, 300});
                   // The icon covers the button completely and is hit first. Having no handler, it
                   // passes the event up to its parent, unlike the veil above, which is a sibling
                   // of the button.
                   t.element("icon", {0, 0, 300, 300}, &parent.object()).addComponent<Image>();
               },
               {"parent.press", "parent.release", "parent.click"}},
    TopMostRow{"a later canvas of the same sort order is on top",
               [](UiTest& t) {
                   t.button("back", {100, 100, 300, 300});
                   SceneObject& later = t.world.createObject("later");
                   later.addComponent<Canvas>();
                   t.world.start(later);
                   t.button("front", {100, 100, 300, 300}, &later);
               },
               {"front.press", "front.release", "front.click"}},
    TopMostRow{"a higher sort order wins over hierarchy order",
               [](UiTest& t) {
                   // Raises the first canvas above the default order of the later one, so the
                   // result is the reverse of the previous row.
                   t.canvas->sortOrder = 5;
                   t.button("front", {100, 100, 300, 300});
                   SceneObject& later = t.world.createObject("later");
                   later.addComponent<Canvas>();
                   t.world.start(later);
                   t.button("back", {100, 100, 300, 300}, &later);
               },
               {"front.press", "front.release", "front.click"}},
};

INSTANTIATE_TEST_SUITE_P(Stacks, TopMostTest, ::testing::ValuesIn(kStacks),
                         [](const ::testing::TestParamInfo<TopMostRow>& row) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the descriptions with their spaces cannot be used. The
                             // trace in the test body shows them instead.
                             return "row" + std::to_string(row.index);
                         });
