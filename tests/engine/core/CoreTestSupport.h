// Shared fixtures of the core tests: a hook journal, a probe component, a log capture.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "tests/support/LogCapture.h"

namespace coretest {

constexpr float kFrame = 1.0f / 60.0f;

// Every probe writes "label:hook" here; tests clear it, act, then read it.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// The journal without the per-frame lines, for lifecycle order checks.
inline std::vector<std::string> lifecycleJournal() {
    std::vector<std::string> kept;
    for (const std::string& e : journal()) {
        if (!e.ends_with(":update") && !e.ends_with(":late") && !e.ends_with(":physics")) {
            kept.push_back(e);
        }
    }
    return kept;
}

inline int journalCount(std::string_view entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

inline std::ptrdiff_t journalIndex(std::string_view entry) {
    auto it = std::find(journal().begin(), journal().end(), entry);
    return it == journal().end() ? -1 : it - journal().begin();
}

// Records every hook under its object's name (or `label` when set).
class Probe : public engine::Component {
  public:
    std::string label;
    int pings = 0;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstRun() override { note("firstRun"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onPhysicsStep() override { note("physics"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void ping() { ++pings; }

    static void describe(engine::TypeBuilder<Probe>& b) {
        b.field("label", &Probe::label)
            .privateField("pings", &Probe::pings)
            .op("ping", &Probe::ping);
    }

  private:
    void note(const char* hook) {
        journal().push_back((label.empty() ? object().name() : label) + ":" + hook);
    }
};

inline void registerProbe() {
    engine::registry().add<Probe>("Probe", &Probe::describe);
}

// An object with a probe, created under `parent` (not started when the parent is not live).
inline engine::SceneObject& probed(engine::World& world, std::string_view name,
                                   engine::SceneObject* parent = nullptr) {
    registerProbe();
    engine::SceneObject& o = world.createObject(name, parent);
    o.addComponent<Probe>();
    return o;
}

using testsupport::LogCapture;

inline void stepFrames(engine::World& world, int frames, float seconds = kFrame) {
    for (int i = 0; i < frames; ++i)
        world.step(seconds);
}

} // namespace coretest
