// Tranformationplayer: starts and stops the transformation animation of the transforming robot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <typename T> class TypeBuilder;
} // namespace engine

// Sits on Animrobot, whose animation controller plays the change while its bool
// parameter "start" is true.
class Tranformationplayer : public engine::Component {
  public:
    void play_transformation();
    void off_transformation();

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<Tranformationplayer>& b);

  private:
    engine::Animator& controller();

    engine::Ref<engine::Animator> anim; // the object's own controller, from its first run
};
