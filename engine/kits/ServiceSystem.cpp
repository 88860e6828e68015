// The services' part of the frame.
#include "engine/kits/ServiceSystem.h"

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/kits/AdService.h"
#include "engine/kits/MainThreadQueue.h"
#include "engine/kits/Services.h"
#include "engine/ui/Overlay.h"

namespace engine {

// Brackets the services' work around a frame. Before it, queued callbacks run and the ad service
// then gets the clock and the input; after the overlay, the ads draw on the overlay whose size the
// input step used.
ServiceSystem::ServiceSystem() : ServiceSystem(engine::input(), overlay()) {}

ServiceSystem::ServiceSystem(InputState& inputState, Overlay& overlay)
    : input(&inputState), overlayPass(&overlay) {}

void ServiceSystem::beforeFrame(World& world) {
    mainThreadQueue().drain([&world](const MainThreadQueue::Task& task, const char* what) {
        world.guard(nullptr, what, task);
    });
    // ads() is looked up at each call, because a callback just drained may have replaced the
    // service.
    ads().update(world.time().unscaledClock);
    ads().takeInput(*input, overlayPass->screenSize());
}

void ServiceSystem::afterOverlay(World&) {
    ads().drawOverlay(*overlayPass);
}

} // namespace engine
