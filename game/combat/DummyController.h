// DummyController: a dummy figure that stands, walks or runs, is caught by a holder and
// blown up, driven by the scene's and the hunter's controllers.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

class SceneController;

// Needs an Animator with the float "Forward" (0 standing, 0.5 walking, 1 running) and a
// capsule collider on its object, and a SceneController on "GameController".
class DummyController : public engine::Component {
  public:
    enum class DummyState : int32_t { Idle = 0, Walk = 1, Run = 2 };

    engine::Ref<engine::Light> m_Light; // removed at the blow-up
    bool canWalk = false;
    engine::Ref<engine::SceneObject> explosion; // inactive until the blow-up
    DummyState state = DummyState::Idle;

    void Run();
    // Attaches the dummy to the holder, frozen, without its collider.
    void IsCaught(engine::SceneObject* newParent);
    // After IsCaught: the explosion where the dummy hangs, and the dummy gone.
    void BlowUp();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<DummyController>& b);

  private:
    engine::Ref<SceneController> m_SceneController;
    int32_t ForwardFloat = 0;
    engine::Ref<engine::SceneObject> m_Parent;
};
