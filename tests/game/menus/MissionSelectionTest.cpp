// The mission selection screens: the slide-ins and page changes, a mission chosen and loaded
// behind the bar, the second press while loading ignored.
#include "engine/ui/Slider.h"
#include "game/menus/MissionOneSelection_HS.h"
#include "game/menus/MissionTwoSelection_HS.h"
#include "game/mission/GlobalScripts.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace menustest {
namespace {

class MissionSelectionTest : public MenuTest {
  protected:
    // The screen with its ten buttons out of view to the right, as the scene files place them.
    template <typename T> T& build(const char* scene, int firsHalfLevel = 4) {
        open(scene);
        T& missions = screen("screen").addComponent<T>();
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject& button = lockedButton(engine::cat("mission", i));
            button.getComponent<engine::RectTransform>()->anchoredPosition = {1572, 0, 0};
            missions.levelsContent.emplace_back(&button);
        }
        missions.firsHalfLevel = firsHalfLevel;
        missions.leftbutton = &object("leftbutton");
        missions.Rightbutton = &object("Rightbutton");
        missions.loading = &object("loading", false);
        missions.myslider = &object("bar").addComponent<engine::Slider>();
        missions.buttonSound = {"click"};
        start();
        return missions;
    }
    float x(int button) const {
        return world.findByName(engine::cat("mission", button), true)
            ->getComponent<engine::RectTransform>()
            ->anchoredPosition.x;
    }
    // Which buttons stand in their place on the page.
    std::vector<int> inPlace() const {
        std::vector<int> found;
        for (int i = 0; i < 10; ++i)
            if (std::abs(x(i)) < 1e-3f) found.push_back(i);
        return found;
    }
};

TEST_F(MissionSelectionTest, TheFirstPageSlidesInAfterTheStartDelay) {
    MissionOneSelection_HS& missions = build<MissionOneSelection_HS>("World1");
    frames(1);
    EXPECT_EQ(missions.firsHalfLevel, 0);
    EXPECT_EQ(missions.secondhalflevel, 4);
    EXPECT_FALSE(missions.Rightbutton->activeSelf());
    frames(55); // under a second: nothing moves yet
    EXPECT_EQ(x(0), 1572);
    frames(120);
    EXPECT_EQ(inPlace(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MissionSelectionTest, TheSecondWorldWaitsTwoSeconds) {
    build<MissionTwoSelection_HS>("World2");
    frames(110);
    EXPECT_EQ(x(0), 1572);
    frames(100);
    EXPECT_EQ(inPlace(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MissionSelectionTest, ThePagesSwapTheirButtonsAndArrows) {
    MissionOneSelection_HS& missions = build<MissionOneSelection_HS>("World1");
    frames(120);
    missions.SecondAnimation();
    EXPECT_TRUE(missions.Rightbutton->activeSelf());
    EXPECT_FALSE(missions.leftbutton->activeSelf());
    EXPECT_EQ(missions.startdelay, 0.2f);
    frames(90);
    EXPECT_EQ(inPlace(), (std::vector<int>{5, 6, 7, 8, 9}));
    missions.FirstAnimation();
    EXPECT_FALSE(missions.Rightbutton->activeSelf());
    EXPECT_TRUE(missions.leftbutton->activeSelf());
    frames(90);
    EXPECT_EQ(inPlace(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(x(i), 1572) << "button " << i;
}

// A mission chosen: the loading panel, the level index, one event; the mission scene takes over
// when the bar is full (5 s at 0.2 a second), never before. A second press meanwhile, on the
// same button or another, is ignored: the first choice stays and nothing more is loaded.
TEST_F(MissionSelectionTest, AMissionLoadsBehindTheBarAndASecondPressIsIgnored) {
    engine::store().setInt("Tank1", 10);
    MissionOneSelection_HS& missions = build<MissionOneSelection_HS>("World1");
    frames(1);
    missions.levels(3);
    EXPECT_TRUE(missions.loading->activeSelf());
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
    frames(60);
    testsupport::LogCapture log;
    const int secondPress[] = {3, 7};
    for (int n : secondPress)
        missions.levels(n);
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
    EXPECT_EQ(engine::recordings().analytics,
              std::vector<std::string>{"level_started_Select_Mission1"});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"levels 3: a mission is already loading; ignored",
                                        "levels 7: a mission is already loading; ignored"}));
    frames(235); // 4.93 s of the bar
    EXPECT_EQ(onScreen(), "World1");
    EXPECT_LT(missions.myslider->value(), 1);
    frames(10);
    EXPECT_EQ(onScreen(), "The City 1");
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
}

TEST_F(MissionSelectionTest, OnLoadingLoadsTheMissionAtOnceUnfrozen) {
    MissionTwoSelection_HS& missions = build<MissionTwoSelection_HS>("World2");
    frames(1);
    world.setTimeScale(0);
    missions.OnLoading();
    EXPECT_EQ(world.time().timeScale, 1);
    frames(1);
    EXPECT_EQ(onScreen(), "The City 1");
}

TEST_F(MissionSelectionTest, BackGoesToTheWorldSelection) {
    MissionTwoSelection_HS& missions = build<MissionTwoSelection_HS>("World2");
    frames(1);
    missions.OnBtnBack();
    frames(1);
    EXPECT_EQ(onScreen(), "LevelSelection");
}

} // namespace
} // namespace menustest
