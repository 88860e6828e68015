// Operations called by name with each argument kind, with several arguments, through button
// bindings.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Exercises the path from a stored call (target object, component name, operation name and Value)
// to a C++ method. Panel registers operations with different parameter types, and those that
// complete leave a line in `last`; the fixture registers the types, builds two objects and makes
// the bindings. A test calls through CallBinding::invoke, callLater or World::invokeOperation,
// then reads `last` for what arrived and LogCapture for errors. An empty `last` after a call means
// the operation was refused or broke off.
class Panel : public Component {
  public:
    std::string last;
    // Left unset by the tests, so that useMissing has an empty reference to follow. It is
    // registered as a field because the expected error names it.
    Ref<SceneObject> missing;
    void none() { last = "none"; }
    void takeInt(int v) { last = cat("int ", v); }
    void takeFloat(float v) { last = cat("float ", v); }
    void takeBool(bool v) { last = cat("bool ", v); }
    void takeString(const std::string& v) { last = "string " + v; }
    void takeObject(SceneObject* v) { last = "object " + nameOf(v); }
    void takeTransform(Ref<SceneObject> v) { last = "transform " + nameOf(v.get()); }
    // The raw pointer and the Ref form write the same text, so both can be held to the same
    // results.
    void takeProbe(Probe* v) { last = "probe " + nameOf(v ? &v->object() : nullptr); }
    void takeProbeRef(Ref<Probe> v) { last = "probe " + nameOf(v ? &v->object() : nullptr); }
    // Takes one of each parameter kind, both object forms included, and prints them in order, so a
    // swapped or dropped argument shows in the text.
    void place(Ref<SceneObject> at, Probe* probe, int n, float f, bool b, const std::string& s) {
        last = cat(nameOf(at.get()), " ", nameOf(probe ? &probe->object() : nullptr), " ", n, " ",
                   f, " ", b, " ", s);
    }
    // Follows the empty reference on purpose: the expected outcome is a logged error naming the
    // field and this operation, with `last` untouched.
    void useMissing() { missing->name(); }
    void launch() { last = "launch current"; }
    void launch(int index) { last = cat("launch ", index); }
    // Null reads as "none", which keeps a call that received no object apart from one that did not
    // run.
    static std::string nameOf(const SceneObject* o) { return o ? o->name() : std::string("none"); }
    static void describe(TypeBuilder<Panel>& b) {
        // The casts on the two launch entries choose between the overloads. The one taking an int
        // is registered first, and that order decides which one a lookup without a matching count
        // returns.
        b.field("missing", &Panel::missing)
            .op("none", &Panel::none)
            .op("takeInt", &Panel::takeInt)
            .op("takeFloat", &Panel::takeFloat)
            .op("takeBool", &Panel::takeBool)
            .op("takeString", &Panel::takeString)
            .op("takeObject", &Panel::takeObject)
            .op("takeTransform", &Panel::takeTransform)
            .op("takeProbe", &Panel::takeProbe)
            .op("takeProbeRef", &Panel::takeProbeRef)
            .op("place", &Panel::place)
            .op("useMissing", &Panel::useMissing)
            .op("launch", static_cast<void (Panel::*)(int)>(&Panel::launch))
            .op("launch", static_cast<void (Panel::*)()>(&Panel::launch));
    }
};

class CallBindingTest : public ::testing::Test {
  protected:
    // Registers both component types before building the objects that carry them. Only the panel's
    // object is started here; the other one serves as an argument.
    void SetUp() override {
        registerProbe();
        registry().add<Panel>("Panel", &Panel::describe);
        SceneObject& o = world.createObject("panel");
        panel = &o.addComponent<Panel>();
        other = &world.createObject("other");
        otherProbe = &other->addComponent<Probe>();
        world.start(o);
    }
    // An empty Value stands for passing no argument. The component name can be replaced to aim a
    // binding at a component the object lacks.
    CallBinding bind(const char* operation, Value argument, const char* component = "Panel") {
        return CallBinding{Ref<SceneObject>(panel->object()), component, operation,
                           std::move(argument)};
    }
    World world;
    Panel* panel = nullptr;
    SceneObject* other = nullptr;
    Probe* otherProbe = nullptr;
};

} // namespace

