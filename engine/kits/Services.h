// The process-wide services game code reaches: advertising, analytics, opening an address,
// quitting. The app installs them once: headless, for a replay in the window, or for the desktop.
#pragma once

#include <memory>

namespace engine {

class AdService;
class AddressOpener;
class AnalyticsService;
class ServiceSystem;

enum class ServiceMode {
    RecordingOnly,  // headless: record every request, show and open nothing, write no file
    WindowedReplay, // a scenario in the window: house ads as on the desktop, taking input; the
                    // analytics and the address opener only record (no file, no browser)
    Desktop,        // house ads on the overlay, the analytics events file, xdg-open
};

// Replaces the services with fresh ones of `mode`, set up from settings() (the failing ad
// calls, the analytics failures). Work still queued for the main thread is dropped: it
// belonged to the services replaced. Until the first call, recording services serve.
void installServices(ServiceMode mode);

// Never null; valid until the next installServices or a replacement below.
AdService& ads();
AnalyticsService& analytics();
AddressOpener& addressOpener();
// Asks the application to quit at the end of the frame (recorded for `expect quit`).
void quitApplication();

// For tests: one service of your own, the others kept.
void replaceAdService(std::unique_ptr<AdService> service);
void replaceAnalyticsService(std::unique_ptr<AnalyticsService> service);
void replaceAddressOpener(std::unique_ptr<AddressOpener> service);

// The services' part of the frame; add it to every world (see ServiceSystem.h for where).
ServiceSystem& serviceSystem();

} // namespace engine
