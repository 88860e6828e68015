// Slider clamping, rounding, notifications and dragging; image fill amounts; through setters and
// registry writes; a composed sprite's children.
#include <cmath>
#include <limits>

#include "engine/ui/ComposedSprite.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
using Calls = std::vector<std::string>;

// Writes a field by name, as scene files and scenarios do.
bool write(Component& c, const char* field, Value v) {
    // False means either that the type has no field of that name or that the field refused the
    // value.
    const FieldInfo* f = c.type().findField(field);
    return f && f->set(&c, 0, v);
}
// The field must exist and hold a float.
float readFloat(Component& c, const char* field) {
    return std::get<float>(c.type().findField(field)->get(&c, 0));
}

class SliderImageTest : public UiTest {
  public:
    // The fill image is a child linked to the slider, so tests can read the fill amount that the
    // slider derives from its value.
    Slider& slider(LayoutRect r = {100, 100, 400, 40}) {
        SceneObject& o = element("slider", r);
        SceneObject& fill = element("fill", r, &o);
        Slider& s = o.addComponent<Slider>();
        s.fillImage = &fill.addComponent<Image>();
        return s;
    }
};

} // namespace

TEST_F(SliderImageTest, ValuesAreClampedToTheRangeAndRoundedForWholeNumbers) {
    struct Row {
        float min, max;
        bool whole;
        float set, expected, expectedFill;
    };
    // The fill is (value - min) / (max - min). For -5..5 at 0 that is 5 / 10 = 0.5, and for the
    // reversed range 1..0 at 0.25 it is -0.75 / -1 = 0.75. The empty range 2..2 would divide by
    // zero and is expected to give 0.
    const Row rows[] = {
        {0, 1, false, 0.5f, 0.5f, 0.5f},
        {0, 1, false, 2, 1, 1},
        {0, 1, false, -1, 0, 0},
        {0, 10, true, 3.4f, 3, 0.3f},
        {0, 10, true, 3.6f, 4, 0.4f},
        {0, 10, true, 12, 10, 1},
        {-5, 5, false, 0, 0, 0.5f},
        {1, 0, false, 0.25f, 0.25f, 0.75f}, // reversed: fill from the min end
        {1, 0, false, 3, 1, 0},
        {2, 2, false, 7, 2, 0},
        {0, 1, false, kInf, 1, 1},
        {0, 1, false, -kInf, 0, 0},
    };
    for (const Row& row : rows) {
        Slider& s = slider();
        // Rounding and range are set before the value, so the value is judged against the row's
        // own rules and not the defaults.
        s.wholeNumbers = row.whole;
        s.setRange(row.min, row.max);
        s.setValue(row.set);
        EXPECT_FLOAT_EQ(s.value(), row.expected)
            << row.min << ".." << row.max << " set " << row.set;
        EXPECT_FLOAT_EQ(s.fillImage->fillAmount(), row.expectedFill)
            << row.min << ".." << row.max << " set " << row.set;
        // The rows share one world and one rectangle, so a finished slider is taken out of the
        // scene before the next is built.
        s.object().setActive(false);
    }
    Slider& s = slider();
    s.setValue(0.5f);
    // Infinity has a nearest end to clamp to, as the last two rows show, but NaN has none, so the
    // earlier value must survive.
    s.setValue(kNaN);
    EXPECT_FLOAT_EQ(s.value(), 0.5f) << "NaN changes nothing";
}

TEST_F(SliderImageTest, RegistryWritesMayArriveInAnyOrder) {
    Slider& valueFirst = slider();
    // The slider remembers the 5 it was asked for while it reports 1, the top of its default
    // range. Raising the maximum to 10 then brings the 5 back, so a scene file may list the value
    // before its range. An integer is accepted for the float field.
    EXPECT_TRUE(write(valueFirst, "value", 5));
    EXPECT_FLOAT_EQ(readFloat(valueFirst, "value"), 1) << "clamped to the range it has now";
    EXPECT_TRUE(write(valueFirst, "maxValue", 10));
    EXPECT_FLOAT_EQ(readFloat(valueFirst, "value"), 5)
        << "the written value returns once the range holds it";

    Slider& rangeFirst = slider();
    write(rangeFirst, "maxValue", 10.0f);
    write(rangeFirst, "value", 5.0f);
    EXPECT_FLOAT_EQ(rangeFirst.value(), 5);
    // Narrowing the range pulls the current 5 down to the new maximum without a new write to the
    // value.
    write(rangeFirst, "maxValue", 4.0f);
    EXPECT_FLOAT_EQ(rangeFirst.value(), 4);
    write(rangeFirst, "wholeNumbers", true);
    // 2.6 rounds to 3, and 3 of 4 gives the fill of 0.75 checked below.
    write(rangeFirst, "value", 2.6f);
    EXPECT_FLOAT_EQ(rangeFirst.value(), 3);
    EXPECT_FLOAT_EQ(rangeFirst.fillImage->fillAmount(), 0.75f);
    EXPECT_FALSE(write(rangeFirst, "value", std::string("lots"))) << "a wrong kind is refused";
}