TEST_F(CallBindingTest, OperationsTakeEachArgumentKind) {
    struct Row {
        const char* operation;
        ArgKind kind;
        Value argument;
        const char* result;
    };
    // Some rows lean on conversions: an int is accepted for a float, a component handle stands for
    // its object, and an object handle finds the Probe on that object. An empty Value for an
    // object parameter arrives as null.
    const Row rows[] = {
        {"none", ArgKind::None, {}, "none"},
        {"takeInt", ArgKind::Int, -3, "int -3"},
        {"takeFloat", ArgKind::Float, 0.5f, "float 0.5"},
        {"takeFloat", ArgKind::Float, 2, "float 2"},
        {"takeBool", ArgKind::Bool, true, "bool 1"},
        {"takeString", ArgKind::String, std::string("go"), "string go"},
        {"takeObject", ArgKind::Object, ObjectHandle{other->handle()}, "object other"},
        {"takeObject", ArgKind::Object, ComponentHandle{otherProbe->handle()}, "object other"},
        {"takeObject", ArgKind::Object, {}, "object none"},
        {"takeTransform", ArgKind::Object, ObjectHandle{other->handle()}, "transform other"},
        {"takeProbe", ArgKind::Object, ObjectHandle{other->handle()}, "probe other"},
        {"takeProbe", ArgKind::Object, ComponentHandle{otherProbe->handle()}, "probe other"},
        {"takeProbeRef", ArgKind::Object, ObjectHandle{other->handle()}, "probe other"},
        {"takeProbeRef", ArgKind::Object, {}, "probe none"},
    };
    for (const Row& row : rows) {
        const OperationInfo* op = panel->type().findOperation(row.operation);
        ASSERT_NE(op, nullptr) << row.operation;
        ASSERT_TRUE(op->takesAtMostOne()) << row.operation;
        EXPECT_EQ(op->singleKind(), row.kind) << row.operation;
        EXPECT_EQ(op->params.size(), row.kind == ArgKind::None ? 0u : 1u) << row.operation;
        panel->last.clear();
        // A fresh capture for each row, so an error is blamed on the row that caused it.
        LogCapture log;
        bind(row.operation, row.argument).invoke();
        EXPECT_EQ(panel->last, row.result) << row.operation;
        EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    }
}

TEST_F(CallBindingTest, WhatCannotBeCalledIsALoggedError) {
    struct Row {
        const char* what;
        CallBinding call;
        // Pieces that must all occur in the first logged error.
        std::vector<std::string_view> message;
    };
    // Building a faulty binding is allowed. Names and arguments are checked when it is invoked,
    // inside the capture below. Text is not converted either: "3" is refused for an int.
    const Row rows[] = {
        {"no such operation", bind("fly", {}), {"Panel.fly()", "no operation fly"}},
        {"no such component", bind("none", {}, "Radar"), {"Radar.none()", "no Radar", "\"panel\""}},
        {"no target", CallBinding{{}, "Panel", "none", {}}, {"Panel.none()", "object is missing"}},
        {"wrong argument",
         bind("takeInt", std::string("3")),
         {"Panel.takeInt(\"3\")", "wrong argument kind string"}},
        {"argument where none is taken",
         bind("none", 1),
         {"Panel.none(1)", "wrong argument kind int"}},
        {"an object without the component",
         bind("takeProbe", ObjectHandle{panel->object().handle()}),
         {"Panel.takeProbe(panel)", "wrong argument kind object reference"}},
        {"several arguments",
         bind("place", 1),
         {"Panel.place(1)", "takes 6 arguments, a binding passes one at most"}},
        {"missing reference inside",
         bind("useMissing", {}),
         {"missing reference", "field missing", "hook useMissing"}},
    };
    for (const Row& row : rows) {
        panel->last.clear();
        LogCapture log;
        row.call.invoke();
        // Starts false when nothing was logged, and the && below then stops before front() is
        // called on an empty list.
        bool all = !log.errors.empty();
        for (std::string_view piece : row.message) {
            all = all && log.errors.front().find(piece) != std::string::npos;
        }
        EXPECT_TRUE(all) << row.what << "; logged: " << ::testing::PrintToString(log.errors);
        EXPECT_TRUE(panel->last.empty()) << row.what;
    }
}

TEST_F(CallBindingTest, InvokingAnOperationDirectlyChecksItsArgument) {
    LogCapture log;
    // invokeOperation takes a sequence of values, hence an array of one. This route skips the
    // binding, so the kind check has to hold here too.
    const Value text[] = {std::string("x")};
    world.invokeOperation(*panel, *panel->type().findOperation("takeInt"), text);
    EXPECT_TRUE(panel->last.empty());
    EXPECT_FALSE(log.errorWith({"Panel", "takeInt", "string"}).empty())
        << ::testing::PrintToString(log.errors);
}

