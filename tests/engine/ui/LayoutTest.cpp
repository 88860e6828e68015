// Resolving elements to screen rectangles: anchors, pivots, sizes, parents and canvas scaling.
#include <cmath>
#include <limits>

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares each side to within a thousandth of a pixel, since scaling brings in rounding. The
// checks don't stop the test, so one wrong row reports all its bad sides and the remaining rows
// still run.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

using LayoutTest = UiTest;

} // namespace

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheElement) {
    // Positions are measured upwards from the bottom left and flipped at the end. For the inset
    // top-right row the pivot lands at (1270, 700); with size 100x50 and pivot (1, 1) the element
    // spans x 1170 to 1270 and y 650 to 700, which is 720-700=20 from the top.
    struct Row {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot;
        Vec3 position;
        Vec2 sizeDelta;
        Rect expected; // pixels, top-left origin, on a 1280x720 screen at scale 1
    };
    // The size delta is added to the span between the anchors: stretched with a margin gives
    // 1280-40=1240 by 720-20=700. With equal anchors the span is zero and the delta is the size
    // itself; a negative result becomes zero around the pivot.
    const Row rows[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20, 0}, {100, 50}, {10, 650, 100, 50}},
        {"top-right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20, 0},
         {100, 50},
         {1170, 20, 100, 50}},
        {"z is ignored", {0, 0}, {0, 0}, {0, 0}, {10, 20, 99}, {100, 50}, {10, 650, 100, 50}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0, 0},
         {0, 0},
         {0, 0, 1280, 720}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0, 0},
         {-40, -20},
         {20, 10, 1240, 700}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30, 0}, {0, 60}, {0, 630, 1280, 60}},
        {"negative size is empty",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0, 0},
         {-300, -10},
         {640, 360, 0, 0}},
        {"NaN position reads as 0",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {kNaN, kNaN, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"NaN pivot reads as centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {kNaN, kNaN},
         {0, 0, 0},
         {100, 50},
         {590, 335, 100, 50}},
    };
    for (const Row& row : rows) {
        // The object is never started and no frame runs, so the rectangle must follow from the
        // fields alone, at the moment of the call.
        SceneObject& o = world.createObject(row.what, canvasObject);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = row.anchorMin;
        rt.anchorMax = row.anchorMax;
        rt.pivot = row.pivot;
        rt.anchoredPosition = row.position;
        rt.sizeDelta = row.sizeDelta;
        expectRect(resolveScreenRect(o, {1280, 720}), row.expected, row.what);
    }
}

TEST_F(LayoutTest, ParentsNestAndObjectsWithoutRectFillTheirParent) {
    SceneObject& panel = element("panel", {100, 100, 400, 200});
    SceneObject& inset = world.createObject("inset", &panel);
    auto& rt = inset.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-20, -20};
    SceneObject& plain = world.createObject("plain", &inset);

    // The panel spans x 100 to 500 and y 100 to 300 from the bottom. Taking 10 off each side
    // leaves 110 to 490 and 110 to 290, so the top is at 720-290=430.
    const Rect insetRect{110, 430, 380, 180};
    expectRect(resolveScreenRect(inset, {1280, 720}), insetRect, "inset");
    expectRect(resolveScreenRect(plain, {1280, 720}), insetRect, "plain child fills its parent");
    expectRect(resolveScreenRect(*canvasObject, {1280, 720}), {0, 0, 1280, 720},
               "the canvas fills the screen");
    // Twice the reference resolution: everything doubles.
    expectRect(resolveScreenRect(plain, {2560, 1440}), {220, 860, 760, 360}, "scaled");
}

// The width and height ratios are blended as powers, not averaged. A 2560x720 screen has ratios 2
// and 1; halfway that gives the square root of 2, about 1.414, where a plain average would give
// 1.5.
TEST_F(LayoutTest, CanvasScaleFollowsTheScreenByTheMatchFactor) {
    struct Row {
        const char* what;
        Vec2 screen;
        float match;
        bool scaleWithScreen;
        Vec2 reference;
        float expected;
    };
    // Bad settings still give a usable scale: the match factor is held to at most 1, NaN counts as
    // 0, and a reference with a zero or negative side falls back to scale 1.
    const Row rows[] = {
        {"reference size", {1280, 720}, 0.5f, true, {1280, 720}, 1},
        {"double", {2560, 1440}, 0.5f, true, {1280, 720}, 2},
        {"half", {640, 360}, 0.3f, true, {1280, 720}, 0.5f},
        {"wide screen, match width", {2560, 720}, 0, true, {1280, 720}, 2},
        {"wide screen, match height", {2560, 720}, 1, true, {1280, 720}, 1},
        {"wide screen, halfway in log space",
         {2560, 720},
         0.5f,
         true,
         {1280, 720},
         std::sqrt(2.0f)},
        {"match above 1 is 1", {2560, 720}, 5, true, {1280, 720}, 1},
        {"NaN match is 0", {2560, 720}, kNaN, true, {1280, 720}, 2},
        {"constant pixel size", {2560, 1440}, 0.5f, false, {1280, 720}, 1},
        {"zero reference", {2560, 1440}, 0.5f, true, {0, 720}, 1},
        {"negative reference", {2560, 1440}, 0.5f, true, {1280, -720}, 1},
    };
    for (const Row& row : rows) {
        // One canvas serves all rows, so each row sets all three fields and nothing carries over
        // from the row before.
        canvas->matchWidthOrHeight = row.match;
        canvas->scaleWithScreenSize = row.scaleWithScreen;
        canvas->referenceResolution = row.reference;
        EXPECT_NEAR(canvas->scaleFor(row.screen), row.expected, 1e-4) << row.what;
    }
}

TEST_F(LayoutTest, ScaledCanvasKeepsAnchoredEdgesOnScreen) {
    // A 1920x1080 phone matching height: scale 1.5, the canvas is 1280x720 units.
    canvas->matchWidthOrHeight = 1;
    SceneObject& corner = world.createObject("corner", canvasObject);
    auto& rt = corner.addComponent<RectTransform>();
    // Anchor and pivot share the bottom-right corner. In canvas units the element spans x 1170 to
    // 1270 and y 10 to 50; times 1.5 that is x from 1755 and a top edge 75 pixels above the
    // bottom, so 1080-75=1005.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
    rt.anchoredPosition = {-10, 10, 0};
    rt.sizeDelta = {100, 40};
    expectRect(resolveScreenRect(corner, {1920, 1080}), {1755, 1005, 150, 60},
               "bottom-right button at scale 1.5");
    EXPECT_FLOAT_EQ(layoutScale(corner, {1920, 1080}), 1.5f);
}

TEST_F(LayoutTest, OutsideAnEnabledCanvasTheScreenIsTheParentAtScaleOne) {
    SceneObject& loose = world.createObject("loose");
    auto& rt = loose.addComponent<RectTransform>();
    // Anchored to the top left, so the expected origin is (0, 0) on any screen size and only the
    // size can reveal an unwanted scale.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.sizeDelta = {200, 100};
    world.start(loose);
    expectRect(resolveScreenRect(loose, {2560, 1440}), {0, 0, 200, 100}, "no canvas");

    SceneObject& under = element("under", {0, 0, 200, 100});
    canvas->setEnabled(false);
    // With the canvas enabled, this screen would double the element to 400x200 with its top at
    // 1240. Disabled, it keeps its 200x100 size and sits at 1440-100=1340.
    expectRect(resolveScreenRect(under, {2560, 1440}), {0, 1340, 200, 100}, "disabled canvas");
}
