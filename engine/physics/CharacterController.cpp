// CharacterController: the capsule's sweep, slide, step and ground snap.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Each blocked part of a move turns along what blocked it; four turns settle a corner.
constexpr int kSlideCount = 4;
constexpr float kTiny = 1e-5f;
// Metres past and above an edge at which its top is read.
constexpr float kEdgeProbe = 0.05f;

Vec3 horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

bool isFiniteVec(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void CharacterController::move(Vec3 offset) {
    if (!isFiniteVec(offset) || offset == Vec3::zero()) return;
    SceneObject& self = object();
    auto* collider = self.getComponent<CapsuleCollider>();
    PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
    if (!collider || !collider->isEnabled() || !physics) {
        self.translate(offset, true);
        return;
    }
    const Vec3 scale = self.lossyScale();
    const Capsule capsule{collider->radius() * std::max(std::abs(scale.x), std::abs(scale.z)),
                          collider->height() * std::abs(scale.y)};
    const Vec3 origin = self.transformPoint(collider->center());
    const bool walks = !isFlying();
    Vec3 ground;
    const float step = stepUp();
    const float reach = step + skin() * 2;
    // Whatever meets the lower half sphere carries the capsule; a step is measured from its foot.
    const float half = std::max(capsule.height / 2, capsule.radius);
    const float foot = origin.y - half;
    const bool wasGrounded =
        walks && findGround(*physics, capsule, origin, reach, foot + capsule.radius, ground);

    const Vec3 across = horizontal(offset);
    Vec3 center = slide(*physics, capsule, origin, across, walks);
    const float wanted = length(across);
    const float made = length(horizontal(center - origin));
    if (walks && wasGrounded && wanted > kTiny && made < wanted - kTiny && step > 0) {
        // Blocked: lift by the step, go on without climbing anything, and come down on top of
        // the ledge. Taken only if it lands on walkable ground and gets further.
        const Vec3 lifted = sweepTo(*physics, capsule, origin, {0, step, 0});
        const Vec3 over = slide(*physics, capsule, lifted, across, false);
        Vec3 landing;
        if (findGround(*physics, capsule, over, (lifted.y - origin.y) + reach, foot + step,
                       landing) &&
            landing.y >= origin.y - kTiny && length(horizontal(landing - origin)) > made + kTiny)
            center = landing;
    }
    if (offset.y != 0) center = sweepTo(*physics, capsule, center, {0, offset.y, 0});
    grounded = false;
    if (walks && offset.y <= 0) {
        // Kept to the ground going down steps and slopes, but not off a ledge higher than a step.
        const float reachDown = wasGrounded ? reach : skin() * 2;
        const float lowerSphere = center.y - half + capsule.radius;
        if (findGround(*physics, capsule, center, reachDown, lowerSphere, ground)) {
            center = ground;
            grounded = true;
        }
    }
    self.setPosition(self.position() + (center - origin));
}

Vec3 CharacterController::slide(PhysicsWorld& physics, const Capsule& capsule, Vec3 center,
                                Vec3 motion, bool walksSlopes) const {
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideCount && length(remaining) > kTiny; ++i) {
        const auto hit = physics.sweepCapsule(
            {center, center + remaining, capsule.radius, capsule.height, &object()});
        if (!hit) return center + remaining;
        const float along = length(remaining);
        const Vec3 direction = remaining / along;
        const float travel = std::clamp(hit->distance - skin(), 0.0f, along);
        center = center + direction * travel;
        const Vec3 left = direction * (along - travel);
        Vec3 normal = hit->normal;
        // Too steep to walk (or not walking): a wall, which turns the move sideways, never up.
        if (!walksSlopes || !isWalkable(normal)) {
            const Vec3 flat = horizontal(normal);
            normal = length(flat) > kTiny ? normalized(flat) : normal;
        }
        remaining = left - normal * dot(left, normal);
        if (dot(remaining, motion) <= 0) break; // a turn back would only jitter in a corner
    }
    return center;
}

Vec3 CharacterController::sweepTo(PhysicsWorld& physics, const Capsule& capsule, Vec3 center,
                                  Vec3 motion) const {
    const auto hit =
        physics.sweepCapsule({center, center + motion, capsule.radius, capsule.height, &object()});
    if (!hit) return center + motion;
    const float along = length(motion);
    return center + motion / along * std::clamp(hit->distance - skin(), 0.0f, along);
}

bool CharacterController::findGround(PhysicsWorld& physics, const Capsule& capsule, Vec3 center,
                                     float reach, float highest, Vec3& ground) const {
    if (!(reach > 0)) return false;
    const auto hit = physics.sweepCapsule(
        {center, center - Vec3{0, reach, 0}, capsule.radius, capsule.height, &object()});
    if (!hit || !standsOn(physics, *hit, center, highest)) return false;
    ground = center - Vec3{0, std::max(hit->distance - skin(), 0.0f), 0};
    return true;
}

bool CharacterController::standsOn(PhysicsWorld& physics, const RaycastHit& hit, Vec3 center,
                                   float highest) const {
    if (isWalkable(hit.normal)) return true;
    // Resting on an edge the normal leans out from the corner; what counts is the top beside it,
    // read just past the corner (a stair's tread is level, a steep slope stays steep).
    const Vec3 out = horizontal(hit.point - center);
    if (hit.point.y > highest || length(out) < kTiny) return false;
    const Vec3 above = hit.point + normalized(out) * kEdgeProbe + Vec3{0, kEdgeProbe, 0};
    const auto top = physics.linecast(above, above - Vec3{0, 2 * kEdgeProbe, 0}, &object());
    return top && isWalkable(top->normal);
}

// Settings from a scene file may be anything; a bad one must not carry the walker off to NaN.
float CharacterController::stepUp() const {
    return std::isfinite(stepHeight) ? std::max(stepHeight, 0.0f) : 0.0f;
}

float CharacterController::skin() const {
    return std::isfinite(skinWidth) ? std::clamp(skinWidth, 0.0f, 1.0f) : 0.02f;
}

bool CharacterController::isWalkable(Vec3 normal) const {
    const float limit = clamp(std::isfinite(slopeLimit) ? slopeLimit : 45.0f, 0, 90);
    return normal.y >= std::cos(degToRad(limit)) - kTiny;
}

bool CharacterController::isFlying() const {
    const auto* body = object().getComponent<Rigidbody>();
    return body && body->isEnabled() && !body->useGravity();
}

void CharacterController::describe(TypeBuilder<CharacterController>& b) {
    b.field("stepHeight", &CharacterController::stepHeight)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth)
        .privateField("isGrounded", &CharacterController::grounded);
}

} // namespace engine
