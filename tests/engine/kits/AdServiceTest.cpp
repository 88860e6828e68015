// The advertising service: stream entries, failing calls, rewarded video callbacks, store
// addresses.
#include <functional>
#include <optional>

#include "tests/engine/kits/KitsTestSupport.h"

using namespace engine;
using namespace kitstest;

namespace {

// Drives a recording ad service through ads() and checks the text stream it writes, the on-screen
// state it keeps, and the callbacks it delivers. The fixture gives the service away to
// replaceAdService() and keeps a raw pointer for the failure and outcome hooks. A show call for
// rewarded video returns first and its callback runs inside a later frames(), so a test has to
// step frames before it looks at outcomes. A test that installs the services anew goes through
// ads() from then on, since the raw pointer belongs to the earlier install.
class AdServiceTest : public ServicesTest {
  protected:
    // The base SetUp has to come first: it installs the recording services, and running it
    // afterwards would put its own ad service over this one.
    void SetUp() override {
        ServicesTest::SetUp();
        auto owned = std::make_unique<RecordingAdService>();
        // Taken before the move, which leaves `owned` null.
        service = owned.get();
        replaceAdService(std::move(owned));
    }
    // Not owned; usable while the service installed in SetUp is still the current one.
    RecordingAdService* service = nullptr;
};

// One call and the exact stream entry it must leave.
struct EntryCase {
    std::function<void(AdService&)> call;
    const char* entry;
};

// An entry is the method name with a capital first letter, then a space and the argument if there
// is one. Queries such as isRewardedVideoReady are recorded too, the callback of showRewardedVideo
// leaves no trace in the entry, and an id is written as given, even -1.
TEST_F(AdServiceTest, EveryCallIsRecordedUnderTheAdStreamsName) {
    const EntryCase cases[] = {
        {[](AdService& a) { a.initialize(true); }, "Initialize true"},
        {[](AdService& a) { a.initialize(false); }, "Initialize false"},
        {[](AdService& a) { a.showBanner(3); }, "ShowBanner 3"},
        {[](AdService& a) { a.hideBanner(); }, "HideBanner"},
        {[](AdService& a) { a.showInterstitial(7); }, "ShowInterstitial 7"},
        {[](AdService& a) { a.requestRewardedVideo(4); }, "RequestRewardedVideo 4"},
        {[](AdService& a) { a.isRewardedVideoReady(4); }, "IsRewardedVideoReady 4"},
        {[](AdService& a) { a.showRewardedVideo(4, {}); }, "ShowRewardedVideo 4"},
        {[](AdService& a) { a.showNativeAd(0); }, "ShowNativeAd 0"},
        {[](AdService& a) { a.hideNativeAd(0); }, "HideNativeAd 0"},
        {[](AdService& a) { a.showIconAd(-1); }, "ShowIconAd -1"},
        {[](AdService& a) { a.hideIconAd(12); }, "HideIconAd 12"},
        {[](AdService& a) { a.getRateUsAddress(); }, "GetRateUsAddress"},
        {[](AdService& a) { a.getMoreAppsAddress(); }, "GetMoreAppsAddress"},
    };
    for (const EntryCase& c : cases) {
        // With the stream emptied first, the comparison below also fails on an extra entry, not
        // just on a wrong one.
        clearRecordings();
        c.call(ads());
        EXPECT_EQ(adStream(), (std::vector<std::string>{c.entry}));
    }
}

// There is one banner at a time, so a second showBanner replaces the first, while native and icon
// ads are asked about by their own id.
TEST_F(AdServiceTest, CallsChangeWhatIsOnScreen) {
    ads().showBanner(2);
    ads().showNativeAd(5);
    ads().showIconAd(6);
    EXPECT_EQ(ads().bannerPlacement(), 2);
    EXPECT_TRUE(ads().isNativeAdShown(5));
    EXPECT_TRUE(ads().isIconAdShown(6));
    ads().showBanner(4);
    EXPECT_EQ(ads().bannerPlacement(), 4) << "a new banner replaces the old";
    ads().hideBanner();
    ads().hideNativeAd(5);
    ads().hideIconAd(6);
    EXPECT_FALSE(ads().bannerPlacement());
    EXPECT_FALSE(ads().isNativeAdShown(5));
    EXPECT_FALSE(ads().isIconAdShown(6));
}

TEST_F(AdServiceTest, AFailingCallIsRecordedAsFailedAndTheNextCallWorks) {
    // A bare call name matches whatever the placement: 7 fails here and 1 fails at the end of the
    // test.
    service->setFailingCalls({"ShowInterstitial"});
    const ServiceResult failed = ads().showInterstitial(7);
    const ServiceResult banner = ads().showBanner(7);
    EXPECT_FALSE(failed.isOk());
    EXPECT_NE(failed.error.find("ShowInterstitial 7"), std::string::npos) << failed.error;
    EXPECT_TRUE(banner.isOk());
    EXPECT_EQ(ads().bannerPlacement(), 7);
    // A failing call leaves two entries, the attempt and then the same text after "Failed", while
    // failedCalls() holds the text without that prefix.
    EXPECT_EQ(adStream(), (std::vector<std::string>{"ShowInterstitial 7",
                                                    "Failed ShowInterstitial 7", "ShowBanner 7"}));
    EXPECT_EQ(service->failedCalls(), (std::vector<std::string>{"ShowInterstitial 7"}));
    EXPECT_FALSE(ads().showInterstitial(1).isOk()) << "a failing call name keeps failing";
}

TEST_F(AdServiceTest, AOneShotFailureHitsOnlyTheMatchingEntryOnce) {
    // The full entry is given, so showBanner(1) neither fails nor uses the failure up.
    // showBanner(2) takes it, and the same call succeeds when repeated.
    service->failNext("ShowBanner 2");
    EXPECT_TRUE(ads().showBanner(1).isOk()) << "another placement is not the entry";
    EXPECT_FALSE(ads().showBanner(2).isOk());
    EXPECT_EQ(ads().bannerPlacement(), 1) << "a failed call changes nothing";
    EXPECT_TRUE(ads().showBanner(2).isOk());
    EXPECT_EQ(ads().bannerPlacement(), 2);

    // A call without an argument has its bare name as the whole entry. On failure the result
    // carries an empty value besides the error.
    service->failNext("GetRateUsAddress");
    const ServiceValue<std::string> address = ads().getRateUsAddress();
    EXPECT_FALSE(address.isOk());
    EXPECT_TRUE(address.value.empty());
    EXPECT_TRUE(ads().getRateUsAddress().isOk());
}

TEST_F(AdServiceTest, InstallTakesTheFailingCallsFromTheSettings) {
    Settings s;
    s.testHooks.failingAdCalls = {"HideBanner", "ShowIconAd 3"};
    replaceSettings(s);
    // The failing calls are read during the install, so the settings must be in place before it.
    // "HideBanner" is a bare name and "ShowIconAd 3" a full entry, which is why icon 2 still
    // works.
    installServices(ServiceMode::RecordingOnly);
    EXPECT_FALSE(ads().hideBanner().isOk());
    EXPECT_TRUE(ads().showIconAd(2).isOk());
    EXPECT_FALSE(ads().showIconAd(3).isOk());
}

// Follows one placement through its cycle: a request makes it ready, showing uses that up, and the
// outcome arrives one frame later.
TEST_F(AdServiceTest, RewardedVideoCallsBackInALaterFrameOnce) {
    std::vector<RewardedOutcome> outcomes;
    auto collect = [&](RewardedOutcome o) { outcomes.push_back(o); };

    EXPECT_FALSE(ads().isRewardedVideoReady(3).value);
    // The recording service has the video ready as soon as the request returns, with no frame in
    // between.
    ads().requestRewardedVideo(3);
    EXPECT_TRUE(ads().isRewardedVideoReady(3).value);
    EXPECT_FALSE(ads().isRewardedVideoReady(4).value) << "readiness is per placement";

    ASSERT_TRUE(ads().showRewardedVideo(3, collect).isOk());
    EXPECT_TRUE(outcomes.empty()) << "never inside the show call";
    EXPECT_FALSE(ads().isRewardedVideoReady(3).value) << "showing uses the loaded video up";
    frames(1);
    EXPECT_EQ(outcomes, (std::vector<RewardedOutcome>{RewardedOutcome::Rewarded}));
    // Three more frames would expose a callback that stays queued and runs again.
    frames(3);
    EXPECT_EQ(outcomes.size(), 1u);

    // Nothing loaded: skipped, also in a later frame.
    ads().showRewardedVideo(3, collect);
    // Still one outcome: a skip is not reported from inside the show call either.
    EXPECT_EQ(outcomes.size(), 1u);
    frames(1);
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Skipped);

