// CarController: reading the pedals and running the arcade driving model each physics step.
#include "engine/kits/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;
// Metres below the tyres a wheel still feels the ground: down a slope or off a kerb the body
// stays held instead of hopping.
constexpr float kGroundReach = 0.3f;

// Tuning values come from scene files: a NaN or a negative one counts as 0.
float tuning(float value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

bool isPressed(const Ref<Button>& button) {
    const Button* b = button.get();
    return b && b->isPressed();
}

} // namespace

void CarController::onFirstRun() {
    if (!keepUpright) return;
    if (auto* body = object().getComponent<Rigidbody>()) {
        body->setConstraints(body->constraints() | Freeze::RotationX | Freeze::RotationZ);
    }
}

void CarController::onDisable() {
    // A controller switched off mid-press (take-off, a hidden panel) must not
    // find its pedals still down when it comes back.
    gasHeld = brakeHeld = leftHeld = rightHeld = false;
    steer = 0;
}

CarController::Pedals CarController::readInput() const {
    Pedals in;
    if (!canControl) return in;
    const InputState& keys = input();
    const float vertical = keys.axis("Vertical");
    const float horizontal = keys.axis("Horizontal");
    in.gas = std::max({gasHeld || isPressed(gasPedal) ? 1.0f : 0.0f, vertical,
                       keys.gamepadAxis(GamepadAxis::RightTrigger)});
    in.brake = std::max({brakeHeld || isPressed(brakePedal) ? 1.0f : 0.0f, -vertical,
                         keys.gamepadAxis(GamepadAxis::LeftTrigger)});
    float buttons = 0;
    if (rightHeld || isPressed(rightButton)) buttons += 1;
    if (leftHeld || isPressed(leftButton)) buttons -= 1;
    in.steer = clamp(buttons + horizontal, -1, 1);
    in.gas = clamp01(in.gas);
    in.brake = clamp01(in.brake);
    return in;
}

float CarController::nextSpeed(float v, const Pedals& in, float dt) const {
    const float top = tuning(maxSpeed);
    const float reverseTop = tuning(reverseMaxSpeed);
    const float braking = tuning(brakeDeceleration) * dt;
    if (in.brake > 0) {
        // Forward motion is braked away first; only a stopped car backs up.
        if (v > 0)
            v = std::max(0.0f, v - braking * in.brake);
        else
            v = std::max(-reverseTop, v - tuning(acceleration) * 0.5f * in.brake * dt);
    }
    if (in.gas > 0) {
        if (v < 0)
            v = std::min(0.0f, v + braking * in.gas);
        else
            v = std::min(top, v + tuning(acceleration) * in.gas * dt);
    }
    if (in.gas == 0 && in.brake == 0) v = moveTowards(v, 0, tuning(coastDeceleration) * dt);
    return clamp(v, -reverseTop, std::max(top, 0.0f));
}

std::optional<float> CarController::suspensionLift(const Rigidbody& body, Vec3 forward, Vec3 right,
                                                   float dt) {
    auto* physics = world().findSystem<PhysicsWorld>();
    if (!physics || !(dt > 0)) return std::nullopt;
    SceneObject& self = object();
    const Vec3 origin = self.position();
    const float reach = tuning(stepHeight);
    std::optional<float> ground;
    for (const float across : {-1.0f, 1.0f}) {
        for (const float along : {-1.0f, 1.0f}) {
            const Vec3 wheel = origin + right * (across * wheelSpan.x) +
                               forward * (along * wheelSpan.z) + Vec3::up() * reach;
            const auto hit =
                physics->linecast(wheel, wheel - Vec3::up() * (reach + kGroundReach), &self);
            if (hit && (!ground || hit->point.y > *ground)) ground = hit->point.y;
        }
    }
    if (!ground) return std::nullopt;
    // Gravity is added to the velocity before the body moves in the step: the lift makes up
    // for it, so a car standing on the ground does not sink into it and bounce back.
    const float fall = body.useGravity() ? physics->gravity().y * dt : 0;
    return std::min((*ground - origin.y) / dt, tuning(climbSpeed)) - fall;
}

void CarController::onPhysicsStep() {
    const float dt = time().deltaTime;
    const Pedals in = readInput();
    steer = in.steer;

    SceneObject& self = object();
    Vec3 forward = self.forward();
    forward.y = 0;
    if (lengthSquared(forward) < 1e-8f) return; // nose straight up: nothing to drive along
    forward = normalized(forward);
    const Vec3 right = cross(Vec3::up(), forward);

    Rigidbody* body = self.getComponent<Rigidbody>();
    if (body && body->isKinematic()) {
        speedMs = speedKmh = 0;
        driven = {};
        return;
    }
    const Vec3 velocity = body ? body->velocity() : forward * speedMs;
    const float v = nextSpeed(dot(velocity, forward), in, dt);
    const float steerSpeed = tuning(fullSteerSpeed);
    const float steerShare = steerSpeed > 0 ? std::min(1.0f, std::abs(v) / steerSpeed) : 1.0f;
    // Backing up turns the other way round, as a real car does.
    const float yawDegrees =
        in.steer * tuning(steerDegreesPerSecond) * steerShare * (v < 0 ? -1.0f : 1.0f);

    if (body) {
        const float slide = dot(velocity, right) * std::max(0.0f, 1 - tuning(grip) * dt);
        const float lift = suspensionLift(*body, forward, right, dt).value_or(velocity.y);
        driven = forward * v + right * slide + Vec3::up() * lift;
        body->setVelocity(driven);
        const Vec3 spin = body->angularVelocity();
        body->setAngularVelocity({spin.x, degToRad(yawDegrees), spin.z});
    } else {
        self.rotate({0, yawDegrees * dt, 0}, true);
        self.translate(forward * (v * dt), true);
        driven = forward * v;
    }
    speedMs = v;
    speedKmh = v * kMsToKmh;
}

void CarController::describe(TypeBuilder<CarController>& b) {
    b.field("canControl", &CarController::canControl)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("acceleration", &CarController::acceleration)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("coastDeceleration", &CarController::coastDeceleration)
        .field("reverseMaxSpeed", &CarController::reverseMaxSpeed)
        .field("steerDegreesPerSecond", &CarController::steerDegreesPerSecond)
        .field("fullSteerSpeed", &CarController::fullSteerSpeed)
        .field("grip", &CarController::grip)
        .field("keepUpright", &CarController::keepUpright)
        .field("wheelSpan", &CarController::wheelSpan)
        .field("stepHeight", &CarController::stepHeight)
        .field("climbSpeed", &CarController::climbSpeed)
        .field("gasPedal", &CarController::gasPedal)
        .field("brakePedal", &CarController::brakePedal)
        .field("leftButton", &CarController::leftButton)
        .field("rightButton", &CarController::rightButton)
        .privateField("currentSpeed", &CarController::speedKmh)
        .op("gas", &CarController::gas)
        .op("brake", &CarController::brake)
        .op("steerLeft", &CarController::steerLeft)
        .op("steerRight", &CarController::steerRight);
}

} // namespace engine
