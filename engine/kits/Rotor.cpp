// Rotor: the stick's push as power, the spin winding toward it.
#include "engine/kits/Rotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

// Spins the object about its local x axis, at a speed that follows how far the stick is pushed.
// The stick is listened to only while the component is enabled, and onUpdate applies the angle on
// top of the rest rotation stored here.
void Rotor::onFirstRun() {
    rest = object().localRotation();
    spin = idleDegreesPerSecond;
}

void Rotor::onEnable() {
    stick.listen(*this, joystickName);
}

void Rotor::onDisable() {
    stick.stop();
}

void Rotor::onDestroy() {
    stick.stop();
}

void Rotor::onUpdate() {
    const float dt = time().deltaTime;
    const float power = std::min(1.0f, length(stick.axis()));
    const float goal = idleDegreesPerSecond + (fullDegreesPerSecond - idleDegreesPerSecond) * power;
    const float step = std::max(0.0f, spinUpDegreesPerSecond) * dt;
    // Moves spin by at most one step and never past the goal: with step 10, a gap of 25 closes as
    // 10, 10, 5.
    spin += std::clamp(goal - spin, -step, step);
    turned = std::fmod(turned + spin * dt, 360.0f);
    // fmod keeps the sign, so a backward spin at -30 becomes 330.
    if (turned < 0) turned += 360;
    object().setLocalRotation(rest * Quat::fromEuler(turned, 0, 0));
}

void Rotor::describe(TypeBuilder<Rotor>& b) {
    b.field("joystickName", &Rotor::joystickName)
        .field("idleDegreesPerSecond", &Rotor::idleDegreesPerSecond)
        .field("fullDegreesPerSecond", &Rotor::fullDegreesPerSecond)
        .field("spinUpDegreesPerSecond", &Rotor::spinUpDegreesPerSecond)
        .privateField("spin", &Rotor::spin);
}

} // namespace engine
