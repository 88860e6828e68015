// The clocks of a world.
#pragma once

namespace engine {

struct Time {
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    static constexpr float kPhysicsStepSeconds = 0.02f;

    float deltaTime = 0;         // scaled frame time, seconds
    float unscaledDeltaTime = 0; // frame time before scaling (capped at kMaxFrameSeconds)
    float timeScale = 1;         // 0 freezes scaled time, physics and waits
    double clock = 0;            // the game clock: scaled seconds since start
    double unscaledClock = 0;    // unscaled seconds since start
    double realTime = 0;         // wall-clock seconds since start, uncapped
    float fixedDeltaTime = kPhysicsStepSeconds;
    long long frameCount = 0;   // frames begun so far; the first frame is 1
    bool inPhysicsStep = false; // deltaTime reads as fixedDeltaTime inside a step
};

} // namespace engine
