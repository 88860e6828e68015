// ControlSurface: the stick's axis heard from the joystick events, the hinge turned toward it.
#include "engine/kits/ControlSurface.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void ControlSurface::onFirstRun() {
    rest = object().localRotation();
}

void ControlSurface::onEnable() {
    stopListening();
    auto follow = [this](const JoystickMove& m) {
        if (m.joystickName == joystickName) target = followsVertical ? m.axis.y : m.axis.x;
    };
    listener = joystickEvents().subscribe({this, follow, follow});
}

void ControlSurface::onDisable() {
    stopListening();
    target = 0;
}

void ControlSurface::onDestroy() {
    stopListening();
}

void ControlSurface::stopListening() {
    joystickEvents().unsubscribe(listener);
    listener = 0;
}

void ControlSurface::onUpdate() {
    const float goal = target * maxDegrees;
    const float step = std::max(0.0f, degreesPerSecond) * time().deltaTime;
    turned += std::clamp(goal - turned, -step, step);
    object().setLocalRotation(rest * Quat::angleAxis(turned, hinge));
}

void ControlSurface::describe(TypeBuilder<ControlSurface>& b) {
    b.field("joystickName", &ControlSurface::joystickName)
        .field("followsVertical", &ControlSurface::followsVertical)
        .field("maxDegrees", &ControlSurface::maxDegrees)
        .field("degreesPerSecond", &ControlSurface::degreesPerSecond)
        .field("hinge", &ControlSurface::hinge)
        .privateField("turned", &ControlSurface::turned);
}

} // namespace engine
