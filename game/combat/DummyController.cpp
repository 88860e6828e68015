// DummyController: the walk and the run, the catch and the blow-up.
#include "game/combat/DummyController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "game/combat/SceneController.h"

namespace {

// Where a caught dummy hangs under its holder.
constexpr engine::Vec3 kHangingPoint{0.0075f, 0.011f, -0.0028f};

} // namespace

// Requires the "GameController" object to carry a SceneController, since onUpdate reads it without
// a check.
void DummyController::onFirstRun() {
    ForwardFloat = static_cast<int32_t>(engine::Animator::paramId("Forward"));
    m_SceneController = &engine::requireOnTagged<SceneController>(world(), "GameController");
    // Overwrites whatever state was set before the first run, so the dummy starts by canWalk
    // alone.
    state = canWalk ? DummyState::Walk : DummyState::Idle;
}

void DummyController::onUpdate() {
    // Only the animation waits here: Run() still changes state, so a dummy told to run early
    // starts its ramp once the controller's state leaves 0.
    if (m_SceneController->state == 0) return;
    auto& animator = engine::requireComponent<engine::Animator>(object());
    const auto forward = static_cast<engine::NameId>(ForwardFloat);
    const float f = animator.getFloat(forward);
    const float dt = time().deltaTime;
    // Rises by one unit per second: from 0.5, a 0.1 s frame gives 0.6, and 1.0 is reached after
    // half a second. Idle writes nothing, so IsCaught has to zero the float itself.
    if (state == DummyState::Run)
        animator.setFloat(forward, std::min(f + dt, 1.0f));
    else if (state == DummyState::Walk)
        animator.setFloat(forward, std::min(f + dt, 0.5f), 0.2f, dt);
}

// Changes only the state; onUpdate raises the float from its current value. A dummy with canWalk
// false ignores the call.
void DummyController::Run() {
    if (canWalk) state = DummyState::Run;
}

// A null holder throws before anything on the dummy has changed.
void DummyController::IsCaught(engine::SceneObject* newParent) {
    if (!newParent) throw engine::MissingReference(nullptr, "holder of IsCaught");
    engine::SceneObject& self = object();
    // Without Idle, the next onUpdate would raise the float again from the 0 written below.
    state = DummyState::Idle;
    engine::requireComponent<engine::CapsuleCollider>(self).setEnabled(false);
    engine::requireComponent<engine::Animator>(self).setFloat(
        static_cast<engine::NameId>(ForwardFloat), 0);
    m_Parent = newParent;
    self.setParent(newParent);
    // Set after setParent, so that the place and the angles count from the holder.
    self.setLocalPosition(kHangingPoint);
    self.setLocalEulerAngles({270, 90, 0});
}

// Dereferences m_Parent, which IsCaught sets. The blast hangs on the holder and not on the dummy,
// so it does not go with the dummy destroyed below.
void DummyController::BlowUp() {
    engine::SceneObject& blast = *explosion;
    blast.setParent(&*m_Parent);
    blast.setLocalPosition(kHangingPoint);
    blast.setActive(true);
    // Destroys the object that carries the light, not just the Light component.
    world().destroy(m_Light->object());
    world().destroy(object());
}

void DummyController::describe(engine::TypeBuilder<DummyController>& b) {
    b.privateField("m_SceneController", &DummyController::m_SceneController)
        .privateField("ForwardFloat", &DummyController::ForwardFloat)
        .field("m_Light", &DummyController::m_Light)
        .field("canWalk", &DummyController::canWalk)
        .field("explosion", &DummyController::explosion)
        .privateField("m_Parent", &DummyController::m_Parent)
        .field("state", &DummyController::state)
        .op("Run", &DummyController::Run)
        .op("IsCaught", &DummyController::IsCaught)
        .op("BlowUp", &DummyController::BlowUp);
}
