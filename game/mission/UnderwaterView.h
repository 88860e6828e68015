// UnderwaterView: on the main camera, tints the view under water and keeps a form under water in
// view.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Water is drawn as opaque boxes, so a camera above the surface cannot see a form below it.
// In the overlay pass, which comes after every late hook and so after the follow cameras have
// placed the camera (whichever order they were switched on in): while the followed target is
// under water and
// the camera above it, the camera goes down to `depthBelowSurface` under the surface (in front of
// any scenery between it and the target) and looks at the target again; while the camera is
// under water, `tint` (a full-screen image under the HUD) is shown, and hidden otherwise.
class UnderwaterView : public engine::Component {
  public:
    // Axis-aligned boxes of water (their position and scale are the box); the top is the surface.
    std::vector<engine::Ref<engine::SceneObject>> waters;
    engine::Ref<engine::SceneObject> tint; // may be unset: nothing is tinted
    float depthBelowSurface = 0.6f;        // metres

    void onOverlay() override;

    static void describe(engine::TypeBuilder<UnderwaterView>& b);

  private:
    // Whether `point` is under water, and the height of the surface over it.
    bool surfaceAbove(engine::Vec3 point, float& surface) const;
    engine::SceneObject* followed() const;
    void keepInView(engine::SceneObject& camera, engine::Vec3 target, float surface) const;

    bool isUnderWater = false;
};
