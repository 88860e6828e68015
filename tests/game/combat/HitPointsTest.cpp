// The player's hit points on screen: the current form's receiver as a figure and a bar, clamped
// at none, and a form without a receiver (or gone) showing none.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/DamageManager.h"
#include "game/combat/PlayerHitPoints.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using namespace combattest;

// Changes a receiver's hit points and reads back, one or two frames later, the text and the bar's
// fill that the player sees. The fixture builds a scene for each test: a robot tagged as the
// player carries the receiver, and a separate panel holds the display component with its bar and
// label. Nothing pushes a new value to the panel, so a test must run a frame after each change
// before it checks the display.
class HitPointsTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        scene.emplace();
        robot = scene->mission.players[0];
        robot->setTag("Player");
        receiver = &robot->addComponent<DamageManager>();
        engine::SceneObject& panel = scene->add("HitPoints");
        bar = &panel.addComponent<engine::Image>();
        label = &panel.addComponent<engine::Text>();
        auto& shown = panel.addComponent<PlayerHitPoints>();
        shown.bar = bar;
        shown.label = label;
        scene->frames(1);
    }
    void TearDown() override {
        scene.reset();
        CombatTest::TearDown();
    }

    std::optional<CombatScene> scene;
    engine::SceneObject* robot = nullptr;
    DamageManager* receiver = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(HitPointsTest, TheBarAndFigureFollowTheFormsHitPointsDownToNone) {
    EXPECT_EQ(label->text, "HP 3000");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    struct Case {
        int32_t hp;
        const char* text;
        float fill;
    };
    // The fill is the hit points over 3000, so 2250 gives 0.75. A negative count reads as 0, and
    // the last case shows the display filling up again after it has been at none.
    for (const Case& c : {Case{2250, "HP 2250", 0.75f}, Case{1, "HP 1", 1.0f / 3000},
                          Case{0, "HP 0", 0}, Case{-120, "HP 0", 0}, Case{3000, "HP 3000", 1}}) {
        SCOPED_TRACE(c.hp);
        receiver->HP = c.hp;
        scene->frames(1);
        EXPECT_EQ(label->text, c.text);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
}

TEST_F(HitPointsTest, AFormWithoutAReceiverOrAlreadyGoneShowsNone) {
    // The robot itself stays in the scene here, so the display has to cope with the receiver alone
    // being gone.
    scene->world.destroy(*receiver);
    scene->frames(2);
    EXPECT_EQ(label->text, "HP 0");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);

    receiver = &robot->addComponent<DamageManager>();
    receiver->HP = 2000;
    scene->frames(1);
    ASSERT_EQ(label->text, "HP 2000");
    scene->world.destroy(*robot);
    scene->frames(2);
    EXPECT_EQ(label->text, "HP 0");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

} // namespace
