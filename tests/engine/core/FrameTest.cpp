// The order of one frame: systems, physics steps, per-frame hooks, calls, sequences, destruction.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// Records the stages of a frame in one shared journal and compares the whole list with the
// expected order. A component and a system each write an entry from their hooks, so the list shows
// how the two kinds interleave. The first test uses one frame to get the first run over, then
// queues a delayed call, a sequence and a destruction, so that the next frame passes through all
// stages at once. The second test checks that unloading a scene destroys its objects without
// waiting for a frame.
class FrameProbe : public Component {
  public:
    void onPhysicsStep() override { journal().push_back("component:physics"); }
    void onUpdate() override { journal().push_back("component:update"); }
    void onLateUpdate() override { journal().push_back("component:late"); }
    void onOverlay() override { journal().push_back("component:overlay"); }
    void onDestroy() override { journal().push_back("component:destroy"); }
    void called() { journal().push_back("component:delayed call"); }
    // The wait moves the entry into the step after the sequence was started, which shows where in
    // a frame sequences resume.
    Sequence resumes() {
        co_await nextFrame();
        journal().push_back("component:sequence");
    }
    static void describe(TypeBuilder<FrameProbe>& b) { b.op("called", &FrameProbe::called); }
};

class RecordingSystem : public System {
  public:
    void beforeFrame(World&) override { journal().push_back("system:beforeFrame"); }
    void physicsStep(World&, float seconds) override {
        // The step length goes into the entry, so the test also sees that systems get the fixed
        // physics step and not the length of the frame.
        journal().push_back(cat("system:physicsStep ", seconds));
    }
    void beforeOverlay(World&) override { journal().push_back("system:beforeOverlay"); }
    void afterOverlay(World&) override { journal().push_back("system:afterOverlay"); }
    void endFrame(World&) override { journal().push_back("system:endFrame"); }
};

} // namespace

TEST(FrameTest, RunsInTheOrderOfTheGameLoop) {
    registry().add<FrameProbe>("FrameProbe", &FrameProbe::describe);
    World world;
    RecordingSystem system;
    world.addSystem(system);
    SceneObject& o = world.createObject("o");
    FrameProbe& probe = o.addComponent<FrameProbe>();
    world.start(o);
    EXPECT_EQ(world.findSystem<RecordingSystem>(), &system);

    world.step(0.01f); // the first run happens here; not yet a physics step
    probe.callLater("called", 0);
    probe.startSequence(probe.resumes(), "resumes");
    // The doomed object still passes through the update, call, sequence, late and overlay stages
    // of the coming frame; its destroy hook runs between afterOverlay and endFrame.
    world.destroy(o);
    journal().clear();
    // Two frames of 0.01 s add up to one physics step of 0.02 s, so physics runs once here.
    world.step(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "system:beforeFrame", "component:physics", "system:physicsStep 0.02",
                             "component:update", "component:delayed call", "component:sequence",
                             "component:late", "system:beforeOverlay", "component:overlay",
                             "system:afterOverlay", "component:destroy", "system:endFrame"}));

    // The world works with the caller's own object, as findSystem() returning its address shows.
    // It is taken out before the local variable goes out of scope.
    world.removeSystem(system);
    journal().clear();
    world.step(0.01f);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(world.findSystem<RecordingSystem>(), nullptr);
}

TEST(FrameTest, UnloadingASceneDestroysItsObjectsAtOnce) {
    registerProbe();
    World world;
    const SceneId menu = world.createScene("MainMenu3", 2);
    // New objects go into the active scene, so the scene has to be switched before the objects
    // meant for it are made.
    world.setActiveScene(menu);
    SceneObject& button = probed(world, "button");
    world.start(button);
    const SceneId city = world.createScene("The City 1", 5);
    world.setActiveScene(city);
    SceneObject& street = probed(world, "street");
    world.start(street);
    EXPECT_EQ(button.scene(), menu);
    EXPECT_EQ(world.roots(city), std::vector<SceneObject*>{&street});
    ASSERT_NE(world.sceneInfo(city), nullptr);
    EXPECT_EQ(world.sceneInfo(city)->buildIndex, 5);

    journal().clear();
    const Ref<SceneObject> streetRef(street);
    // No step follows: the hooks have run and the reference is dead when this returns.
    world.unloadScene(city);
    EXPECT_EQ(journal(), (std::vector<std::string>{"street:disable", "street:destroy"}));
    EXPECT_FALSE(streetRef.isValid());
    EXPECT_EQ(world.sceneInfo(city), nullptr);
    // The unloaded scene was the active one, so the active scene falls back to the one that
    // remains from this test.
    EXPECT_EQ(world.activeScene(), menu);
    EXPECT_EQ(world.findByName("button"), &button);
}
