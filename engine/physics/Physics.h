// The physics module: rigid bodies, colliders, triggers and queries on Bullet.
//
// Cost and limits: one simulation step per physics step of the frame (0.02 s of scaled time),
// none at time scale 0. Colliders of the same kind and size share one shape. Per step the
// system compares each body's object pose and settings with what it last wrote, so moving
// objects by code is cheap but not free. A collider's place relative to its body is read when
// the body's shape is built (when colliders join, leave or change size or scale).
#pragma once

// The system
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

// Components
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Registers Rigidbody, Collider, BoxCollider, SphereCollider, CapsuleCollider and
// CharacterController; calling it again does nothing.
void registerPhysicsComponents();

} // namespace engine
