// Loading scenes: hooks in hierarchy order, replacing and additive loads, the end-of-frame switch,
// asynchronous loads.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

using Journal = std::vector<std::string>;

class SceneLoadTest : public SceneTest {};

TEST_F(SceneLoadTest, EveryObjectExistsBeforeTheActiveOnesGetTheirHooksInHierarchyOrder) {
    LogCapture log;
    ASSERT_TRUE(manager.loadNow("Menu")) << ::testing::PrintToString(log.errors);
    // Hidden and what is under it are inactive: no hooks; Off's component is disabled: created
    // only.
    EXPECT_EQ(journal(), (Journal{"Canvas:create", "Canvas:enable", "Panel:create", "Panel:enable",
                                  "Off:create", "Camera:create", "Camera:enable"}));
    EXPECT_TRUE(componentOf<Finder>("Canvas").found)
        << "the first root's creation hook finds the last root";
    EXPECT_FALSE(componentOf<Health>("Off").isEnabled());
    EXPECT_FALSE(find("Hidden")->activeSelf());
    EXPECT_FALSE(find("UnderHidden")->isActiveInScene());
    EXPECT_EQ(world.findByTag("MainCamera"), find("Camera"));
    EXPECT_EQ(find("Canvas")->children().size(), 3u);

    const engine::SceneObject& camera = *find("Camera");
    EXPECT_EQ(camera.localPosition(), (engine::Vec3{0, 1, -10}));
    EXPECT_NEAR(camera.localEulerAngles().x, 10, 1e-3);
    EXPECT_EQ(camera.localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(manager.activeSceneName(), "Menu");
    EXPECT_EQ(manager.activeSceneBuildIndex(), 0);
}

TEST_F(SceneLoadTest, ALoadDestroysThePreviousSceneWithItsHooks) {
    ASSERT_TRUE(manager.loadNow("Menu"));
    journal().clear();
    ASSERT_TRUE(manager.loadNow("Level"));
    const Journal menuGoes{"Canvas:disable", "Panel:disable",  "Canvas:destroy", "Panel:destroy",
                           "Off:destroy",    "Camera:disable", "Camera:destroy", "Robot:create"};
    ASSERT_GE(journal().size(), menuGoes.size());
    EXPECT_EQ(Journal(journal().begin(),
                      journal().begin() + static_cast<std::ptrdiff_t>(menuGoes.size())),
              menuGoes);
    EXPECT_EQ(find("Canvas"), nullptr);
    EXPECT_EQ(world.scenes().size(), 1u);
    EXPECT_EQ(manager.activeSceneName(), "Level");
    EXPECT_EQ(manager.activeSceneBuildIndex(), 1);
}

TEST_F(SceneLoadTest, AnAdditiveLoadKeepsTheRunningScenes) {
    ASSERT_TRUE(manager.loadNow("Menu"));
    journal().clear();
    ASSERT_TRUE(manager.loadNow("Extra", true));
    EXPECT_EQ(journal(), (Journal{"ExtraRoot:create", "ExtraRoot:enable"}));
    EXPECT_NE(find("Canvas"), nullptr);
    EXPECT_EQ(manager.activeSceneName(), "Extra");
    EXPECT_EQ(manager.activeSceneBuildIndex(), 2);
    EXPECT_EQ(world.scenes().size(), 2u);

    ASSERT_TRUE(manager.loadNow(1));
    EXPECT_EQ(find("Canvas"), nullptr);
    EXPECT_EQ(find("ExtraRoot"), nullptr);
    EXPECT_EQ(world.scenes().size(), 1u);
}

TEST_F(SceneLoadTest, TheGamesLoadSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(manager.loadNow("Menu"));
    journal().clear();
    manager.load("Level");
    EXPECT_EQ(manager.activeSceneName(), "Menu");
    EXPECT_TRUE(journal().empty());
    stepFrames(1);
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), "Camera:update") << "the old scene still runs its frame";
    EXPECT_EQ(manager.activeSceneName(), "Level");
    EXPECT_EQ(find("Canvas"), nullptr);

    manager.load("Menu");
    manager.load(2);
    stepFrames(1);
    EXPECT_EQ(manager.activeSceneName(), "Extra") << "the last request of a frame wins";
    EXPECT_EQ(find("Robot"), nullptr);
}

