// The services' part of the frame: results handed to the main thread, the ad clock, the house ads.
#pragma once

#include "engine/core/System.h"

namespace engine {

class Overlay;

// Add it to the world after the interface system (which opens the overlay pass) and
// before the renderer (which draws the pass in its afterOverlay): the house ads then
// cover the scene, its interface and the components' overlay drawing.
class ServiceSystem : public System {
  public:
    // Draws on engine::overlay().
    ServiceSystem();
    explicit ServiceSystem(Overlay& overlay);

    // Runs the callbacks queued for the main thread (analytics check, rewarded videos),
    // each guarded like a hook, then gives the ad service the frame's unscaled clock.
    void beforeFrame(World& world) override;
    void afterOverlay(World& world) override;

  private:
    Overlay* overlayPass;
};

} // namespace engine
