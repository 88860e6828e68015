// An engine service that takes part in the frame (input, physics, rendering, scene switching).
#pragma once

namespace engine {

class World;
class SceneObject;

class System {
  public:
    virtual ~System() = default;
    virtual void beforeFrame(World&) {}        // input
    virtual void physicsStep(World&, float) {} // after the components' physics hooks
    virtual void beforeOverlay(World&) {}      // rendering, then the overlay pass opens
    virtual void afterOverlay(World&) {}       // the overlay pass closes
    virtual void endFrame(World&) {}           // after end-of-frame destruction
};

} // namespace engine
