// The services' part of the frame: results handed to the main thread, the ad clock, the house ads.
#pragma once

#include "engine/core/System.h"

namespace engine {

class InputState;
class Overlay;

// Add it to the world right after the input system (which latches the frame's input) and
// before the interface system and the renderer: an ad on screen then takes the input
// before the interface routes it, and the house ads, drawn in afterOverlay, cover the
// scene, its interface and the components' overlay drawing.
class ServiceSystem : public System {
  public:
    // Reads engine::input() and draws on engine::overlay().
    ServiceSystem();
    ServiceSystem(InputState& input, Overlay& overlay);

    // Runs the callbacks queued for the main thread (analytics check, rewarded videos),
    // each guarded like a hook, gives the ad service the frame's unscaled clock, then lets
    // it take the frame's input (AdService::takeInput).
    void beforeFrame(World& world) override;
    void afterOverlay(World& world) override;

  private:
    InputState* input;
    Overlay* overlayPass;
};

} // namespace engine
