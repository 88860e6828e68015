// Registering the mission components and shared values with the component registry.
#pragma once

// RoboTransformControler, SmoothFollow, TargetFollow, GameDialogs,
// Tranformationplayer and the five fly drivers under those names, the statics
// of GlobalScripts, and the engine components the mission scene's objects
// carry. Calling it again does nothing.
void registerMissionComponents();
