// The HUD controls group: what ShowUI and ClearUI switch, in which order, and repeating them.
#include <string>
#include <vector>

#include "game/mission/GameDialogs.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace missiontest {
namespace {

// Switches the HUD group off and on through GameDialogs and checks both the order of the switches
// and the state they leave. Four stand-alone objects carry a Journal, which writes a line such as
// "timebg:disable" when its object is switched, so the journal gives the order and shown() the
// result. The driving panel is the exception throughout: ClearUI hides it, but ShowUI alone does
// not bring it back.
class GameDialogsTest : public MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::SceneObject& camera = world.createObject("Main Camera");
        camera.setTag("MainCamera");
        dialogs = &camera.addComponent<GameDialogs>();
        std::vector<engine::SceneObject*> roots = {&camera};
        for (const char* name : {"btn_Paused", "timebg", "GameControls", "rcccanvas"}) {
            engine::SceneObject& o = world.createObject(name);
            o.addComponent<Journal>();
            roots.push_back(&o);
        }
        // roots[0] is the camera, so the HUD objects start at 1, in the order of the name list
        // above.
        dialogs->btn_Paused = roots[1];
        dialogs->timebg = roots[2];
        dialogs->GameControls = roots[3];
        dialogs->rcccanvas = roots[4];
        world.start(roots);
        // Drops whatever the start itself wrote, so that a test sees its own calls only.
        journal().clear();
    }
    std::vector<bool> shown() const {
        return {dialogs->btn_Paused->activeSelf(), dialogs->timebg->activeSelf(),
                dialogs->GameControls->activeSelf(), dialogs->rcccanvas->activeSelf()};
    }

    engine::World world;
    GameDialogs* dialogs = nullptr;
};

TEST_F(GameDialogsTest, ClearThenShowBringsBackAllButTheDrivingPanelInOrder) {
    dialogs->ClearUI();
    EXPECT_EQ(journal(), (std::vector<std::string>{"GameControls:disable", "btn_Paused:disable",
                                                   "timebg:disable", "rcccanvas:disable"}));
    // Without this the four disable lines would still stand before the enable lines.
    journal().clear();
    dialogs->ShowUI();
    EXPECT_EQ(journal(), (std::vector<std::string>{"btn_Paused:enable", "timebg:enable",
                                                   "GameControls:enable"}));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
}

// Through the registry, by name, as the scene's buttons call them.
TEST_F(GameDialogsTest, CallingEitherTwiceLeavesWhatCallingItOnceLeaves) {
    struct Case {
        const char* name;
        std::vector<std::string> calls;
        std::vector<bool> shown; // btn_Paused, timebg, GameControls, rcccanvas
    };
    // The rows share one GameDialogs and run on from each other. Each begins with ClearUI, so what
    // the row before left does not matter.
    const Case cases[] = {
        {"clear once", {"ClearUI"}, {false, false, false, false}},
        {"clear twice", {"ClearUI", "ClearUI"}, {false, false, false, false}},
        {"show once", {"ClearUI", "ShowUI"}, {true, true, true, false}},
        {"show twice", {"ClearUI", "ShowUI", "ShowUI"}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& call : c.calls) {
            // Looked up by its string, so a renamed or unregistered operation fails here with the
            // name in the message.
            const engine::OperationInfo* operation = dialogs->type().findOperation(call);
            ASSERT_NE(operation, nullptr) << call;
            world.invokeOperation(*dialogs, *operation, {});
        }
        EXPECT_EQ(shown(), c.shown);
    }
}

} // namespace
} // namespace missiontest
