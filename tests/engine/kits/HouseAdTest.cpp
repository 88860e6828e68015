// The desktop house ads: the 2-second close rule on unscaled time, rewarded videos, and the overlay
// drawing.
#include <algorithm>

#include "engine/input/InputState.h"
#include "tests/engine/kits/KitsTestSupport.h"

using namespace engine;
using namespace kitstest;

namespace {

// One row: how long the ad has been up when the close is tried, and whether that close succeeds.
// The same flag is used twice, for the return value and for the screen being empty afterwards.
struct CloseCase {
    double secondsOpen;
    bool closes;
};

TEST(DesktopAds, InterstitialCloseIsRefusedBeforeTwoSecondsAndAllowedAfter) {
    // The rows 1.999 and 2.0 pin the edge: the limit itself already allows the close.
    const CloseCase cases[] = {{0, false}, {1.0, false}, {1.999, false}, {2.0, true}, {30, true}};
    for (const CloseCase& c : cases) {
        // A new service for each row, since a refused close leaves its ad on the screen.
        DesktopAdService service;
        // The clock reads 100 before the ad is shown, so the delay has to count from the showing
        // and not from zero. Row 1.999 tries at 101.999 and is refused; row 2.0 tries at 102 and
        // succeeds.
        service.update(100);
        service.showInterstitial(1);
        service.update(100 + c.secondsOpen);
        EXPECT_EQ(service.closeFullScreenAd(), c.closes) << c.secondsOpen << " s";
        EXPECT_EQ(service.screen().kind() == HouseAdScreen::Kind::None, c.closes)
            << c.secondsOpen << " s";
    }
}

class DesktopAdsInWorld : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto owned = std::make_unique<DesktopAdService>();
        // Taken before the move, which leaves `owned` null. The tests show ads through ads() and
        // look at the same object through this pointer.
        service = owned.get();
        replaceAdService(std::move(owned));
    }
    DesktopAdService* service = nullptr;
};

TEST_F(DesktopAdsInWorld, TheCloseDelayRunsOnUnscaledTimeEvenWhenTheGameIsFrozen) {
    world.setTimeScale(0);
    frames(1);
    ads().showInterstitial(4);
    frames(60); // one second
    EXPECT_FALSE(service->closeFullScreenAd());
    // 121 frames since the showing, one more than two seconds need, so the check does not sit on
    // the limit.
    frames(61);
    EXPECT_TRUE(service->closeFullScreenAd());
}

TEST_F(DesktopAdsInWorld, RewardedVideoIsSkippedEarlyAndRewardedAtItsEnd) {
    std::vector<RewardedOutcome> outcomes;
    auto collect = [&](RewardedOutcome o) { outcomes.push_back(o); };
    frames(1);

    ads().requestRewardedVideo(2);
    ads().showRewardedVideo(2, collect);
    frames(30);
    EXPECT_FALSE(service->closeFullScreenAd()) << "not even a skip in the first two seconds";
    // 180 frames in all: past the two seconds but before the video's end, so closing counts as a
    // skip.
    frames(150); // three seconds in
    EXPECT_TRUE(service->closeFullScreenAd());
    EXPECT_TRUE(outcomes.empty()) << "delivered in the next frame";
    frames(1);
    EXPECT_EQ(outcomes, (std::vector<RewardedOutcome>{RewardedOutcome::Skipped}));

    ads().requestRewardedVideo(2);
    ads().showRewardedVideo(2, collect);
    // Just over five seconds, by which time closing earns the reward.
    frames(301);
    EXPECT_TRUE(service->closeFullScreenAd());
    frames(1);
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Rewarded);

    // An interstitial over a running video skips the video.
    ads().requestRewardedVideo(2);
    ads().showRewardedVideo(2, collect);
    ads().showInterstitial(2);
    frames(1);
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Skipped);
    EXPECT_EQ(service->screen().kind(), HouseAdScreen::Kind::Interstitial);
}

// Drives the drawing as the player does: pointer events latched, the pass opened, the ads drawn.
class HouseAdDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { overlay.setScreenSize({1280, 720}); }
    // The order matters: latching makes the queued pointer events current, and update() sets the
    // time by which takeInput() accepts or refuses a close. Drawing comes last, so it shows the
    // result of this pass's input.
    void pass(double now) {
        input.latch();
        service.update(now);
        service.takeInput(input, overlay.screenSize());
        overlay.beginPass(input);
        service.drawOverlay(overlay);
    }
    // Press and release get a pass each, so both are latched. They share one time, which keeps the
    // whole click on one side of the two-second limit.
    void clickAt(Vec2 p, double now) {
        input.pointerDown(kScriptPointer, p);
        pass(now);
        input.pointerUp(kScriptPointer, p);
        pass(now);
    }
    bool drewText(std::string_view text) const {
        const DrawList& list = overlay.drawList();
        return std::any_of(list.begin(), list.end(), [&](const DrawCommand& c) {
            return c.kind == DrawKind::Text && c.text == text;
        });
    }
    Overlay overlay;
    InputState input;
    DesktopAdService service;
    const Vec2 closeButton{1280 - 112, 52};
};

TEST_F(HouseAdDrawingTest, ThePlayersCloseClickWorksOnlyAfterTwoSeconds) {
    pass(0);
    service.showInterstitial(0);
    // 1.5 seconds remain and the text says 2, so the countdown rounds up; at 1.5 the remaining 0.5
    // shows as 1.
    pass(0.5);
    EXPECT_TRUE(drewText("Close in 2"));
    EXPECT_TRUE(input.isWithholdingAll()) << "the page keeps every input from the game";

    clickAt(closeButton, 1.5);
    EXPECT_EQ(service.screen().kind(), HouseAdScreen::Kind::Interstitial);
    EXPECT_TRUE(drewText("Close in 1"));

    clickAt(closeButton, 2.5);
    EXPECT_EQ(service.screen().kind(), HouseAdScreen::Kind::None);
    pass(2.6);
    EXPECT_TRUE(overlay.drawList().empty());
    EXPECT_FALSE(input.isWithholdingAll());
}

TEST_F(HouseAdDrawingTest, TheBannerIsAStripAtTheBottomUntilHidden) {
    service.showBanner(3);
    pass(0);
    ASSERT_FALSE(overlay.drawList().empty());
    const DrawCommand& strip = overlay.drawList()[0];
    // Overlay y runs downwards, so the strip's lower edge is y + height.
    EXPECT_FLOAT_EQ(strip.rect.y + strip.rect.height, 720);
    EXPECT_FLOAT_EQ(strip.rect.width, 1280);
    EXPECT_LT(strip.rect.height, 720 * 0.2f);
    EXPECT_FALSE(input.isWithholdingAll()) << "the banner takes no input";

    service.hideBanner();
    pass(0.1);
    EXPECT_TRUE(overlay.drawList().empty());
}

} // namespace
