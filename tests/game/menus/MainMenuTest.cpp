// The main menu: play, the exit dialog, the build-index button, the pop-up, the saved-progress
// notice; the back key on every screen; the analytics events of the screens' buttons.
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/menus/CameraController.h"
#include "game/menus/LevelSelection_HS.h"
#include "game/menus/MainMenu_HS.h"
#include "game/menus/MiniGameIndex.h"
#include "game/menus/MissionOneSelection_HS.h"
#include "game/menus/MissionTwoSelection_HS.h"
#include "game/menus/PopUp.h"
#include "game/menus/SavedProgressNotice.h"
#include "game/mission/GlobalScripts.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace menustest {
namespace {

using Events = std::vector<std::string>;

// buildMenu() gives a started menu with every object wired up, and shown() sums up what the player
// would see of it, so a test can compare the whole state in one go.
class MainMenuTest : public MenuTest {
  protected:
    // The menu belongs to the world, so the reference is good only as long as this scene is. The
    // dialog starts hidden and the three buttons visible.
    MainMenu_HS& buildMenu() {
        open("MainMenu3");
        MainMenu_HS& menu = screen("menu").addComponent<MainMenu_HS>();
        menu.dialogexit = &object("dialogexit", false);
        menu.play = &object("play");
        menu.feedback = &object("feedback");
        menu.exitbt = &object("exitbt");
        menu.buttonSound = {"click"};
        start();
        frames(1);
        return menu;
    }
    // The menu's state: the dialog, then the three buttons.
    std::vector<bool> shown(const MainMenu_HS& menu) const {
        return {menu.dialogexit->activeSelf(), menu.play->activeSelf(), menu.feedback->activeSelf(),
                menu.exitbt->activeSelf()};
    }
};

TEST_F(MainMenuTest, PlayUnfreezesAndGoesOnToTheShowroom) {
    MainMenu_HS& menu = buildMenu();
    // Time stands still before the press; Play() must set it going again, or the next scene would
    // come up frozen.
    world.setTimeScale(0);
    menu.Play();
    EXPECT_EQ(world.time().timeScale, 1);
    // The blank before the underscore is part of the event's name. The names are compared whole,
    // so tidying it away in the menu breaks this test.
    EXPECT_EQ(engine::recordings().analytics, Events{"level_started_Play _MainMenu"});
    // The scene change asked for by Play() is looked for only after a further frame.
    frames(1);
    EXPECT_EQ(manager->activeSceneBuildIndex(), kShowroom);
}

TEST_F(MainMenuTest, ExitThenNoBringsTheMenuBackAndHidesTheBanner) {
    MainMenu_HS& menu = buildMenu();
    testsupport::LogCapture log;
    menu.Exit();
    // The dialog replaces the three buttons rather than covering them.
    EXPECT_EQ(shown(menu), (std::vector<bool>{true, false, false, false}));
    menu.ButtonNo();
    EXPECT_EQ(shown(menu), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(engine::recordings().analytics,
              (Events{"level_started_Exit _MainMenu", "level_started_Exit_No_MainMenu"}));
    // No ad wrapper in this scene: the banner request is skipped between the two lines.
    const auto hide = std::find(log.lines.begin(), log.lines.end(), "hide");
    // Stops the test here if the line is absent, because the next check reads on from it.
    ASSERT_NE(hide, log.lines.end());
    // Two lines on, not one: the note of the skipped banner request stands between them. With
    // "hide" at position 3, that note is at 4 and "hide1" at 5.
    EXPECT_EQ(*std::next(hide, 2), "hide1");
    EXPECT_FALSE(engine::recordings().quitRequested);
}

TEST_F(MainMenuTest, ExitThenYesQuitsAfterItsEvent) {
    MainMenu_HS& menu = buildMenu();
    menu.Exit();
    menu.ButtonYes();
    // Both events must be there in this order, the dialog's opening first, and the quit is only
    // recorded, so the test can go on after it.
    EXPECT_EQ(engine::recordings().analytics,
              (Events{"level_started_Exit _MainMenu", "level_started_Exit_Yes_MainMenu"}));
    EXPECT_TRUE(engine::recordings().quitRequested);
}

TEST_F(MainMenuTest, AMissingDialogIsASceneFault) {
    MainMenu_HS& menu = buildMenu();
    // Cleared only after the menu has started, so the fault can arise nowhere but in Exit().
    menu.dialogexit = nullptr;
    testsupport::LogCapture log;
    // Run through the world's guard, so that the fault ends up as a logged error naming the
    // component and the field instead of ending the test.
    world.guard(&menu, "Exit", [&] { menu.Exit(); });
    EXPECT_NE(log.errorWith({"MainMenu_HS", "dialogexit"}), "");
}

TEST_F(MainMenuTest, MiniGameIndexGoesToTheFirstScene) {
    open("MainMenu3");
    MiniGameIndex& button = object("mini").addComponent<MiniGameIndex>();
    start();
    button.LoadScene();
    frames(1);
    EXPECT_EQ(onScreen(), "Splash");
    EXPECT_TRUE(engine::recordings().analytics.empty());
}

TEST_F(MainMenuTest, APopUpShowsItsTextEachTimeItComesOn) {
    open("MainMenu3");
    // The host starts inactive, so the pop-up has not come on yet when start() returns; the
    // setActive(true) below is its first time.
    engine::SceneObject& host = object("host", false);
    PopUp& pop = host.addComponent<PopUp>();
    pop.pop_up_panel = &object("panel", false);
    pop.pop_up_text = &label("text");
    pop.pop_up_text->text = "old";
    start();
    host.setActive(true);
    EXPECT_TRUE(pop.pop_up_panel->activeSelf());
    EXPECT_EQ(pop.pop_up_text->text, "");
    // The panel is closed by hand and the text changed while the host is still on. Switching the
    // host off and on must then bring back the panel with the new text.
    pop.pop_up_panel->setActive(false);
    pop.text_to_show = "Mission 2 is open";
    host.setActive(false);
    host.setActive(true);
    EXPECT_TRUE(pop.pop_up_panel->activeSelf());
    EXPECT_EQ(pop.pop_up_text->text, "Mission 2 is open");
}

// The store the game opened set a corrupt file aside: the first main menu shows the notice, the
// next one does not, and the back key or the button closes it.
TEST_F(MainMenuTest, TheCorruptStoreNoticeShowsOnce) {
    // The process id in the name keeps test programs that run side by side out of each other's
    // folder; leftovers under the same name are removed first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / engine::cat("menus_notice_", ::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the store opens the file.
    std::ofstream(folder / "progress.db") << "this is not a store";
    testsupport::LogCapture log;
    std::unique_ptr<engine::Store> corrupt = engine::Store::open(folder / "progress.db");
    // A file that cannot be read still gives a store to work with, not a null one.
    ASSERT_NE(corrupt, nullptr);
    // Only the plain pointer is handed over, so corrupt must stay alive through both visits.
    engine::setCurrentStore(corrupt.get());
    std::string aside;
    // The folder now holds the new progress.db and the file that was set aside. The name of the
    // latter is found by ruling out the former, and the notice must quote it.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "progress.db") aside = entry.path().filename().string();

    // Both visits use the same store and differ only in being first or second: panel and text on
    // visit 0, neither on visit 1.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(engine::cat("visit ", visit));
        open("MainMenu3");
        SavedProgressNotice& notice = object("notice").addComponent<SavedProgressNotice>();
        notice.panel = &object("noticepanel", false);
        notice.label = &label("noticetext");
        start();
        frames(1);
        EXPECT_EQ(notice.panel->activeSelf(), visit == 0);
        EXPECT_EQ(notice.label->text,
                  visit == 0 ? "Your saved progress could not be read and was kept aside as " +
                                   aside + "; a new one was started."
                             : "");
        // On the first visit the key has a panel to close; on the second it must not bring one up.
        engine::input().tapBack();
        frames(3);
        EXPECT_FALSE(notice.panel->activeSelf());
    }
    // The order matters: the store is first taken out of use, then destroyed, and only then is its
    // folder deleted.
    engine::setCurrentStore(nullptr);
    corrupt.reset();
    std::filesystem::remove_all(folder);
}

// Every screen's back key, as the player has it on the desktop and on Android: only the world
// selection reacts (a click, and on Android the showroom), and not once its buttons are hidden.
TEST_F(MainMenuTest, TheBackKeyOnEachScreen) {
    struct Case {
        const char* scene;
        std::function<void(engine::SceneObject&)> build;
        engine::PlatformKind platform;
        bool hideButtons;
        // The scene expected after the key; equal to the first field where the key should do
        // nothing.
        const char* after;
    };
    // Each of these lambdas puts one screen's component on the given object and fills in its
    // fields. They run before start(), so the component finds its fields set when it begins.
    const auto worlds = [this](engine::SceneObject& self) {
        auto& w = self.addComponent<LevelSelection_HS>();
        w.levelsContent = {&lockedButton("world0"), &lockedButton("world1")};
        w.bg = &object("bg");
        w.scroll = &object("scroll");
        w.btns = &object("btns");
    };
    const auto menu = [this](engine::SceneObject& self) {
        auto& m = self.addComponent<MainMenu_HS>();
        m.dialogexit = &object("dialogexit", false);
    };
    const auto showroom = [this](engine::SceneObject& self) {
        auto& c = self.addComponent<CameraController>();
        c.views = {&object("view0"), &object("view1"), &object("view2")};
        c.Playbtn = &object("Playbtn");
        c.transitionSpeed = 1;
    };
    const auto missions = [this](engine::SceneObject& self) {
        auto& m = self.addComponent<MissionOneSelection_HS>();
        for (int i = 0; i < 10; ++i)
            m.levelsContent.emplace_back(&lockedButton(engine::cat("mission", i)));
        m.leftbutton = &object("leftbutton");
        m.Rightbutton = &object("Rightbutton");
        m.loading = &object("loading", false);
    };
    using engine::PlatformKind;
    // Only the fourth case leaves its scene. The third differs from it in the platform alone and
    // the fifth in the hidden buttons alone, so each condition is tested by itself.
    const Case cases[] = {
        {"MainMenu3", menu, PlatformKind::Android, false, "MainMenu3"},
        {"PlayerSelection", showroom, PlatformKind::Android, false, "PlayerSelection"},
        {"LevelSelection", worlds, PlatformKind::Desktop, false, "LevelSelection"},
        {"LevelSelection", worlds, PlatformKind::Android, false, "PlayerSelection"},
        {"LevelSelection", worlds, PlatformKind::Android, true, "LevelSelection"},
        {"World1", missions, PlatformKind::Android, false, "World1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat(c.scene, c.platform == PlatformKind::Android ? " on Android" : "",
                                 c.hideButtons ? " with its buttons hidden" : ""));
        engine::setCurrentPlatform(c.platform);
        open(c.scene);
        engine::SceneObject& self = screen("screen");
        c.build(self);
        start();
        frames(1);
        // OnLoading() is what hides the buttons. hideButtons may be set only for a world
        // selection, since the component looked up here is used without a check.
        if (c.hideButtons) self.getComponent<LevelSelection_HS>()->OnLoading();
        // Captured from here on, so that only errors caused by the key count.
        testsupport::LogCapture log;
        engine::input().tapBack();
        // Several frames, so that a scene change has time to happen in the fourth case and a wrong
        // one would show in the others.
        frames(3);
        EXPECT_EQ(onScreen(), c.after);
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_TRUE(engine::recordings().analytics.empty());
    }
}

