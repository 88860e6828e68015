// Shared fixtures of the combat tests: the mission scene with physics, templates made in
// code, and objects added to the running scene.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/combat/CombatRegistration.h"
#include "tests/game/mission/MissionTestSupport.h"

namespace combattest {

using missiontest::fieldValue;
using missiontest::kFrame;
using missiontest::LogCapture;

class CombatTest : public missiontest::MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        registerCombatComponents();
        engine::sharedRandom().seed(1);
        engine::audioOutput().setMixer(std::make_unique<engine::RecordingMixer>());
        ASSERT_TRUE(engine::audioOutput().clips().loadText(
            R"({"sounds": {"bang": {"duration": 0.1, "layers": [{"wave": "noise", "decay": 0.05}]},
                "reloading": {"duration": 0.1, "layers": [{"wave": "noise", "decay": 0.05}]},
                "reloaded": {"duration": 0.1, "layers": [{"wave": "noise", "decay": 0.05}]},
                "hit": {"duration": 0.1, "layers": [{"wave": "noise", "decay": 0.05}]}}})",
            "combat-test-sounds.json"));
        engine::clearRecordings();
    }
};

inline int soundsStarted(std::string_view clip) {
    int n = 0;
    for (const std::string& s : engine::recordings().sounds)
        n += s == clip;
    return n;
}

// Prototype trees and the templates made from them; a template keeps its address.
class Templates {
  public:
    // A root object of a new prototype tree.
    engine::SceneObject& prototype(const std::string& name) {
        return prototypes.createObject(name);
    }
    engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
        return prototypes.createObject(name, &parent);
    }
    const engine::Template& make(const engine::SceneObject& root) {
        return made.emplace_back(root.name(), root.handle());
    }

  private:
    engine::World prototypes{true};
    std::deque<engine::Template> made;
};

// Level index 0 of the mission scene (its controller on "controls"), with a physics world.
class CombatScene {
  public:
    CombatScene() : world(mission.world) { mission.frames(1); }

    // A live object at a position, started at once.
    engine::SceneObject& add(const std::string& name, const std::string& tag = "Untagged",
                             engine::Vec3 position = {}) {
        engine::SceneObject& o = world.createObject(name);
        o.setTag(tag);
        o.setPosition(position);
        world.start(o);
        return o;
    }
    void frames(int count, float seconds = kFrame) { mission.frames(count, seconds); }
    // Frames until `seconds` of game time have passed.
    void seconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Every live object with that name (active or not).
    int countNamed(const std::string& name) const {
        int count = 0;
        for (engine::SceneObject* root : world.allRoots())
            count += countIn(*root, name);
        return count;
    }

    missiontest::MissionScene mission{0};
    engine::World& world;
    engine::PhysicsWorld physics{mission.world};

  private:
    static int countIn(const engine::SceneObject& o, const std::string& name) {
        int count = o.name() == name && !o.isDestroyPending() ? 1 : 0;
        for (const engine::SceneObject* c : o.children())
            count += countIn(*c, name);
        return count;
    }
};

} // namespace combattest
