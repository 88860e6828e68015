// SceneLink: a button's way to another scene of the build list, by its name.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Open loads `sceneName` at the end of the frame; a name the build list lacks is logged and the
// current scene keeps running.
class SceneLink : public engine::Component {
  public:
    std::string sceneName;

    void Open();

    static void describe(engine::TypeBuilder<SceneLink>& b);
};