// Each button of the screens and the event it raises: "level_started_" + label + "_" + number.
TEST_F(MainMenuTest, TheScreensButtonsRaiseTheirEvents) {
    using Press = std::function<void()>;
    // Exit() and ButtonNo() switch all four objects, so unlike the back-key test this menu needs
    // every one of them.
    const auto menu = [this](engine::SceneObject& self) -> MainMenu_HS& {
        auto& m = self.addComponent<MainMenu_HS>();
        m.dialogexit = &object("dialogexit", false);
        m.play = &object("play");
        m.feedback = &object("feedback");
        m.exitbt = &object("exitbt");
        return m;
    };
    const auto worlds = [this](engine::SceneObject& self) -> LevelSelection_HS& {
        auto& w = self.addComponent<LevelSelection_HS>();
        w.levelsContent = {&lockedButton("world0"), &lockedButton("world1")};
        w.btns = &object("btns");
        return w;
    };
    // Both mission screens share this base type, so one lambda fills in either of them with ten
    // mission buttons.
    const auto missions = [this](MissionSelection& m) -> MissionSelection& {
        for (int i = 0; i < 10; ++i)
            m.levelsContent.emplace_back(&lockedButton(engine::cat("mission", i)));
        m.leftbutton = &object("leftbutton");
        m.Rightbutton = &object("Rightbutton");
        m.loading = &object("loading", false);
        return m;
    };
    const auto first = [&](engine::SceneObject& s) -> MissionSelection& {
        return missions(s.addComponent<MissionOneSelection_HS>());
    };
    const auto second = [&](engine::SceneObject& s) -> MissionSelection& {
        return missions(s.addComponent<MissionTwoSelection_HS>());
    };
    struct Case {
        const char* scene;
        // Building and pressing are kept apart because start() and a frame must run between them.
        // The returned press refers to a component of the current scene, so it must not be kept
        // beyond its own case.
        std::function<Press(engine::SceneObject&)> build; // builds the screen, gives the press
        const char* event;
    };
    // The capture in [&m = menu(s)] runs as soon as build is called, which puts the component on
    // the screen; the body, m.Play(), waits until the press is called.
    const Case cases[] = {
        {"MainMenu3", [&](engine::SceneObject& s) -> Press { return [&m = menu(s)] { m.Play(); }; },
         "level_started_Play _MainMenu"},
        {"MainMenu3", [&](engine::SceneObject& s) -> Press { return [&m = menu(s)] { m.Exit(); }; },
         "level_started_Exit _MainMenu"},
        {"MainMenu3",
         [&](engine::SceneObject& s) -> Press { return [&m = menu(s)] { m.ButtonYes(); }; },
         "level_started_Exit_Yes_MainMenu"},
        {"MainMenu3",
         [&](engine::SceneObject& s) -> Press { return [&m = menu(s)] { m.ButtonNo(); }; },
         "level_started_Exit_No_MainMenu"},
        {"LevelSelection",
         [&](engine::SceneObject& s) -> Press { return [&w = worlds(s)] { w.OnBtnBack(); }; },
         "level_started_Select_Back"},
        {"LevelSelection",
         [&](engine::SceneObject& s) -> Press {
             // The event carries the name of the screen the button is on, not the World2 it leads
             // to.
             return [&w = worlds(s)] { w.ChangeScene("World2"); };
         },
         "level_started_Select_LevelSelection"},
        {"World1",
         [&](engine::SceneObject& s) -> Press { return [&m = first(s)] { m.OnBtnBack(); }; },
         "level_started_Select_Back"},
        {"World1",
         [&](engine::SceneObject& s) -> Press { return [&m = first(s)] { m.levels(3); }; },
         "level_started_Select_Mission1"},
        {"World2",
         [&](engine::SceneObject& s) -> Press { return [&m = second(s)] { m.OnBtnBack(); }; },
         "level_started_Select_Back"},
        {"World2",
         [&](engine::SceneObject& s) -> Press { return [&m = second(s)] { m.levels(15); }; },
         "level_started_Select_Mission2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        open(c.scene);
        const Press press = c.build(screen("screen"));
        start();
        frames(1);
        // Whatever the start raised is dropped, so the comparison below also fails if the press
        // raises a second event.
        engine::clearRecordings();
        press();
        EXPECT_EQ(engine::recordings().analytics, Events{c.event});
        frames(1); // the scene a button asked for loads before the next case
    }
}

} // namespace
} // namespace menustest
