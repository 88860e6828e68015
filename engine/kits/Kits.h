// The kits: packages the game uses on top of the engine. So far the service stand-ins —
// advertising, analytics, opening an address, quitting — each an interface with a
// recording implementation (headless) and a desktop one.
//
// Cost and limits: service calls run on the caller's thread, the main loop; only the
// desktop analytics check uses a worker thread, whose result comes back through the
// main-thread queue at the start of a later frame. Nothing here runs per frame but
// ServiceSystem's queue drain and the house ads' drawing.
#pragma once

// Installing and reaching the services
#include "engine/kits/ServiceSystem.h"
#include "engine/kits/Services.h"

// The interfaces
#include "engine/kits/AdService.h"
#include "engine/kits/AddressOpener.h"
#include "engine/kits/AnalyticsService.h"
#include "engine/kits/ServiceResult.h"

// Implementations
#include "engine/kits/DesktopAdService.h"
#include "engine/kits/DesktopAddressOpener.h"
#include "engine/kits/DesktopAnalyticsService.h"
#include "engine/kits/RecordingAdService.h"
#include "engine/kits/RecordingAddressOpener.h"
#include "engine/kits/RecordingAnalyticsService.h"

// Parts of them
#include "engine/kits/HouseAdDrawing.h"
#include "engine/kits/HouseAdScreen.h"
#include "engine/kits/MainThreadQueue.h"
#include "engine/kits/StoreAddresses.h"

// Controls and movers: the on-screen joystick and its events, tweens, the waypoint path
// follower, the car and bike controllers with the bike's camera and each car model's handling, the
// minimap, the enemy droid, the motion of animated clips carried by a rigid body, rolling and
// steering wheels, control surfaces following a stick, rotors spinning with its power
#include "engine/kits/BikeCamera.h"
#include "engine/kits/CarController.h"
#include "engine/kits/CarHandling.h"
#include "engine/kits/ControlSurface.h"
#include "engine/kits/Droid.h"
#include "engine/kits/Easing.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/JoystickEvents.h"
#include "engine/kits/KitComponents.h"
#include "engine/kits/MinimapController.h"
#include "engine/kits/MotorbikeController.h"
#include "engine/kits/PathFollower.h"
#include "engine/kits/RootMotion.h"
#include "engine/kits/Rotor.h"
#include "engine/kits/Tween.h"
#include "engine/kits/WheelSpin.h"
