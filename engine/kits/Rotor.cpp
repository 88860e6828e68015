// Rotor: the stick's push as power, the spin winding toward it.
#include "engine/kits/Rotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void Rotor::onFirstRun() {
    rest = object().localRotation();
    spin = idleDegreesPerSecond;
}

void Rotor::onEnable() {
    stopListening();
    auto follow = [this](const JoystickMove& m) {
        if (m.joystickName == joystickName) power = std::min(1.0f, length(m.axis));
    };
    listener = joystickEvents().subscribe({this, follow, follow});
}

void Rotor::onDisable() {
    stopListening();
    power = 0;
}

void Rotor::onDestroy() {
    stopListening();
}

void Rotor::stopListening() {
    joystickEvents().unsubscribe(listener);
    listener = 0;
}

void Rotor::onUpdate() {
    const float dt = time().deltaTime;
    const float goal = idleDegreesPerSecond + (fullDegreesPerSecond - idleDegreesPerSecond) * power;
    const float step = std::max(0.0f, spinUpDegreesPerSecond) * dt;
    spin += std::clamp(goal - spin, -step, step);
    turned = std::fmod(turned + spin * dt, 360.0f);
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
