// PlayerHitPoints: the hit points of the form the player controls, as a bar and a number.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// Reads the DamageManager of the mission controller's current form on "controls" each frame;
// a form without one, or one already removed, shows 0. The label is written only when the
// figure changes, so a steady frame allocates nothing.
class PlayerHitPoints : public engine::Component {
  public:
    engine::Ref<engine::Image> bar;  // its fill goes from 1 (full) to 0
    engine::Ref<engine::Text> label; // "HP 3000"; may be unbound
    int32_t fullHP = 3000;           // the hit points of a full bar; above 0

    void onUpdate() override;

    static void describe(engine::TypeBuilder<PlayerHitPoints>& b);

  private:
    int32_t shown = -1; // the figure on screen; -1 before the first frame
};
