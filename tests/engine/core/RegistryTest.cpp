// The registry: fields of every kind through FieldInfo, static fields, inheritance, names.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// The kind string is part of the type, and the field description of an Asset<Clip> or a list of
// them must report it as "AudioClip".
struct Clip {
    static constexpr const char* assetKind = "AudioClip";
};
// Angry is 5 and not the 1 its position would give, so the tests can tell that an enum field
// carries its numeric value.
enum class Mood { Calm, Angry = 5 };

// One field of every kind, and a list of each.
class Everything : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Vec2 flat;
    Vec3 point;
    Quat turn;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<SceneObject> object;
    Ref<Probe> probe;
    TemplateRef spawnable;
    Asset<Clip> clip;
    CallBinding onClick;
    // Registered through privateField, so it can be found by name but reports isPublic as false.
    int secret = 0;

    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // list access cannot treat it like the other vectors.
    std::vector<bool> flagList;
    std::vector<int> countList;
    std::vector<float> speedList;
    std::vector<std::string> textList;
    std::vector<Vec2> flatList;
    std::vector<Vec3> pointList;
    std::vector<Quat> turnList;
    std::vector<Color> tintList;
    std::vector<Mood> moodList;
    std::vector<Ref<SceneObject>> objectList;
    std::vector<Ref<Probe>> probeList;
    std::vector<TemplateRef> spawnableList;
    std::vector<Asset<Clip>> clipList;
    std::vector<CallBinding> onClickList;

    // Neither start value is the default of its type, so a reset that merely zeroed or emptied the
    // statics would fail the test. They are shared by all tests in the process.
    static inline int instancesMade = 3;
    static inline std::string motto = "onward";

    // Two tests rely on this listing. Each list is named after its single field plus "List", which
    // is how the row loop finds it, and "count" must stay second because a later test expects it
    // at fields[1].
    static void describe(TypeBuilder<Everything>& b) {
        b.field("flag", &Everything::flag)
            .field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("text", &Everything::text)
            .field("flat", &Everything::flat)
            .field("point", &Everything::point)
            .field("turn", &Everything::turn)
            .field("tint", &Everything::tint)
            .field("mood", &Everything::mood)
            .field("object", &Everything::object)
            .field("probe", &Everything::probe)
            .field("spawnable", &Everything::spawnable)
            .field("clip", &Everything::clip)
            .field("onClick", &Everything::onClick)
            .privateField("secret", &Everything::secret)
            .field("flagList", &Everything::flagList)
            .field("countList", &Everything::countList)
            .field("speedList", &Everything::speedList)
            .field("textList", &Everything::textList)
            .field("flatList", &Everything::flatList)
            .field("pointList", &Everything::pointList)
            .field("turnList", &Everything::turnList)
            .field("tintList", &Everything::tintList)
            .field("moodList", &Everything::moodList)
            .field("objectList", &Everything::objectList)
            .field("probeList", &Everything::probeList)
            .field("spawnableList", &Everything::spawnableList)
            .field("clipList", &Everything::clipList)
            .field("onClickList", &Everything::onClickList)
            .staticField("instancesMade", &Everything::instancesMade)
            .staticField("motto", &Everything::motto);
    }
};

class Vehicle : public Component {
  public:
    int wheels = 4;
    // Not registered; the operations write it, and the tests read it directly to see which one
    // ran.
    std::string lastSound;
    void honk() { lastSound = "beep"; }
    void park() { lastSound = "parked"; }
    Sequence drive() { co_await nextFrame(); }
    static void describe(TypeBuilder<Vehicle>& b) {
        b.field("wheels", &Vehicle::wheels)
            .op("honk", &Vehicle::honk)
            .op("park", &Vehicle::park)
            .sequence("drive", &Vehicle::drive);
    }
};

