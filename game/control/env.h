// env: spawns one copy of a piece of scenery where it stands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Once, when it first runs, at the own world position and rotation; nothing afterwards.
class env : public engine::Component {
  public:
    engine::TemplateRef enver; // bound in the scene files

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<env>& b);
};
