// ClipAnimation: playing listed clips, refusing unknown ones, stopping all.
#include "engine/anim/Anim.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Follows one ClipAnimation from its default clip through a switch, a refused name and a stop
// called by way of the registry.
TEST(ClipAnimation, PlaysListedClipsRefusesOthersAndStopsAll) {
    registerAnimComponents();
    World world;
    SceneObject& o = world.createObject("dummy");
    auto& clips = o.addComponent<ClipAnimation>();
    clips.clips = {"walk", "run"};
    // Nothing calls play() for this one: starting the object and stepping once must be enough to
    // set it going.
    clips.defaultClip = "walk";
    world.start(o);
    world.step(1.0f / 60);
    EXPECT_TRUE(clips.isPlaying("walk"));

    clips.play("run");
    EXPECT_TRUE(clips.isPlaying("run"));
    EXPECT_FALSE(clips.isPlaying("walk"));

    int errors = 0;
    // The callback refers to the local counter, so the sink is removed right after the single call
    // it watches.
    const int sink =
        addLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    clips.play("fly");
    removeLogSink(sink);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(clips.playing(), "run") << "an unknown clip leaves the playing one";

    const OperationInfo* stopAll = registry().find("ClipAnimation")->findOperation("stopAll");
    ASSERT_NE(stopAll, nullptr);
    world.invokeOperation(clips, *stopAll, {});
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_EQ(clips.playing(), "");
}

} // namespace
