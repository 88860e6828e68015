// Registering the mission components and shared values with the component registry.
#pragma once

// RoboTransformControler, SmoothFollow, TargetFollow and GameDialogs under those
// names, the statics of GlobalScripts, and the interface and audio components
// their fields refer to. Calling it again does nothing.
void registerMissionComponents();
