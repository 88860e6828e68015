// SceneController: the scene's opening state that dummies wait for, on "GameController".
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// 0 while the opening camera tour runs, any other value (1) once the action has started;
// whatever drives the tour sets it.
class SceneController : public engine::Component {
  public:
    int32_t state = 0;

    static void describe(engine::TypeBuilder<SceneController>& b);
};