    // This video is loaded, so the last Skipped comes from the configured outcome and not from a
    // missing video as the one before it did.
    service->setRewardedOutcome(RewardedOutcome::Skipped);
    ads().requestRewardedVideo(1);
    ads().showRewardedVideo(1, collect);
    frames(1);
    EXPECT_EQ(outcomes,
              (std::vector<RewardedOutcome>{RewardedOutcome::Rewarded, RewardedOutcome::Skipped,
                                            RewardedOutcome::Skipped}));
}

TEST_F(AdServiceTest, AFailedRewardedShowNeverCallsBackAndKeepsTheVideo) {
    int calls = 0;
    ads().requestRewardedVideo(2);
    // The bare name is enough for a one-shot failure too, although the entry will read
    // "ShowRewardedVideo 2".
    service->failNext("ShowRewardedVideo");
    EXPECT_FALSE(ads().showRewardedVideo(2, [&](RewardedOutcome) { ++calls; }).isOk());
    // A successful show would have called back in the first of these frames.
    frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads().isRewardedVideoReady(2).value);
}

// Both callbacks are due in the same frame and the throwing one was shown first. The second must
// still run within that single frame, and the exception text must reach the error log.
TEST_F(AdServiceTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    ads().requestRewardedVideo(0);
    ads().showRewardedVideo(
        0, [](RewardedOutcome) { throw std::runtime_error("reward screen is gone"); });
    int later = 0;
    ads().requestRewardedVideo(1);
    ads().showRewardedVideo(1, [&](RewardedOutcome) { ++later; });
    frames(1);
    EXPECT_EQ(later, 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("reward screen is gone"), std::string::npos) << errors.front();
}

// The service was installed before these settings, so the addresses are built from the settings at
// the time of the call. In an id a space becomes + and & becomes %26, while dots stay as they are.
TEST_F(AdServiceTest, StoreAddressesComeFromTheSettingsWithEncodedIds) {
    Settings s;
    s.publisher.storeWebAddress = "https://store.example.org";
    s.publisher.appStoreId = "com.robocity.game";
    s.publisher.developerStoreId = "Robo & Sons Games";
    replaceSettings(s);
    EXPECT_EQ(ads().getRateUsAddress().value,
              "https://store.example.org/store/apps/details?id=com.robocity.game");
    EXPECT_EQ(ads().getMoreAppsAddress().value,
              "https://store.example.org/store/apps/developer?id=Robo+%26+Sons+Games");
}

} // namespace
