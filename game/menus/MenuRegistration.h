// Registering the front end's components with the component registry.
#pragma once

// MainMenu_HS, MiniGameIndex, PopUp, CameraController, LevelSelection_HS,
// MissionOneSelection_HS, MissionTwoSelection_HS and SavedProgressNotice under those names,
// with their statics. Calling it again does nothing.
void registerMenuComponents();
