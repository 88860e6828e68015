// Shared fixture of the control-kit tests: a world with input, interface and physics, fresh kit
// state, an event log.
#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/kits/Kits.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine

namespace kitstest {

constexpr float kFrame = 1.0f / 60.0f;

inline ::testing::AssertionResult near(engine::Vec3 actual, engine::Vec3 expected,
                                       float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}
inline ::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected,
                                       float tolerance) {
    return near(engine::Vec3{actual.x, actual.y, 0}, engine::Vec3{expected.x, expected.y, 0},
                tolerance);
}

// The process-wide input, overlay and kit settings are reset for each test; the
// systems read engine::input() and engine::overlay() as the game's do.
class KitControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::registerUiComponents();
        engine::registerAnimComponents();
        engine::registerPhysicsComponents();
        engine::registerKitComponents();
        engine::input().reset();
        engine::overlay().reset();
        engine::overlay().setScreenSize({1280, 720});
        engine::joystickEvents().clear();
        engine::setKeyboardJoystick("");
        world.addSystem(inputSystem);
        world.addSystem(ui);
        errorSink = engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::removeLogSink(errorSink);
        engine::joystickEvents().clear();
    }

    void frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            world.step(seconds);
    }
    // A started object at a position.
    engine::SceneObject& object(const char* name, engine::Vec3 position = {}) {
        engine::SceneObject& o = world.createObject(name);
        o.setPosition(position);
        world.start(o);
        return o;
    }
    // A 1280x720 canvas at its reference resolution: canvas units are pixels, y up.
    engine::SceneObject& canvas() {
        engine::SceneObject& o = world.createObject("canvas");
        o.addComponent<engine::Canvas>().referenceResolution = {1280, 720};
        return o;
    }

    engine::InputSystem inputSystem;
    engine::UiSystem ui;
    engine::World world;
    std::vector<std::string> errors;

  private:
    int errorSink = 0;
};

} // namespace kitstest