// Registers a different method under the base's operation name "honk", while "park", "drive" and
// "wheels" come only from Vehicle.
class Truck : public Vehicle {
  public:
    float load = 0;
    void horn() { lastSound = "HONK"; }
    static void describe(TypeBuilder<Truck>& b) {
        // base<Vehicle>() is what makes the inherited names findable on Truck and sets the link
        // that isA() is tested on.
        b.base<Vehicle>().field("load", &Truck::load).op("honk", &Truck::horn);
    }
};

class RegistryTest : public ::testing::Test {
  protected:
    // Types are registered before any component of them is added. `target` carries a Probe and
    // `bare` carries none, which gives the component field one object it accepts and one it must
    // refuse.
    void SetUp() override {
        registerProbe();
        registry().add<Everything>("Everything", &Everything::describe);
        registry().add<Vehicle>("Vehicle", &Vehicle::describe);
        registry().add<Truck>("Truck", &Truck::describe);
        target = &world.createObject("target");
        targetProbe = &target->addComponent<Probe>();
        bare = &world.createObject("bare");
        holder = &world.createObject("holder").addComponent<Everything>();
    }
    World world;
    SceneObject* target = nullptr;
    Probe* targetProbe = nullptr;
    SceneObject* bare = nullptr;
    Everything* holder = nullptr;
    // Empty, because the tests only compare its address when a template field is written and read
    // back.
    Template spawnable{"spawnable", {}};
};

} // namespace

// Runs every row twice, on the single field and on its list, through the same FieldInfo calls. A
// row writes a fitting value, reads it back, then offers a wrong one and checks that the first is
// still there.
TEST_F(RegistryTest, EveryFieldKindReadsAndWritesThroughItsFieldInfo) {
    const ObjectHandle targetHandle{target->handle()};
    const ComponentHandle probeHandle{targetProbe->handle()};
    struct Row {
        const char* field;
        FieldKind kind;
        Value written;
        Value read;  // what the field reads back
        Value wrong; // a value of a kind the field refuses
    };
    // Most rows read back what was written; the others show the conversions. The int 3 widens to
    // 3.0f in a float field, while 7.5f is refused by an int field. A component handle written to
    // an object field becomes the handle of its object, and an object handle written to a
    // component field becomes that object's Probe, so `bare` is refused there. An empty value
    // clears a reference, which then reads as an empty handle of the field's own kind. A plain
    // string is taken as an asset name.
    const Row rows[] = {
        {"flag", FieldKind::Bool, true, true, 1},
        {"count", FieldKind::Int, 7, 7, 7.5f},
        {"speed", FieldKind::Float, 2.5f, 2.5f, std::string("fast")},
        {"speed", FieldKind::Float, 3, 3.0f, true},
        {"text", FieldKind::String, std::string("hello"), std::string("hello"), 5},
        {"flat", FieldKind::Vec2, Vec2{1, 2}, Vec2{1, 2}, Vec3{1, 2, 3}},
        {"point", FieldKind::Vec3, Vec3{1, 2, 3}, Vec3{1, 2, 3}, Vec2{1, 2}},
        {"turn", FieldKind::Quat, Quat{0, 1, 0, 0}, Quat{0, 1, 0, 0}, Vec3{0, 180, 0}},
        {"tint", FieldKind::Color, Color{1, 0, 0, 0.5f}, Color{1, 0, 0, 0.5f}, Vec3{1, 0, 0}},
        {"mood", FieldKind::Int, 5, 5, 5.0f},
        {"object", FieldKind::Object, targetHandle, targetHandle, 1},
        {"object", FieldKind::Object, probeHandle, targetHandle, std::string("target")},
        {"object", FieldKind::Object, std::monostate{}, ObjectHandle{}, Vec3{}},
        {"probe", FieldKind::Component, probeHandle, probeHandle, ObjectHandle{bare->handle()}},
        {"probe", FieldKind::Component, targetHandle, probeHandle, 1},
        {"probe", FieldKind::Component, std::monostate{}, ComponentHandle{}, std::string("Probe")},
        {"spawnable", FieldKind::Template, TemplateValue{&spawnable}, TemplateValue{&spawnable}, 1},
        {"spawnable", FieldKind::Template, std::monostate{}, TemplateValue{},
         std::string("spawnable")},
        {"clip", FieldKind::Asset, AssetName{"boom"}, AssetName{"boom"}, 1},
        {"clip", FieldKind::Asset, std::string("bang"), AssetName{"bang"}, Vec3{}},
    };
    const TypeInfo& type = holder->type();
    for (const Row& row : rows) {
        const std::string where = cat(row.field, " <- ", valueKindName(row.written));
        for (const bool list : {false, true}) {
            // For the list pass "mood" becomes "moodList", so a new row also needs a list
            // registered under that name.
            const FieldInfo* f =
                type.findField(list ? cat(row.field, "List") : std::string(row.field));
            ASSERT_NE(f, nullptr) << where;
            EXPECT_EQ(f->kind, row.kind) << where;
            EXPECT_EQ(f->isArray, list) << where;
            if (list) {
                // Two elements make index 1 the last valid one and index 2 the first past the end,
                // which set() must refuse by returning false.
                f->resize(holder, 2);
                EXPECT_EQ(f->count(holder), 2u) << where;
                EXPECT_FALSE(f->set(holder, 2, row.written)) << where << ": past the end";
            } else {
                EXPECT_EQ(f->count(holder), 1u) << where;
            }
            // The list pass uses the second element, so an accessor that ignored its index would
            // leave element 1 untouched and fail the direct checks after the loop.
            const size_t i = list ? 1 : 0;
            EXPECT_TRUE(f->set(holder, i, row.written)) << where << (list ? " (list)" : "");
            EXPECT_EQ(f->get(holder, i), row.read) << where << (list ? " (list)" : "");
            EXPECT_FALSE(f->set(holder, i, row.wrong))
                << where << " refuses " << valueKindName(row.wrong);
            EXPECT_EQ(f->get(holder, i), row.read) << where << ": a refused value changes nothing";
        }
    }
    // Read from the members themselves, to show that set() reached the component and that get()
    // did not merely echo it. The values come from the last row of each field: 5 is Angry, and
    // "bang" replaced "boom".
    EXPECT_EQ(holder->mood, Mood::Angry);
    EXPECT_EQ(holder->moodList[1], Mood::Angry);
    EXPECT_EQ(holder->clip.name, "bang");
    EXPECT_TRUE(holder->flagList[1]);
}

