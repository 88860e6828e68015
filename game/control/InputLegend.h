// InputLegend: the key legend, or the gamepad's while a gamepad is connected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Every frame shows `padLegend` and hides `keysLegend` while a gamepad is connected, and the
// other way round without one; either may be unset.
class InputLegend : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> keysLegend;
    engine::Ref<engine::SceneObject> padLegend;

    void onUpdate() override;

    static void describe(engine::TypeBuilder<InputLegend>& b);
};
