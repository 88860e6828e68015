// The tuning every body of the game shares: surface, damping and sleep settings of the simulation.
#pragma once

#include <cmath>

namespace engine {

struct PhysicsSettings {
    static constexpr float gravity = 9.81f;          // metres per second squared, straight down
    static constexpr float friction = 0.6f;          // the same on every collider
    static constexpr float restitution = 0.0f;       // nothing bounces unless a game rule throws it
    static constexpr float linearSleepSpeed = 0.8f;  // metres per second
    static constexpr float angularSleepSpeed = 1.0f; // radians per second
    static constexpr int solverIterations = 10;
    static constexpr float minimumMass = 1e-4f; // kilograms; bad masses are raised to this
    static constexpr float minimumSize = 1e-3f; // metres; collider sizes below it are raised to it
    static constexpr float maximumSize = 1e5f;
    static constexpr float maximumRayDistance = 1e5f; // metres; longer rays are cut to it
    static constexpr float stepSeconds = 0.02f;

    // A drag coefficient (per second, the velocity loses drag x v each second for small steps)
    // as the fraction of velocity the simulation removes per second. Bad drags are no drag.
    static float dampingFromDrag(float drag) {
        if (!(drag > 0)) return 0;
        if (!std::isfinite(drag)) return 1;
        const float keptPerStep = 1.0f / (1.0f + drag * stepSeconds);
        return 1.0f - std::pow(keptPerStep, 1.0f / stepSeconds);
    }
};

} // namespace engine
