// MiniGameIndex: a button that goes back to the first scene of the build list.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class MiniGameIndex : public engine::Component {
  public:
    void LoadScene(); // build index 0; no click, no event

    static void describe(engine::TypeBuilder<MiniGameIndex>& b);
};
