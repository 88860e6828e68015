// DebrisRest: the piece's landing, its stillness, and its leaving physics.
#include "game/mission/DebrisRest.h"

#include <algorithm>

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void DebrisRest::onPhysicsStep() {
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body || !body->isEnabled() || touched.empty()) return;
    const bool isStill = engine::length(body->velocity()) < speed &&
                         engine::length(body->angularVelocity()) < angularSpeed;
    stillSeconds = isStill ? stillSeconds + time().deltaTime : 0;
    if ((stillSeconds >= seconds || body->isSleeping()) && !isOnSomethingMoving()) leavePhysics();
}

void DebrisRest::onCollisionEnter(const engine::Contact& contact) {
    if (std::find(touched.begin(), touched.end(), contact.other) == touched.end())
        touched.push_back(contact.other);
}

bool DebrisRest::isOnSomethingMoving() const {
    for (const engine::Ref<engine::SceneObject>& other : touched) {
        // The body that carries what was touched: on its object or on one above it.
        const engine::Rigidbody* body = nullptr;
        for (const engine::SceneObject* o = other.get(); o && !body; o = o->parent())
            body = o->getComponent<engine::Rigidbody>();
        if (!body || !body->isEnabled()) continue;
        if (body->isKinematic() ? engine::length(body->velocity()) >= speed : !body->isSleeping())
            return true;
    }
    return false;
}

void DebrisRest::leavePhysics() {
    engine::SceneObject& self = object();
    // The colliders first: with the body gone first, each would stand on as a static collider
    // of its own for the moment until it too is switched off.
    for (size_t i = 0; i < self.componentCount(); ++i) {
        if (auto* collider = dynamic_cast<engine::Collider*>(&self.component(i)))
            collider->setEnabled(false);
    }
    self.getComponent<engine::Rigidbody>()->setEnabled(false);
    setEnabled(false);
}

void DebrisRest::describe(engine::TypeBuilder<DebrisRest>& b) {
    b.field("speed", &DebrisRest::speed)
        .field("angularSpeed", &DebrisRest::angularSpeed)
        .field("seconds", &DebrisRest::seconds);
}
