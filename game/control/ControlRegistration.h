// Registering the joystick handlers, skins and ambient components with the component registry.
#pragma once

// JoyStickHandler, LeopardJoyStick, JoystickEvent, AnimationController,
// RobotMaterial, SnakeMaterial, BikeMaterial, rotation, skyboxrotation,
// Transformback_Tire, Lookat and env under those names, and the engine
// components their fields refer to. Calling it again does nothing.
void registerControlComponents();
