// The saved progress the world and mission screens repair on read, and the buttons they open:
// "LevelOpen", "Tank1" and "Tank2" absent, low, high and odd.
#include <climits>
#include <optional>

#include "game/menus/LevelSelection_HS.h"
#include "game/menus/MissionOneSelection_HS.h"
#include "game/menus/MissionTwoSelection_HS.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace menustest {
namespace {

// Each case picks its screen with this: keyOf() turns it into the store key, build() into the
// component and its number of buttons, 2 worlds or 10 missions. A new value needs a branch in both
// and in the test below.
enum class Screen { Worlds, FirstWorld, SecondWorld };

struct Case {
    Screen screen;
    std::optional<int> stored; // nullopt: absent
    int repaired;              // stored back and the number of open buttons
};

const char* keyOf(Screen screen) {
    switch (screen) {
    case Screen::Worlds:
        return "LevelOpen";
    case Screen::FirstWorld:
        return "Tank1";
    case Screen::SecondWorld:
        return "Tank2";
    }
    return "";
}

class ProgressTest : public MenuTest {
  protected:
    // The screen's buttons, built and started on its scene; returns the component.
    engine::Component& build(Screen kind) {
        const int count = kind == Screen::Worlds ? 2 : 10;
        std::vector<engine::Ref<engine::SceneObject>> buttons;
        // The buttons all start locked, so one found open later was opened by the screen itself.
        for (int i = 0; i < count; ++i)
            buttons.emplace_back(&lockedButton(engine::cat("button", i)));
        engine::SceneObject& self = screen("screen");
        if (kind == Screen::Worlds) {
            auto& worlds = self.addComponent<LevelSelection_HS>();
            worlds.levelsContent = buttons;
            worlds.bg = &object("bg");
            worlds.scroll = &object("scroll");
            worlds.btns = &object("btns");
            return worlds;
        }
        // Both mission screens share this base, so their fields are filled once. The cast gives
        // the conditional a common pointer type; two different derived pointers would not compile.
        MissionSelection* missions =
            kind == Screen::FirstWorld
                ? static_cast<MissionSelection*>(&self.addComponent<MissionOneSelection_HS>())
                : &self.addComponent<MissionTwoSelection_HS>();
        missions->levelsContent = buttons;
        missions->leftbutton = &object("leftbutton");
        missions->Rightbutton = &object("Rightbutton");
        missions->loading = &object("loading", false);
        return *missions;
    }
};

TEST_F(ProgressTest, EachScreenRepairsItsCountAndOpensThatManyButtons) {
    // Values below 1 are raised to 1 and values above the button count are cut to it. The mission
    // screens differ at 9: the first world keeps it and leaves the last button locked, the second
    // goes straight to 10.
    const Case cases[] = {
        {Screen::Worlds, std::nullopt, 1},
        {Screen::Worlds, 0, 1},
        {Screen::Worlds, -3, 1},
        {Screen::Worlds, 1, 1},
        {Screen::Worlds, 2, 2},
        {Screen::Worlds, 5, 2},
        {Screen::Worlds, INT_MAX, 2},
        {Screen::Worlds, INT_MIN, 1},
        {Screen::FirstWorld, std::nullopt, 1},
        {Screen::FirstWorld, -3, 1},
        {Screen::FirstWorld, 1, 1},
        {Screen::FirstWorld, 9, 9},
        {Screen::FirstWorld, 10, 10},
        {Screen::FirstWorld, 11, 10},
        {Screen::FirstWorld, INT_MIN, 1},
        {Screen::SecondWorld, std::nullopt, 1},
        {Screen::SecondWorld, 0, 1},
        {Screen::SecondWorld, 8, 8},
        {Screen::SecondWorld, 9, 10},
        {Screen::SecondWorld, 10, 10},
        {Screen::SecondWorld, INT_MAX, 10},
    };
    for (const Case& c : cases) {
        const char* key = keyOf(c.screen);
        SCOPED_TRACE(engine::cat(key, " stored ", c.stored ? std::to_string(*c.stored) : "absent"));
        // The case before left its repaired count in the store; without this an absent value would
        // be read as that count.
        engine::store().deleteAll();
        if (c.stored) engine::store().setInt(key, *c.stored);
        // Objects go into the scene on screen, so this comes before build(). Button names repeat
        // from case to case, so the lookups below count on the last case's scene being gone.
        open(c.screen == Screen::Worlds ? "LevelSelection" : "World1");
        engine::Component& component = build(c.screen);
        // Capture begins after the build and before start(), so the first line held is the first
        // one logged as the screen goes live.
        testsupport::LogCapture log;
        start();
        frames(1);
        EXPECT_EQ(engine::store().getInt(key), c.repaired);
        if (c.screen == Screen::Worlds)
            EXPECT_EQ(static_cast<LevelSelection_HS&>(component).levelOpen, c.repaired);
        else
            EXPECT_EQ(static_cast<MissionSelection&>(component).levelOpen, c.repaired);
        const int count = c.screen == Screen::Worlds ? 2 : 10;
        for (int i = 0; i < count; ++i) {
            const engine::SceneObject* button = world.findByName(engine::cat("button", i), true);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(isOpen(*button), i < c.repaired) << "button " << i;
        }
        // What was read, before the repair.
        const std::string asRead = std::to_string(c.stored.value_or(0));
        // A stored 5 on the worlds screen gives "Levlssss5" although the count becomes 2; an
        // absent key reads as 0.
        const std::string first = c.screen == Screen::Worlds       ? "Levlssss" + asRead
                                  : c.screen == Screen::FirstWorld ? "Open Tanks1 Level: " + asRead
                                                                   : "Open Truck2 Level: " + asRead;
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.front(), first);
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // entry.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
}

// The worlds' unlock runs every frame: an open world stays open whatever touches it.
TEST_F(ProgressTest, AnOpenWorldStaysOpen) {
    engine::store().setInt("LevelOpen", 2);
    open("LevelSelection");
    build(Screen::Worlds);
    start();
    frames(1);
    engine::SceneObject& second = *world.findByName("button1", true);
    // Puts back both halves of the lock, since isOpen() needs the button interactable and its
    // first child hidden; one more frame must undo both.
    second.getComponent<engine::Button>()->interactable = false;
    second.children().front()->setActive(true);
    frames(1);
    EXPECT_TRUE(isOpen(second));
}

// A scene that gives fewer buttons than the count opens raises the missing-reference error,
// logged with the component and the field; the game goes on.
TEST_F(ProgressTest, TooFewButtonsIsASceneFault) {
    engine::store().setInt("Tank1", 10);
    open("World1");
    auto& missions = static_cast<MissionSelection&>(build(Screen::FirstWorld));
    // Cut before start(), so the screen meets three slots with a stored count of 10. The other
    // seven buttons stay in the scene, unreferenced.
    missions.levelsContent.resize(3);
    testsupport::LogCapture log;
    start();
    frames(2);
    EXPECT_NE(log.errorWith({"MissionOneSelection_HS", "levelsContent"}), "");
    // The last slot that exists is still opened, although index 3 has none.
    EXPECT_TRUE(isOpen(*world.findByName("button2", true)));
}

} // namespace
} // namespace menustest