// For lists, componentType and assetKind describe the element, so they match those of the single
// field. A plain object field has no component type.
TEST_F(RegistryTest, FieldsDescribeThemselves) {
    const TypeInfo& type = holder->type();
    EXPECT_EQ(type.findField("probe")->componentType, &typeInfoOf<Probe>());
    EXPECT_EQ(type.findField("probeList")->componentType, &typeInfoOf<Probe>());
    EXPECT_EQ(type.findField("object")->componentType, nullptr);
    EXPECT_EQ(type.findField("clip")->assetKind, "AudioClip");
    EXPECT_EQ(type.findField("clipList")->assetKind, "AudioClip");
    EXPECT_TRUE(type.findField("count")->isPublic);
    EXPECT_FALSE(type.findField("secret")->isPublic);
    EXPECT_EQ(type.findField("nonesuch"), nullptr);
    EXPECT_EQ(type.findField("instancesMade"), nullptr) << "statics live apart";
}

// Both fields are given the object's handle; the probe field resolves it to the Probe on that
// object. Once the object is destroyed, each must read as an empty handle of its own kind and not
// return the old one.
TEST_F(RegistryTest, AReferenceFieldReadsAsMissingOnceItsTargetIsGone) {
    const FieldInfo& objectField = *holder->type().findField("object");
    const FieldInfo& probeField = *holder->type().findField("probe");
    ASSERT_TRUE(objectField.set(holder, 0, ObjectHandle{target->handle()}));
    ASSERT_TRUE(probeField.set(holder, 0, ObjectHandle{target->handle()}));
    world.destroy(*target);
    world.flushDestruction();
    EXPECT_EQ(objectField.get(holder, 0), Value(ObjectHandle{}));
    EXPECT_EQ(probeField.get(holder, 0), Value(ComponentHandle{}));
}

