// CameraController: the robot showroom on its camera: step through the robots, confirm one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// The camera glides, after all per-frame work, towards the viewpoint of the robot `count`:
// each frame it closes the fraction frame time × transitionSpeed (clamped to 0..1) of the
// distance and of each Euler angle (the shorter way round), so it slows as it arrives. The
// showroom always opens on robot 0; no operation plays a sound or raises an event.
class CameraController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> views; // one viewpoint per robot, in skin order; three entries
    float transitionSpeed = 0;    // per second
    ObjectRef Playbtn;            // the confirm button, shown every frame

    static int32_t count;
    static engine::Ref<CameraController> instance;

    // Bound by the scene files; no behaviour reads them.
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> loadingText;
    ObjectRef loading;

    void _next();
    void _previous(); // from robot 0 to robot 2
    // Stores the robot under "Robot" and goes on to the world selection (the next build index).
    void _Selected();
    void nextScene(); // the next build index, storing nothing
    void _back();     // the main menu, by name

    void onFirstRun() override;
    void onUpdate() override;
    void onLateUpdate() override;

    static void describe(engine::TypeBuilder<CameraController>& b);

  private:
    ObjectRef currentView;
};
