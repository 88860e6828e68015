// CarHandling: handing the shown model's values to the car's controller, body and chassis.
#include "engine/kits/CarHandling.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/CarController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Copies the enabled model's numbers onto the components of its parent object, the car. onEnable
// runs the whole path: it finds each component on the parent, skips those that are absent, and
// lets a number through only if isSet accepts it. Nothing is put back when the model is disabled,
// so a value left unset keeps whatever the car last had.
bool isSet(float value) {
    return std::isfinite(value) && value > 0;
}

// The y part need only be finite, because a wheel span has no height: {0.9, 0, 1.4} counts as set,
// {0.9, 0, 0} does not.
bool isSet(Vec3 v) {
    return isSet(v.x) && std::isfinite(v.y) && isSet(v.z);
}

void copyIfSet(float value, float& into) {
    if (isSet(value)) into = value;
}

// Goes by component order and compares the exact type, so a type derived from BoxCollider is not
// counted. Null when the car has fewer than two boxes.
BoxCollider* secondBox(const SceneObject& car) {
    bool isFirst = true;
    for (size_t i = 0; i < car.componentCount(); ++i) {
        Component& c = car.component(i);
        if (&c.type() != &typeInfoOf<BoxCollider>()) continue;
        if (!isFirst) return static_cast<BoxCollider*>(&c);
        isFirst = false;
    }
    return nullptr;
}

} // namespace

void CarHandling::onEnable() {
    SceneObject* car = object().parent();
    if (!car) return;
    if (auto* controller = car->getComponent<CarController>()) {
        copyIfSet(maxSpeed, controller->maxSpeed);
        copyIfSet(acceleration, controller->acceleration);
        copyIfSet(grip, controller->grip);
        if (isSet(wheelSpan)) controller->wheelSpan = wheelSpan;
    }
    if (auto* body = car->getComponent<Rigidbody>(); body && isSet(mass)) body->setMass(mass);
    if (auto* chassis = car->getComponent<BoxCollider>(); chassis && isSet(chassisSize)) {
        chassis->setSize(chassisSize);
        chassis->setCenter(chassisCenter);
    }
    // Unlike the values above, an unset size acts here: it switches the box off, so a tall model's
    // box does not stay behind under a lower one.
    if (BoxCollider* upper = secondBox(*car)) {
        upper->setEnabled(isSet(upperSize));
        if (isSet(upperSize)) {
            upper->setSize(upperSize);
            upper->setCenter(upperCenter);
        }
    }
    if (SceneObject* from = muzzle.get()) from->setLocalPosition(muzzlePosition);
}

void CarHandling::describe(TypeBuilder<CarHandling>& b) {
    b.field("mass", &CarHandling::mass)
        .field("maxSpeed", &CarHandling::maxSpeed)
        .field("acceleration", &CarHandling::acceleration)
        .field("grip", &CarHandling::grip)
        .field("wheelSpan", &CarHandling::wheelSpan)
        .field("chassisSize", &CarHandling::chassisSize)
        .field("chassisCenter", &CarHandling::chassisCenter)
        .field("upperSize", &CarHandling::upperSize)
        .field("upperCenter", &CarHandling::upperCenter)
        .field("muzzle", &CarHandling::muzzle)
        .field("muzzlePosition", &CarHandling::muzzlePosition);
}

} // namespace engine
