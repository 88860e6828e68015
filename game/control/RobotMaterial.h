// RobotMaterial: shows the robot body and rig of the robot chosen in the showroom.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Reads "Robot" from the store once, when it first runs: skins 0 to 2 put rig
// Avatar[skin] on the own animator and show body Robo[skin]; any other value
// leaves the robot as the scene made it.
class RobotMaterial : public engine::Component {
  public:
    std::vector<engine::Asset<engine::AnimationRig>> Avatar; // one rig per skin
    std::vector<engine::Ref<engine::SceneObject>> Robo; // one body per skin, inactive in the scene

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<RobotMaterial>& b);
};
