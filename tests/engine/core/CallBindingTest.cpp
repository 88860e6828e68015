// Operations called by name with each argument kind, through button bindings.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

class Panel : public Component {
  public:
    std::string last;
    Ref<SceneObject> missing;
    void none() { last = "none"; }
    void takeInt(int v) { last = cat("int ", v); }
    void takeFloat(float v) { last = cat("float ", v); }
    void takeBool(bool v) { last = cat("bool ", v); }
    void takeString(const std::string& v) { last = "string " + v; }
    void takeObject(SceneObject* v) { last = "object " + (v ? v->name() : std::string("none")); }
    void useMissing() { missing->name(); }
    static void describe(TypeBuilder<Panel>& b) {
        b.field("missing", &Panel::missing)
            .op("none", &Panel::none)
            .op("takeInt", &Panel::takeInt)
            .op("takeFloat", &Panel::takeFloat)
            .op("takeBool", &Panel::takeBool)
            .op("takeString", &Panel::takeString)
            .op("takeObject", &Panel::takeObject)
            .op("useMissing", &Panel::useMissing);
    }
};

class CallBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerProbe();
        registry().add<Panel>("Panel", &Panel::describe);
        SceneObject& o = world.createObject("panel");
        panel = &o.addComponent<Panel>();
        other = &world.createObject("other");
        otherProbe = &other->addComponent<Probe>();
        world.start(o);
    }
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
    };
    for (const Row& row : rows) {
        const OperationInfo* op = panel->type().findOperation(row.operation);
        ASSERT_NE(op, nullptr) << row.operation;
        EXPECT_EQ(op->argKind, row.kind) << row.operation;
        EXPECT_TRUE(argumentFits(row.kind, row.argument)) << row.operation;
        panel->last.clear();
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
        std::vector<std::string_view> message;
    };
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
        {"missing reference inside",
         bind("useMissing", {}),
         {"missing reference", "field missing", "hook useMissing"}},
    };
    for (const Row& row : rows) {
        panel->last.clear();
        LogCapture log;
        row.call.invoke();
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
    world.invokeOperation(*panel, *panel->type().findOperation("takeInt"), std::string("x"));
    EXPECT_TRUE(panel->last.empty());
    EXPECT_FALSE(log.errorWith({"Panel", "takeInt", "string"}).empty())
        << ::testing::PrintToString(log.errors);
}
