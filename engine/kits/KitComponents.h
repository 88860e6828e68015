// Registering the kits' components with the component registry.
#pragma once

namespace engine {

// Joystick, Tween, PathFollower, CarController, MotorbikeController, BikeCamera
// and MinimapController, under those names. Calling it again does nothing.
void registerKitComponents();

} // namespace engine
