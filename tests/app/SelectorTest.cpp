// Selectors on a small world built in code: every form, chains, and what matches nothing.
#include "app/Selector.h"

#include <gtest/gtest.h>

#include "app/FieldValues.h"
#include "engine/core/Core.h"

namespace app {
namespace {

using engine::Ref;
using engine::SceneObject;

// Fields of the kinds a selector must reach: plain values, a reference to an object, one to a
// component, and arrays of both sorts. The defaults are the values the tables below expect, such
// as "=3" for count, so changing one here breaks a row there.
struct Holder : engine::Component {
    int count = 3;
    float speed = 1.5f;
    std::string label = "hi";
    engine::Vec3 offset{1, 2, 3};
    Ref<SceneObject> target;
    Ref<Holder> peer;
    std::vector<Ref<SceneObject>> items;
    std::vector<int> numbers{10, 20};
};

// Sits on Second alone, which lets name:Root>Marker.value fail for a known type that Root lacks,
// apart from the unknown type Nope.
struct Marker : engine::Component {
    int value = 7;
};

// Globals that stand in for a component's static fields. They outlive each test's world, though
// the object selectorFocus refers to does not.
int selectorLevel = 4;
Ref<SceneObject> selectorFocus;

// The strings given here are the names selectors are matched against, not the C++ members. SetUp
// calls this before each test, so the same two types are added again on every run of the fixture.
void registerFixtures() {
    engine::registry().add<Holder>("Holder", [](engine::TypeBuilder<Holder>& b) {
        b.field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .privateField("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("target", &Holder::target)
            .field("peer", &Holder::peer)
            .field("items", &Holder::items)
            .field("numbers", &Holder::numbers)
            .staticField("level", &selectorLevel)
            .staticField("focus", &selectorFocus);
    });
    engine::registry().add<Marker>(
        "Marker", [](engine::TypeBuilder<Marker>& b) { b.field("value", &Marker::value); });
}

// Root (tag Base, Holder)          Second (Marker, inactive)
//   A (inactive)                     B (the second object named B)
//   B
//     C (tag Leaf)
class SelectorTest : public ::testing::Test {
  protected:
    // The order of creation is part of the expected results: A before B makes them Root/[0] and
    // Root/[1], and Root's B before Second's makes name:B resolve to Root/B.
    void SetUp() override {
        registerFixtures();
        SceneObject& root = world.createObject("Root");
        root.setTag("Base");
        Holder& holder = root.addComponent<Holder>();
        SceneObject& a = world.createObject("A", &root);
        a.setActive(false);
        SceneObject& b = world.createObject("B", &root);
        SceneObject& c = world.createObject("C", &b);
        c.setTag("Leaf");
        Holder& cHolder = c.addComponent<Holder>();
        // Differs from the default 3, so a chain that ends in count shows whether it read C's
        // Holder or Root's.
        cHolder.count = 99;
        SceneObject& second = world.createObject("Second");
        second.addComponent<Marker>();
        world.createObject("B", &second);
        second.setActive(false);
        world.start(root);
        world.start(second);

        // target names the object C and peer the Holder on it; as both describe as Root/B/C, only
        // a further step such as >Holder.count tells what was followed.
        holder.target = &c;
        holder.peer = &cHolder;
        // The second entry is left unbound on purpose: items[1] exists, but a step beyond it has
        // nothing to stand on.
        holder.items = {Ref<SceneObject>(&a), Ref<SceneObject>()};
        selectorFocus = &b;
    }
    // Runs while the world still exists, since GoogleTest destroys the fixture's members only
    // after TearDown.
    void TearDown() override { engine::registry().resetStatics(); }

    // What a resolution reads as: an object's path, or "=value" for a plain field.
    std::string describe(std::string_view selector) {
        // The object is tried before the slot because a bound reference field has both; reading
        // the slot first would print the reference instead of the path of its target.
        Resolution r = resolveSelector(world, selector);
        if (!r.isFound()) return r.error;
        if (r.target.object) return r.target.object->path();
        return "=" + describeValue(r.target.slot->read());
    }

    engine::World world;
};

TEST_F(SelectorTest, resolvesEveryForm) {
    // Each step starts from what the last one gave: in static:Holder.focus/C>Holder.count, focus
    // is B, its child C is taken, and the Holder there reads 99. A step of .. is looked up as a
    // child's name, not as the parent.
    const std::pair<const char*, const char*> cases[] = {
        {"name:Root", "Root"},
        {"name:A", "Root/A"}, // inactive objects are found too
        {"name:B", "Root/B"}, // the first in load order
        {"name:Second", "Second"},
        {"tag:Leaf", "Root/B/C"},
        {"tag:Base", "Root"},
        {"path:Root/B/C", "Root/B/C"},
        {"path:Second/B", "Second/B"},
        {"component:Marker", "Second"},
        {"component:Holder", "Root"},
        {"name:Root/B", "Root/B"},
        {"name:Root/[0]", "Root/A"},
        {"name:Root/[1]/[0]", "Root/B/C"},
        {"path:Root/B/[0]", "Root/B/C"},
        {"name:Root>Holder.count", "=3"},
        {"name:Root>Holder.speed", "=1.5"},
        {"name:Root>Holder.label", "=\"hi\""},
        {"name:Root>Holder.offset", "=1 2 3"},
        {"name:Root>Holder.numbers[1]", "=20"},
        {"name:Root>Holder.target", "Root/B/C"},
        {"name:Root>Holder.peer", "Root/B/C"},
        {"name:Root>Holder.peer>Holder.count", "=99"}, // the very component the reference names
        {"name:Root>Holder.target>Holder.count", "=99"},
        {"name:Root>Holder.items[0]", "Root/A"},
        {"name:Root>Holder.target/..",
         "no match for name:Root>Holder.target/.. (Root/B/C has no child ..)"},
        {"static:Holder.level", "=4"},
        {"static:Holder.focus", "Root/B"},
        {"static:Holder.focus/C>Holder.count", "=99"},
        {"component:Holder>Holder.target/[0]",
         "no match for component:Holder>Holder.target/[0] (Root/B/C has 0 children)"},
    };
    for (const auto& [selector, expected] : cases)
        EXPECT_EQ(describe(selector), expected) << selector;
}

TEST_F(SelectorTest, saysWhatMatchesNothing) {
    // Well-formed selectors whose lookup comes up empty. The text is compared whole, and the part
    // in brackets names the step that failed: numbers holds two entries, so [2] is the first index
    // past the end.
    const std::pair<const char*, const char*> cases[] = {
        {"name:Nobody", "no match for name:Nobody"},
        {"tag:Nothing", "no match for tag:Nothing"},
        {"path:Root/C", "no match for path:Root/C"},
        {"path:B", "no match for path:B"}, // B is no root
        {"name:Root/Nobody", "no match for name:Root/Nobody (Root has no child Nobody)"},
        {"name:Root/[5]", "no match for name:Root/[5] (Root has 2 children)"},
        {"name:Root>Marker.value", "no match for name:Root>Marker.value (no Marker on Root)"},
        {"name:Root>Holder.numbers[2]",
         "no match for name:Root>Holder.numbers[2] (Holder.numbers[2] has 2 entries)"},
        {"name:Root>Holder.items[1]/[0]",
         "no match for name:Root>Holder.items[1]/[0] (Holder.items[1] is unbound)"},
    };
    for (const auto& [selector, expected] : cases) {
        Resolution r = resolveSelector(world, selector);
        EXPECT_EQ(r.status, Resolution::Status::NoMatch) << selector;
        EXPECT_EQ(r.error, expected);
    }
}

TEST_F(SelectorTest, refusesBadSelectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"Root", "not a selector: Root"},
        {"name:", "nothing after name: in name:"},
        {"id:3", "not a selector: id:3"},
        {"name:Root>count", "expected Component.field, found \"count\" in name:Root>count"},
        {"name:Root>Holder.", "expected Component.field"},
        {"name:Root/[x]", "bad index [x]"},
        {"name:Root/[1", "missing ] in name:Root/[1"},
        {"name:Root>Holder.numbers[-1]", "bad index [-1]"},
        {"name:Root/", "empty child name in name:Root/"},
        {"path:Root//B", "empty name in path path:Root//B"},
        {"name:Root>Nope.x", "unknown component type Nope in name:Root>Nope.x"},
        {"name:Root>Holder.nope", "Holder has no field nope (in name:Root>Holder.nope)"},
        {"component:Nope", "unknown component type Nope in component:Nope"},
        {"static:Holder.nope", "no static field Holder.nope in static:Holder.nope"},
        {"name:Root>Holder.count/[0]",
         "Holder.count holds a int, not an object, in name:Root>Holder.count/[0]"},
        {"name:Root>Holder.count[0]",
         "no match for name:Root>Holder.count[0] (Holder.count[0] is not an array)"},
    };
    for (const auto& [selector, expected] : cases) {
        Resolution r = resolveSelector(world, selector);
        // Only the start of the text is compared, and the status need only differ from Found: the
        // last row reports a "no match", unlike the malformed ones.
        EXPECT_NE(r.status, Resolution::Status::Found) << selector;
        EXPECT_TRUE(r.error.starts_with(expected)) << selector << " gave \"" << r.error << "\"";
    }
}

TEST_F(SelectorTest, fieldSlotsWriteBack) {
    Resolution r = resolveSelector(world, "name:Root>Holder.numbers[0]");
    ASSERT_TRUE(r.isFound());
    ASSERT_TRUE(r.target.slot);
    EXPECT_TRUE(r.target.slot->write(engine::Value(5)));
    // Resolving afresh shows that the write reached the component itself and not a copy held by
    // the slot.
    EXPECT_EQ(describe("name:Root>Holder.numbers[0]"), "=5");
    // A string does not fit an int element, and the slot says so by returning false.
    EXPECT_FALSE(r.target.slot->write(engine::Value(std::string("x"))));

    // A reference field keeps its slot, so it can be rebound, and reads through to its target.
    Resolution ref = resolveSelector(world, "name:Root>Holder.target");
    ASSERT_TRUE(ref.target.slot);
    // A reference is written as the new object's handle; the next lookup must then lead to A
    // instead of C.
    EXPECT_TRUE(ref.target.slot->write(engine::Value(world.findByName("A", true)->handle())));
    EXPECT_EQ(describe("name:Root>Holder.target"), "Root/A");
}

TEST_F(SelectorTest, aDestroyedTargetReadsAsUnbound) {
    // C goes while Root's Holder still refers to it. After the flush the stale reference must read
    // like one that was never bound, and the tag lookup must no longer find C.
    world.destroy(*world.findByTag("Leaf", true));
    world.flushDestruction();
    EXPECT_EQ(describe("name:Root>Holder.target/[0]"),
              "no match for name:Root>Holder.target/[0] (Holder.target is unbound)");
    EXPECT_EQ(describe("tag:Leaf"), "no match for tag:Leaf");
}

} // namespace
} // namespace app
