// What the scene files must provide: each lookup hands it over, or raises the missing-reference
// error that the hook's guard logs with the field it came through.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Both members are registered, so an error raised through them can name "forms" or "target".
class Needs : public Component {
  public:
    std::vector<Ref<SceneObject>> forms;
    Ref<SceneObject> target;
    static void describe(TypeBuilder<Needs>& b) {
        b.field("forms", &Needs::forms).field("target", &Needs::target);
    }
};

class RequireTest : public ::testing::Test {
  protected:
    // Sets up one object for each outcome: "Boss" has a Probe, "Crowd" has none, and "Hidden" is
    // inactive, so a lookup by tag must pass it over.
    void SetUp() override {
        registerProbe();
        registry().add<Needs>("Needs", &Needs::describe);
        probedObject = &probed(world, "probed");
        probedObject->setTag("Boss");
        bare = &world.createObject("bare");
        bare->setTag("Crowd");
        hidden = &world.createObject("hidden");
        hidden->setTag("Hidden");
        hidden->setActive(false);
        needs = &world.createObject("needs").addComponent<Needs>();
        // Entry 0 is bound and entry 1 is not, which leaves index 2 as the first one past the end.
        needs->forms = {Ref<SceneObject>(*probedObject), Ref<SceneObject>()};
        world.start(std::vector<SceneObject*>{probedObject, bare, hidden, &needs->object()});
    }
    World world;
    SceneObject* probedObject = nullptr;
    SceneObject* bare = nullptr;
    SceneObject* hidden = nullptr;
    Needs* needs = nullptr;
};

} // namespace

// Each row runs one lookup inside the world's guard. A successful lookup must return the expected
// address and log nothing; a failed one must log exactly one line that says what was missing and
// where it was looked for.
TEST_F(RequireTest, EachLookupHandsOverWhatIsThereOrRaisesNamingWhereItCameFrom) {
    struct Row {
        const char* what;
        // Returns a plain address so that scene objects and components fit in one table and can be
        // compared with `expected`.
        std::function<const void*(Needs&)> lookUp;
        const void* expected;                 // what it hands over; nullptr: it raises
        std::vector<std::string_view> logged; // pieces of the logged line when it raises
    };
    const Row rows[] = {
        {"an entry in range", [](Needs& n) { return &arrayEntry(n.forms, 0); }, probedObject, {}},
        {"an entry past the end",
         [](Needs& n) { return &arrayEntry(n.forms, 2); },
         nullptr,
         {"missing reference", "field forms", "a scene object"}},
        {"an unbound entry",
         [](Needs& n) { return &arrayEntry(n.forms, 1); },
         nullptr,
         {"field forms", "a scene object"}},
        {"a component through a field",
         [](Needs& n) {
             // Copied into `target` first, so that the lookup goes through that field and not
             // through the list. The rows share one component, and each one that reads `target`
             // sets it beforehand.
             n.target = n.forms[0];
             return &requireComponent<Probe>(n.target);
         },
         probedObject->getComponent<Probe>(),
         {}},
        {"a component the field's object lacks",
         [this](Needs& n) {
             // The reference itself is good here and only the component is lacking, so the log
             // asks for "a Probe". In the next row the reference is unbound, and the log asks for
             // "a scene object".
             n.target = bare;
             return &requireComponent<Probe>(n.target);
         },
         nullptr,
         {"field target", "a Probe"}},
        {"a component through an unbound field",
         [](Needs& n) {
             n.target = nullptr;
             return &requireComponent<Probe>(n.target);
         },
         nullptr,
         {"field target", "a scene object"}},
        {"a component the object lacks",
         [this](Needs&) { return &requireComponent<Probe>(*bare); },
         nullptr,
         {"a local reference", "a Probe on \"bare\""}},
        {"an object by tag",
         [](Needs& n) { return &requireByTag(n.world(), "Boss"); },
         probedObject,
         {}},
        {"a tag nothing carries",
         [](Needs& n) { return &requireByTag(n.world(), "Nobody"); },
         nullptr,
         {"a local reference", "scene object tagged \"Nobody\""}},
        {"a tag only an inactive object carries",
         [](Needs& n) { return &requireByTag(n.world(), "Hidden"); },
         nullptr,
         {"scene object tagged \"Hidden\""}},
        {"a component on a tagged object",
         [](Needs& n) { return &requireOnTagged<Probe>(n.world(), "Boss"); },
         probedObject->getComponent<Probe>(),
         {}},
        {"a component the tagged object lacks",
         [](Needs& n) { return &requireOnTagged<Probe>(n.world(), "Crowd"); },
         nullptr,
         {"a Probe on \"bare\""}},
    };
    for (const Row& row : rows) {
        // Opened anew for each row, so the count of errors below covers that row alone.
        LogCapture log;
        const void* handedOver = nullptr;
        // The guard catches what the lookup raises, so the assignment is skipped and `handedOver`
        // stays null, which is what the failing rows expect.
        world.guard(needs, "onUpdate", [&] { handedOver = row.lookUp(*needs); });
        EXPECT_EQ(handedOver, row.expected) << row.what;
        if (row.expected) {
            EXPECT_TRUE(log.errors.empty())
                << row.what << ": " << ::testing::PrintToString(log.errors);
            continue;
        }
        // Has to be an ASSERT, because the checks after it read errors[0].
        ASSERT_EQ(log.errors.size(), 1u) << row.what;
        for (std::string_view piece : row.logged) {
            EXPECT_NE(log.errors[0].find(piece), std::string::npos)
                << row.what << ": no \"" << piece << "\" in " << log.errors[0];
        }
        // The object and component come from the guard's first argument, so they appear even when
        // the reference itself was a local one.
        EXPECT_NE(log.errors[0].find("object \"needs\", component Needs"), std::string::npos)
            << row.what << ": " << log.errors[0];
    }
}
