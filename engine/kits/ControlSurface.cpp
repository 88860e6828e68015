// ControlSurface: the stick's axis heard from the joystick events, the hinge turned toward it.
#include "engine/kits/ControlSurface.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

// Swings the object about its hinge after an on-screen stick. The stick is heard from onEnable
// until onDisable or onDestroy; each onUpdate moves the angle toward the stick's goal and builds
// the rotation from the pose caught here.
void ControlSurface::onFirstRun() {
    rest = object().localRotation();
}

void ControlSurface::onEnable() {
    stick.listen(*this, joystickName);
}

void ControlSurface::onDisable() {
    stick.stop();
}

void ControlSurface::onDestroy() {
    stick.stop();
}

void ControlSurface::onUpdate() {
    const Vec2 axis = stick.axis();
    const float goal = (followsVertical ? axis.y : axis.x) * maxDegrees;
    // A negative speed becomes 0, since std::clamp needs its lower bound not above its upper. At
    // 120 degrees per second a 0.02 s frame allows 2.4 degrees.
    const float step = std::max(0.0f, degreesPerSecond) * time().deltaTime;
    turned += std::clamp(goal - turned, -step, step);
    // Starting from rest each time keeps rounding errors from piling up.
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