// A call does not fit in a Value: set() refuses, get() returns an empty Value even when a call is
// stored, and only setCall() and getCall() carry it.
TEST_F(RegistryTest, CallFieldsGoThroughTheirOwnAccessors) {
    for (const char* name : {"onClick", "onClickList"}) {
        const FieldInfo& f = *holder->type().findField(name);
        EXPECT_EQ(f.kind, FieldKind::Call);
        // The list starts out empty, so index 0 exists only after this resize.
        if (f.isArray) f.resize(holder, 1);
        const CallBinding call{Ref<SceneObject>(*target), "Probe", "ping", 3};
        EXPECT_FALSE(f.set(holder, 0, 3)) << name << ": no plain value fits a call";
        f.setCall(holder, 0, call);
        const CallBinding* read = f.getCall(holder, 0);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->target.get(), target);
        EXPECT_EQ(read->describe(), "Probe.ping(3)");
        EXPECT_EQ(f.get(holder, 0), Value{});
    }
    // The list was resized to one element, so index 5 is past its end and gives null.
    EXPECT_EQ(holder->type().findField("onClickList")->getCall(holder, 5), nullptr);
}

// Static fields use the same get and set as ordinary ones but belong to no component, hence the
// null holder in each call.
TEST_F(RegistryTest, StaticFieldsResetToTheirStartValues) {
    const StaticFieldInfo* made = registry().findStatic("Everything", "instancesMade");
    const StaticFieldInfo* motto = registry().findStatic("Everything", "motto");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(motto, nullptr);
    // "count" exists on this type, but as an ordinary field. The next check shows that the lookup
    // is also tied to the type named.
    EXPECT_EQ(registry().findStatic("Everything", "count"), nullptr);
    EXPECT_EQ(registry().findStatic("Vehicle", "instancesMade"), nullptr);

    EXPECT_TRUE(made->field.set(nullptr, 0, 10));
    EXPECT_EQ(Everything::instancesMade, 10);
    EXPECT_FALSE(made->field.set(nullptr, 0, std::string("ten")));
    // One static is changed through the registry and this one directly, so the reset has to
    // restore both whichever way they were changed.
    Everything::motto = "retreat";
    EXPECT_EQ(motto->field.get(nullptr, 0), Value(std::string("retreat")));

    // This also puts the shared statics back for tests that run later in the same process.
    registry().resetStatics();
    EXPECT_EQ(Everything::instancesMade, 3);
    EXPECT_EQ(Everything::motto, "onward");
}

// Lookups on the derived type fall back to its base: "wheels" is found on Truck, but "load" is not
// found on Vehicle. Where both register a name, as with "honk", the derived one is used.
TEST_F(RegistryTest, ADerivedTypeInheritsItsBase) {
    SceneObject& o = world.createObject("truck");
    Truck& truck = o.addComponent<Truck>();
    const TypeInfo& type = truck.type();
    EXPECT_EQ(type.name, "Truck");
    EXPECT_EQ(type.base, &typeInfoOf<Vehicle>());
    EXPECT_TRUE(type.isA(typeInfoOf<Vehicle>()));
    EXPECT_FALSE(typeInfoOf<Vehicle>().isA(type));

    const FieldInfo* wheels = type.findField("wheels");
    ASSERT_NE(wheels, nullptr);
    // The description came from Vehicle but is handed a Truck, so access through it has to work on
    // a derived holder.
    EXPECT_TRUE(wheels->set(&truck, 0, 6));
    EXPECT_EQ(truck.wheels, 6);
    ASSERT_NE(type.findField("load"), nullptr);
    EXPECT_EQ(typeInfoOf<Vehicle>().findField("load"), nullptr);

    type.findOperation("honk")->invoke(truck, {});
    EXPECT_EQ(truck.lastSound, "HONK") << "the derived operation hides the base one";
    type.findOperation("park")->invoke(truck, {});
    EXPECT_EQ(truck.lastSound, "parked");
    EXPECT_NE(type.findSequence("drive"), nullptr);

    // Asking for the base type finds the derived component, both on the object and across the
    // world.
    EXPECT_EQ(o.getComponent<Vehicle>(), &truck);
    EXPECT_EQ(world.findComponent(typeInfoOf<Vehicle>(), true), &truck);
}