TEST_F(SceneLoadTest, ALoadOfAFileOutsideTheBuildListIsNamedAfterIt) {
    ASSERT_TRUE(manager.loadFileNow("scenes/Extra.json"));
    EXPECT_EQ(manager.activeSceneName(), "Extra");
    EXPECT_EQ(manager.activeSceneBuildIndex(), 2) << "the build list's file";
    ASSERT_TRUE(manager.loadFileNow(content.dir / "scenes/AllKinds.json"));
    EXPECT_EQ(manager.activeSceneName(), "AllKinds");
    EXPECT_EQ(manager.activeSceneBuildIndex(), -1);
}

class AsyncLoadTest : public SceneTest {
  protected:
    void SetUp() override {
        // Made before any scene, so the scene switches leave it alone.
        engine::SceneObject& holder = world.createObject("Holder");
        waiter = &holder.addComponent<Waiter>();
        world.start(holder);
        ASSERT_TRUE(manager.loadNow("Menu"));
    }
    Waiter* waiter = nullptr;
};

TEST_F(AsyncLoadTest, ProgressRisesThenHoldsUntilActivationThenCompletesInASequence) {
    const std::shared_ptr<engine::AsyncLoad> load = manager.loadAsync("Level");
    load->allowActivation = false;
    waiter->startSequence(waiter->waitFor(load));
    EXPECT_EQ(load->progress(), 0.0f);

    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        stepFrames(1);
        progress.push_back(load->progress());
        EXPECT_FALSE(load->isDone());
    }
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(manager.activeSceneName(), "Menu");
    EXPECT_NE(find("Canvas"), nullptr);
    EXPECT_EQ(find("Robot"), nullptr);
    EXPECT_EQ(waiter->resumedInFrame, 0);

    load->allowActivation = true;
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(manager.activeSceneName(), "Level");
    EXPECT_EQ(find("Canvas"), nullptr);
    EXPECT_NE(find("Robot"), nullptr);

    stepFrames(1);
    EXPECT_EQ(waiter->resumedInFrame, world.time().frameCount);
}

TEST_F(AsyncLoadTest, ARefusedLoadEndsFailedAndTheSceneGoesOn) {
    LogCapture log;
    const std::shared_ptr<engine::AsyncLoad> missing = manager.loadAsync("Gone");
    const std::shared_ptr<engine::AsyncLoad> unlisted = manager.loadAsync("Nowhere");
    EXPECT_TRUE(unlisted->isDone() && unlisted->failed());
    EXPECT_TRUE(log.has("scene \"Nowhere\" is not in the build list (build.json)"));
    waiter->startSequence(waiter->waitFor(missing));
    stepFrames(2);
    EXPECT_TRUE(missing->isDone() && missing->failed());
    EXPECT_TRUE(log.has("scenes/Gone.json: cannot read the file: No such file or directory"));
    EXPECT_NE(waiter->resumedInFrame, 0) << "a sequence waiting for it goes on";
    EXPECT_EQ(manager.activeSceneName(), "Menu");
    EXPECT_NE(find("Canvas"), nullptr);
}

TEST_F(SceneLoadTest, GameCodeReachesTheInstalledManager) {
    engine::setCurrentSceneManager(&manager);
    EXPECT_EQ(&engine::scenes(), &manager);
    engine::scenes().load("Extra");
    stepFrames(1);
    EXPECT_EQ(manager.activeSceneName(), "Extra");
    engine::setCurrentSceneManager(nullptr);
}

} // namespace
} // namespace scenetest