TEST_F(SliderImageTest, ChangesNotifyBindingsAndHandlersOnce) {
    Slider& s = slider();
    s.onValueChanged.push_back(call("Volume"));   // no argument: gets the value
    s.onValueChanged.push_back(call("Level", 2)); // its own argument
    s.addValueChangedHandler([](float v) { Recorder::calls().push_back(cat("handler ", v)); });
    s.setValue(0.25f);
    // The value is already 0.25, so this call must add nothing to the list.
    s.setValue(0.25f);
    s.setValue(7); // clamped to 1
    EXPECT_EQ(calls(), (Calls{"Volume(0.25)", "Level(2)", "handler 0.25", "Volume(1)", "Level(2)",
                              "handler 1"}));
}

// The value follows the pointer's x: (200 - 100) / 400 of the range 0..4 is 1. At x 390 it is
// 0.725 * 4 = 2.9, rounded to 3, and x 900 lies past the right end at 500, so it stops at 4.
TEST_F(SliderImageTest, ThePointerDragsTheValueAcrossTheSlider) {
    Slider& s = slider({100, 100, 400, 40});
    s.setRange(0, 4);
    s.wholeNumbers = true;
    down({200, 120}); // a quarter of the way
    frame();
    EXPECT_FLOAT_EQ(s.value(), 1);
    move({390, 300}); // off the slider vertically: a drag keeps going
    frame();
    EXPECT_FLOAT_EQ(s.value(), 3);
    move({900, 120});
    frame();
    EXPECT_FLOAT_EQ(s.value(), 4);
    // The release and the next move fall in the same frame and must be handled in that order. If
    // the move still counted as a drag, x 100 would set the value to 0.
    up({900, 120});
    move({100, 120});
    frame();
    EXPECT_FLOAT_EQ(s.value(), 4) << "released: no longer dragged";

    s.interactable = false;
    tap({150, 120});
    EXPECT_FLOAT_EQ(s.value(), 4) << "not interactable";
}

TEST_F(SliderImageTest, FillAmountIsClampedWhicheverWayItIsWritten) {
    struct Row {
        float written, expected;
    };
    // NaN becomes 0 here, whereas a slider keeps its previous value.
    const Row rows[] = {{0.5f, 0.5f}, {-1, 0},    {2, 1}, {kNaN, 0},
                        {kInf, 1},    {-kInf, 0}, {0, 0}, {1, 1}};
    Image& image = element("bar", {0, 0, 100, 10}).addComponent<Image>();
    for (const Row& row : rows) {
        image.setFillAmount(row.written);
        EXPECT_FLOAT_EQ(image.fillAmount(), row.expected) << "setter " << row.written;
        // 0.3 is none of the expected results, so the registry check cannot pass on a value left
        // behind by the setter.
        image.setFillAmount(0.3f);
        EXPECT_TRUE(write(image, "fillAmount", row.written));
        EXPECT_FLOAT_EQ(readFloat(image, "fillAmount"), row.expected) << "registry " << row.written;
    }
}

// The child named after the image's sprite shows, the others hide; a sprite no child is named
// after hides them all.
TEST_F(SliderImageTest, AComposedSpriteShowsTheChildOfItsSprite) {
    SceneObject& o = element("icon", {100, 100, 80, 80});
    Image& image = o.addComponent<Image>();
    image.sprite = {"Gun"};
    o.addComponent<ComposedSprite>();
    SceneObject& gun = element("Gun", {0, 0, 80, 80}, &o);
    SceneObject& rockets = element("Rockets", {0, 0, 80, 80}, &o);
    // The object is started once its sprite, its ComposedSprite and both children are in place.
    world.start(o);
    frame();
    EXPECT_TRUE(gun.activeSelf());
    EXPECT_FALSE(rockets.activeSelf());
    // The pair holds whether "Gun" and "Rockets" are shown. Going back to "Gun" proves that a
    // hidden child can be found again, and "Shield" that the last match does not linger.
    const std::pair<const char*, std::pair<bool, bool>> rows[] = {
        {"Rockets", {false, true}}, {"Gun", {true, false}}, {"Shield", {false, false}}};
    for (const auto& [sprite, shown] : rows) {
        // The sprite is a plain field with no setter to announce the change, so the children are
        // checked after a frame.
        image.sprite = {sprite};
        frame();
        EXPECT_EQ(gun.activeSelf(), shown.first) << sprite;
        EXPECT_EQ(rockets.activeSelf(), shown.second) << sprite;
    }
}
