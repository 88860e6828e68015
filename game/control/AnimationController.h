// AnimationController: on-screen buttons that fire the form's "go", "back", "left" and "right"
// triggers.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CapsuleCollider;
template <typename T> class TypeBuilder;
} // namespace engine

// The operations are bound to buttons in the scene files; nothing in the code calls them. In
// flight they do nothing.
class AnimationController : public engine::Component {
  public:
    void go();
    void back();
    void left();
    void right();

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<AnimationController>& b);

  private:
    void move(std::string_view trigger);

    engine::Ref<engine::Animator> animator; // on the own object; missing until the first run
    engine::Ref<engine::CapsuleCollider> character; // the form's body; kept, never read
};