TEST_F(CallBindingTest, AnOperationTakesSeveralArgumentsInOrder) {
    const OperationInfo& place = *panel->type().findOperation("place");
    ASSERT_EQ(place.params.size(), 6u);
    EXPECT_FALSE(place.takesAtMostOne());
    const ArgKind kinds[] = {ArgKind::Object, ArgKind::Object, ArgKind::Int,
                             ArgKind::Float,  ArgKind::Bool,   ArgKind::String};
    for (size_t i = 0; i < place.params.size(); ++i)
        EXPECT_EQ(place.params[i].kind, kinds[i]) << i;
    // A plain object parameter has no component type, while the Probe one carries its type info;
    // this tells apart two parameters of the same ArgKind.
    EXPECT_EQ(place.params[0].componentType, nullptr);
    EXPECT_EQ(place.params[1].componentType, &typeInfoOf<Probe>());
    EXPECT_EQ(paramKindName(place.params[1]), "Probe");

    SceneObject& gone = world.createObject("gone");
    gone.addComponent<Probe>();
    // The handle is taken while the object lives, then the destruction is flushed, which leaves a
    // stale handle rather than an empty one. The rows below expect both to arrive as null.
    const ObjectHandle goneHandle = gone.handle();
    world.destroy(gone);
    world.flushDestruction();

    const Value otherObject = ObjectHandle{other->handle()};
    const Value probe = ComponentHandle{otherProbe->handle()};
    const Value text = std::string("go");
    struct Row {
        const char* what;
        std::vector<Value> arguments;
        const char* result; // nullptr: refused with a logged error naming the operation
    };
    // Numbers convert one way only: the int 2 passes for the float, but a float for the int and an
    // int for the bool are refused. The count must match exactly, so five or seven arguments fail.
    // In the row without objects the expected text ends in a space, because the string after it is
    // empty.
    const Row rows[] = {
        {"one of each kind", {otherObject, probe, 3, 0.5f, true, text}, "other other 3 0.5 1 go"},
        {"an int for the float, a component for the object, an object for the component",
         {probe, otherObject, 3, 2, false, text},
         "other other 3 2 0 go"},
        {"no objects", {Value{}, Value{}, -1, 0.0f, false, std::string()}, "none none -1 0 0 "},
        {"a gone object passes none",
         {goneHandle, goneHandle, 1, 1.0f, true, text},
         "none none 1 1 1 go"},
        {"too few", {otherObject, probe, 3, 0.5f, true}, nullptr},
        {"too many", {otherObject, probe, 3, 0.5f, true, text, 1}, nullptr},
        {"none at all", {}, nullptr},
        {"a string for the int", {otherObject, probe, text, 0.5f, true, text}, nullptr},
        {"a float for the int", {otherObject, probe, 0.5f, 0.5f, true, text}, nullptr},
        {"an int for the bool", {otherObject, probe, 3, 0.5f, 1, text}, nullptr},
        {"a number for the object", {3, probe, 3, 0.5f, true, text}, nullptr},
        {"an object without the component",
         {otherObject, ObjectHandle{panel->object().handle()}, 3, 0.5f, true, text},
         nullptr},
    };
    for (const Row& row : rows) {
        panel->last.clear();
        LogCapture log;
        world.invokeOperation(*panel, place, row.arguments);
        if (row.result) {
            EXPECT_EQ(panel->last, row.result) << row.what;
            EXPECT_TRUE(log.errors.empty())
                << row.what << ": " << ::testing::PrintToString(log.errors);
        } else {
            // A refusal has to come before the method runs, even when only one of the six
            // arguments is wrong.
            EXPECT_TRUE(panel->last.empty()) << row.what;
            EXPECT_FALSE(log.errorWith({"Panel.place", "\"panel\"", "cannot take"}).empty())
                << row.what << ": " << ::testing::PrintToString(log.errors);
        }
    }
}

// Two operations may share a name when they take different numbers of arguments: bindings and
// delayed calls pick by what they pass.
TEST_F(CallBindingTest, OperationsOfOneNameArePickedByTheirArgumentCount) {
    const TypeInfo& type = panel->type();
    EXPECT_EQ(type.findOperation("launch", 1)->params.size(), 1u);
    EXPECT_EQ(type.findOperation("launch", 0)->params.size(), 0u);
    // Neither overload takes three arguments, so the lookup falls back to what the name alone
    // finds.
    EXPECT_EQ(type.findOperation("launch", 3), type.findOperation("launch")) << "else the first";
    bind("launch", 2).invoke();
    EXPECT_EQ(panel->last, "launch 2");
    // The empty Value counts as no arguments and so picks the overload without parameters.
    bind("launch", {}).invoke();
    EXPECT_EQ(panel->last, "launch current");
    // The delayed call should leave the same text as the call just made; without clearing it, the
    // last check would pass even if nothing ran.
    panel->last.clear();
    panel->callLater("launch", 0);
    // A call with a delay of 0 must have run by the end of one step.
    world.step(1.0f / 60);
    EXPECT_EQ(panel->last, "launch current");
}
