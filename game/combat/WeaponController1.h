// WeaponController1: an enemy shooter's fire trigger: its weapon fires while a target is in range.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Each frame, each of target entries 0-2 that is active and within 50 units schedules the
// delayed call "Weapon" a second later; the launcher's fire rate decides what leaves.
class WeaponController1 : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> WeaponLists; // each carries a WeaponLauncher
    int32_t CurrentWeapon = 0;
    std::vector<engine::Ref<engine::SceneObject>> target; // at least three bound entries

    // Fires the current weapon; nothing when CurrentWeapon is outside WeaponLists or its
    // entry is unbound or gone.
    void Weapon();
    void LaunchWeapon();

    void onUpdate() override;

    static void describe(engine::TypeBuilder<WeaponController1>& b);
};
