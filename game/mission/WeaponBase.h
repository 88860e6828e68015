// WeaponBase: what the launcher and both projectile movers share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

class WeaponBase : public engine::Component {
  public:
    engine::Ref<engine::SceneObject>
        Owner; // who fired; the launcher fills it in on its projectiles
    engine::Ref<engine::SceneObject> Target;     // the lock handed to a missile; may be missing
    std::vector<std::string> TargetTag{"Enemy"}; // tags of what can be locked on
    bool RigidbodyProjectile = false; // projectiles driven by a force instead of a set velocity
    engine::Vec3 TorqueSpeedAxis;     // recoil spin of TorqueObject at each shot, degrees a second
    engine::Ref<engine::SceneObject> TorqueObject; // the part that spins on recoil; may be unset

    static void describe(engine::TypeBuilder<WeaponBase>& b);
};
