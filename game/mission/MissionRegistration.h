// Registering the mission components and shared values with the component registry.
#pragma once

// RoboTransformControler, SmoothFollow, TargetFollow, GameDialogs,
// Tranformationplayer, the five fly drivers, startmission, Start_game,
// TimeController, MissionFail and Rocketbombing under those names, the statics
// of GlobalScripts, and the engine components the mission scene's objects
// carry. Calling it again does nothing.
void registerMissionComponents();
