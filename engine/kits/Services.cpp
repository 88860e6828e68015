// The installed services and the accessors game code uses.
#include "engine/kits/Services.h"

#include "engine/core/Application.h"
#include "engine/kits/DesktopAdService.h"
#include "engine/kits/DesktopAddressOpener.h"
#include "engine/kits/DesktopAnalyticsService.h"
#include "engine/kits/MainThreadQueue.h"
#include "engine/kits/PhoneAddressOpener.h"
#include "engine/kits/RecordingAdService.h"
#include "engine/kits/RecordingAddressOpener.h"
#include "engine/kits/RecordingAnalyticsService.h"
#include "engine/kits/ServiceSystem.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Keeps one process-wide set of three services behind accessors that dereference the current
// owner, so a replacement shows at the next accessor call and ends the life of references taken
// earlier. Recording implementations fill the set on first use. installServices swaps all three
// and then applies the settings' failure hooks to the new ones, while the replace functions swap a
// single service and apply no hooks.
struct Installed {
    std::unique_ptr<AdService> ads = std::make_unique<RecordingAdService>();
    std::unique_ptr<AnalyticsService> analytics = std::make_unique<RecordingAnalyticsService>();
    std::unique_ptr<AddressOpener> opener = std::make_unique<RecordingAddressOpener>();
};

Installed& installed() {
    // Built on the first call, so an accessor used before installServices finds a full set.
    static Installed services;
    return services;
}

} // namespace

void installServices(ServiceMode mode) {
    Installed& s = installed();
    // The old analytics service joins its workers first, so nothing it posts outlives the clear.
    s.analytics.reset();
    // From the reset above until the new analytics service is stored, analytics() would
    // dereference null, so nothing run in between may call it.
    mainThreadQueue().clear();
    if (mode == ServiceMode::Desktop) {
        s.ads = std::make_unique<DesktopAdService>();
        s.analytics = std::make_unique<DesktopAnalyticsService>();
        // Chosen by the platform the game starts on: a phone (or --mobile) hands addresses to SDL.
        if (currentPlatform() == PlatformKind::Android)
            s.opener = std::make_unique<PhoneAddressOpener>();
        else
            s.opener = std::make_unique<DesktopAddressOpener>();
    } else if (mode == ServiceMode::WindowedReplay) {
        s.ads = std::make_unique<DesktopAdService>();
        s.analytics = std::make_unique<RecordingAnalyticsService>();
        s.opener = std::make_unique<RecordingAddressOpener>();
    } else {
        s.ads = std::make_unique<RecordingAdService>();
        s.analytics = std::make_unique<RecordingAnalyticsService>();
        s.opener = std::make_unique<RecordingAddressOpener>();
    }
    const Settings& values = settings();
    // The hooks are set on the service objects, so they must follow the swap; set earlier, they
    // would be lost with the old ones.
    s.ads->setFailingCalls(values.testHooks.failingAdCalls);
    if (values.testHooks.analyticsCheckFails)
        s.analytics->forceCheckStatus(DependencyStatus::Missing);
    s.analytics->setEventsFail(values.testHooks.analyticsEventsFail);
}

AdService& ads() {
    return *installed().ads;
}
AnalyticsService& analytics() {
    return *installed().analytics;
}
AddressOpener& addressOpener() {
    return *installed().opener;
}

void quitApplication() {
    requestQuit();
}

void replaceAdService(std::unique_ptr<AdService> service) {
    // Null leaves the current service in place, which keeps ads() from dereferencing null. Tasks
    // already queued for the main thread stay queued, unlike in installServices.
    if (service) installed().ads = std::move(service);
}

void replaceAnalyticsService(std::unique_ptr<AnalyticsService> service) {
    if (service) installed().analytics = std::move(service);
}

void replaceAddressOpener(std::unique_ptr<AddressOpener> service) {
    if (service) installed().opener = std::move(service);
}

ServiceSystem& serviceSystem() {
    // One instance serves every caller; the first call binds it to the engine's input and overlay.
    static ServiceSystem system;
    return system;
}

} // namespace engine
