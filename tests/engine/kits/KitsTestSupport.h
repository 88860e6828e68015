// Shared fixture of the service tests: fresh recordings and queue, a world that runs the services'
// frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/InputState.h"
#include "engine/kits/Kits.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Overlay.h"

namespace kitstest {

// Gives each service test a clean start and a world it can step by hand. SetUp resets the
// settings, switches the services to recording only, empties the recordings and adds the service
// system to the world, while a log sink gathers error lines in errors. Tests then call frames()
// and read the recordings or errors; 60 default frames make one second.
constexpr float kFrame = 1.0f / 60.0f;

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::replaceSettings({});
        engine::installServices(engine::ServiceMode::RecordingOnly);
        engine::clearRecordings();
        world.addSystem(system);
        errorSink = engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before errors is destroyed.
        engine::removeLogSink(errorSink);
        engine::installServices(engine::ServiceMode::RecordingOnly);
    }
    void frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            world.step(seconds);
    }
    const std::vector<std::string>& adStream() const { return engine::recordings().ads; }

    // Declared before system, which is constructed with references to input and overlay.
    engine::InputState input;
    engine::Overlay overlay;
    engine::ServiceSystem system{input, overlay};
    engine::World world;
    std::vector<std::string> errors;

  private:
    int errorSink = 0;
};

} // namespace kitstest
