// Shared fixtures of the control tests: registration, fresh statics, a recording audio output, log
// capture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/kits/JoystickEvents.h"
#include "engine/store/Store.h"
#include "game/control/ControlRegistration.h"
#include "game/mission/RoboTransformControler.h"
#include "tests/support/LogCapture.h"

namespace controltest {

constexpr float kFrame = 1.0f / 60.0f;

using testsupport::LogCapture;

// Every test starts as the game does: statics at their start values, an empty
// store, no sound started yet and a clip library that knows the footsteps.
class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerControlComponents();
        engine::registry().resetStatics();
        RoboTransformControler::flymode = false;
        engine::store().deleteAll();
        engine::audioOutput().setMixer(std::make_unique<engine::RecordingMixer>());
        ASSERT_TRUE(engine::audioOutput().clips().loadText(
            R"({"sounds": {"footsteps": {"duration": 0.4, "loop": true,
                "layers": [{"wave": "noise", "decay": 0.05}]}}})",
            "control-test-sounds.json"));
        engine::clearRecordings();
    }
    void TearDown() override {
        engine::registry().resetStatics();
        RoboTransformControler::flymode = false;
        engine::store().deleteAll();
    }

    void frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.step(seconds);
    }

    engine::World world;
};

inline int soundsStarted(std::string_view clip) {
    int n = 0;
    for (const std::string& s : engine::recordings().sounds)
        n += s == clip;
    return n;
}

} // namespace controltest