// Names are case sensitive. Adding the same type again changes nothing, while a different type
// under a taken name is logged and leaves the first one in place.
TEST_F(RegistryTest, TypesAreFoundByNameAndRegisteredOnce) {
    EXPECT_EQ(registry().find("Everything"), &typeInfoOf<Everything>());
    EXPECT_EQ(registry().find("everything"), nullptr);
    registry().add<Everything>("Everything", &Everything::describe);
    // Element 1 is where the first registration put "count", so the lookup must still lead to that
    // very element.
    EXPECT_EQ(typeInfoOf<Everything>().findField("count"), &typeInfoOf<Everything>().fields[1])
        << "a second registration adds nothing";
    EXPECT_EQ(
        std::count(registry().types().begin(), registry().types().end(), &typeInfoOf<Everything>()),
        1);

    class Impostor : public Component {};
    LogCapture log;
    registry().add<Impostor>("Everything", nullptr);
    EXPECT_FALSE(log.errorWith({"registry", "Everything"}).empty());
    EXPECT_EQ(registry().find("Everything"), &typeInfoOf<Everything>());
}

namespace {
class Ticking : public Component {
  public:
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};
// Overrides nothing itself and is registered without naming a base, so its update hook has to be
// found through C++ inheritance alone.
class InheritsTicking : public Ticking {};
class HidesItsTick : public Component {
  public:
    int ticks = 0;

  private:
    // Private, so code outside the class may not name this member, yet the override must still be
    // detected and called.
    void onLateUpdate() override { ++ticks; }
};
} // namespace

// The hook flags of a type tell which per-frame hooks it overrides. Probe has three of the four,
// Everything has none, and the two small types cover an inherited and a private override.
TEST_F(RegistryTest, OnlyOverriddenPerFrameHooksAreListedAndRun) {
    const HookSet& probe = typeInfoOf<Probe>().hooks;
    EXPECT_TRUE(probe.update && probe.lateUpdate && probe.physicsStep);
    EXPECT_FALSE(probe.overlay);
    const HookSet& plain = typeInfoOf<Everything>().hooks;
    EXPECT_FALSE(plain.update || plain.lateUpdate || plain.physicsStep || plain.overlay);
    // Read before either type is registered below, so the flags must not depend on add().
    EXPECT_TRUE(typeInfoOf<InheritsTicking>().hooks.update) << "an override in a base counts";
    EXPECT_TRUE(typeInfoOf<HidesItsTick>().hooks.lateUpdate) << "a private override counts";

    registry().add<InheritsTicking>("InheritsTicking", nullptr);
    registry().add<HidesItsTick>("HidesItsTick", nullptr);
    SceneObject& o = world.createObject("ticking");
    auto& inherits = o.addComponent<InheritsTicking>();
    auto& hides = o.addComponent<HidesItsTick>();
    world.start(o);
    stepFrames(world, 2);
    // Two frames give exactly two ticks each, so a listed hook runs once a frame.
    EXPECT_EQ(inherits.ticks, 2);
    EXPECT_EQ(hides.ticks, 2);
}
