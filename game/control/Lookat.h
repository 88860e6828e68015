// Lookat: keeps its object facing the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Forward towards the player's world position, world up as up; standing on the
// player's own position it keeps its rotation.
class Lookat : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> player; // bound in the scene files

    void onUpdate() override;

    static void describe(engine::TypeBuilder<Lookat>& b);
};
