// The store links: the developer and product pages from the settings, encoded; the rate and
// more-games buttons bound to the ad wrapper; the privacy panel's turns.
#include "engine/kits/Services.h"
#include "engine/platform/Settings.h"
#include "game/menus/MainMenu_HS.h"
#include "game/services/MoreGames.h"
#include "game/services/RateUS.h"
#include "game/services/ZorvantAds.h"
#include "game/services/privacypolicy.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace menustest {
namespace {

// Every test here starts from the same store settings, with the services only recording, so an
// opened page can be read back as text from recordings().urls.
class LinksTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Settings values;
        values.publisher.storeWebAddress = "https://store.example.com";
        // The name holds blanks, an '&' and a '?' on purpose. They must come out as '+', "%26" and
        // "%3F"; a bare '&' would end the id and begin a new parameter.
        values.publisher.developerStoreId = "Robo City & Sons?";
        values.publisher.appStoreId = "com.robocity.game";
        engine::replaceSettings(values);
        engine::installServices(engine::ServiceMode::RecordingOnly);
    }
    void TearDown() override {
        // The settings are shared by the whole program, so they go back to their defaults before
        // the next test can see them.
        engine::replaceSettings({});
        MenuTest::TearDown();
    }
};

// The developer's name keeps its blanks as '+', and nothing in it can add to the query.
TEST_F(LinksTest, TheMenuOpensTheStorePagesOfTheSettings) {
    open("MainMenu3");
    MainMenu_HS& menu = screen("menu").addComponent<MainMenu_HS>();
    start();
    menu.MoreApps();
    menu.FeedBack();
    EXPECT_EQ(engine::recordings().urls,
              (std::vector<std::string>{
                  "https://store.example.com/store/apps/developer?id=Robo+City+%26+Sons%3F",
                  "https://store.example.com/store/apps/details?id=com.robocity.game"}));
    // Opening a store page from the menu raises no analytics event.
    EXPECT_TRUE(engine::recordings().analytics.empty());
}

TEST_F(LinksTest, RateAndMoreGamesOpenTheWrappersAddressesOncePerPress) {
    open("MainMenu3");
    object("ads").addComponent<ZorvantAds>();
    engine::SceneObject& rate = object("rate");
    rate.addComponent<engine::Button>();
    rate.addComponent<RateUS>();
    engine::SceneObject& more = object("more");
    more.addComponent<engine::Button>();
    more.addComponent<MoreGames>();
    start();
    frames(1);
    // Drops whatever the start recorded, so the lists below hold only what the presses did.
    engine::clearRecordings();
    testsupport::LogCapture log;
    ASSERT_TRUE(rate.getComponent<engine::Button>()->click());
    EXPECT_EQ(engine::recordings().urls,
              std::vector<std::string>{
                  "https://store.example.com/store/apps/details?id=com.robocity.game"});
    // A handler bound twice to the button would log this line twice and open the page twice.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "RateUs"), 1);
    ASSERT_TRUE(more.getComponent<engine::Button>()->click());
    EXPECT_EQ(engine::recordings().urls.back(),
              "https://store.example.com/store/apps/developer?id=Robo+City+%26+Sons%3F");
    // The total after both presses: one address each.
    EXPECT_EQ(engine::recordings().urls.size(), 2u);
}

// Without a wrapper the buttons get nothing to call; a button missing is a scene fault.
TEST_F(LinksTest, RateWithoutAWrapperOrAButton) {
    open("MainMenu3");
    engine::SceneObject& rate = object("rate");
    rate.addComponent<engine::Button>();
    rate.addComponent<RateUS>();
    object("bare").addComponent<MoreGames>();
    // The log has to be listening before start(), since the missing button may be reported as soon
    // as the components begin to run.
    testsupport::LogCapture log;
    start();
    frames(1);
    // With no ZorvantAds in the scene, the button's list of calls stays empty instead of holding
    // one that has no target.
    EXPECT_TRUE(rate.getComponent<engine::Button>()->clickCalls().empty());
    EXPECT_NE(log.errorWith({"MoreGames", "Button"}), "");
}

TEST_F(LinksTest, ThePrivacyPanelOpensAndCloses) {
    open("MainMenu3");
    privacypolicy& privacy = object("privacy").addComponent<privacypolicy>();
    privacy.scrollview = &object("scrollview", false);
    privacy.crossbt = &object("crossbt", false);
    privacy.privacyButton = &object("privacyButton");
    start();
    // Reads the three objects afresh at each call, in the order panel, cross, privacy button.
    const auto state = [&] {
        return std::vector<bool>{privacy.scrollview->activeSelf(), privacy.crossbt->activeSelf(),
                                 privacy.privacyButton->activeSelf()};
    };
    const std::vector<bool> closed{false, false, true};
    privacy.OnPrivacyButtonClicked();
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false}));
    privacy.OnExitButtonClicked();
    EXPECT_EQ(state(), closed);
    // Closing a panel that is already closed changes nothing; a version that toggled would open it
    // again here.
    privacy.OnExitButtonClicked();
    EXPECT_EQ(state(), closed);
}

} // namespace
} // namespace menustest
