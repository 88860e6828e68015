// MissionFail: a trigger volume that fails the mission when one of the player's forms enters it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// On an object with a trigger collider (the harbour water, the city's edge);
// only colliders tagged "Player" count, enemies and traffic pass through.
class MissionFail : public engine::Component {
  public:
    void onTriggerEnter(engine::SceneObject& other) override;
};
