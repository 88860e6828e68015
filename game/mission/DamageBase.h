// DamageBase: what a projectile's damage component carries: its hit effect, owner and damage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

class DamageBase : public engine::Component {
  public:
    engine::TemplateRef Effect; // spawned where the projectile detonates; may be unset
    engine::Ref<engine::SceneObject>
        Owner; // who fired; its collider and the projectile's ignore each other
    int32_t Damage = 20;
    std::vector<std::string> TargetTag{"Enemy"};

    static void describe(engine::TypeBuilder<DamageBase>& b);
};
