// Shared fixtures of the mission tests: a small mission scene built in code, a journal, log
// capture.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/MissionRegistration.h"
#include "game/mission/RoboTransformControler.h"

namespace missiontest {

constexpr float kFrame = 1.0f / 60.0f;

// Activations, deactivations and info log lines in the order they happened.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes "NAME:enable" and "NAME:disable" for the object it sits on.
class Journal : public engine::Component {
  public:
    void onEnable() override { journal().push_back(object().name() + ":enable"); }
    void onDisable() override { journal().push_back(object().name() + ":disable"); }
};

// Keeps the info lines in `lines` and in the journal, the error lines in `errors`.
class LogCapture {
  public:
    LogCapture()
        : sinkId(engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) {
                  errors.emplace_back(line);
              } else {
                  lines.emplace_back(line);
                  journal().emplace_back(line);
              }
          })) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::removeLogSink(sinkId); }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

  private:
    int sinkId;
};

// Every test starts from the values the statics have when the game starts.
class MissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerMissionComponents();
        engine::registry().add<Journal>("MissionJournal", nullptr);
        engine::registry().resetStatics();
        journal().clear();
    }
    void TearDown() override { engine::registry().resetStatics(); }
};

// A field of the data model read through the registry, as a scenario reads it.
template <typename V> V fieldValue(const engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.type().findField(name);
    if (!field) {
        ADD_FAILURE() << "no field " << name;
        return V{};
    }
    const engine::Value value = field->get(static_cast<const void*>(&component), 0);
    if (const V* v = std::get_if<V>(&value)) return *v;
    ADD_FAILURE() << "field " << name << " holds a " << engine::valueKindName(value);
    return V{};
}

inline bool refersTo(const engine::Component& component, std::string_view field,
                     const engine::SceneObject& object) {
    return fieldValue<engine::ObjectHandle>(component, field) == object.handle();
}

// The mission scene reduced to what set-up touches: every array at its full
// length, groups and lock covers inactive as the scene files leave them, spawn
// points at distinct poses, the robot somewhere else.
class MissionScene {
  public:
    // Builds the scene for `levelIndex`; nothing runs until the first step.
    explicit MissionScene(int32_t levelIndex) {
        GlobalScripts::CurrLevelIndex = levelIndex;
        controls = &root("controls", true);
        controls->setTag("controls");
        controller = &controls->addComponent<RoboTransformControler>();
        auto& c = *controller;
        const char* forms[] = {"robot", "car", "bike", "helicopter", "plane"};
        for (const char* form : forms)
            players.push_back(&root(form, players.empty()));
        players[0]->setPosition({-50, 1, -50});
        players[0]->setRotation(engine::Quat::fromEuler(0, 200, 0));
        for (int i = 0; i < 10; ++i)
            Mode1.push_back(&journaled(engine::cat("Mode1_", i), false));
        for (int i = 0; i < 10; ++i)
            Mode2.push_back(&journaled(engine::cat("Mode2_", i), false));
        for (int i = 0; i < 6; ++i)
            targets.push_back(&journaled(engine::cat("targets_", i), false));
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& spawn = root(engine::cat("Playerpos_", i), true);
            spawn.setPosition({10.0f * static_cast<float>(i) + 1, 2, 3.0f + static_cast<float>(i)});
            spawn.setRotation(engine::Quat::fromEuler(0, 30.0f * static_cast<float>(i) + 15, 0));
            Playerpos.push_back(&spawn);
        }
        flyuibtns = {&journaled("takeoff", true), &journaled("landing", true)};
        playercanvas = {&root("carpanel", true), &root("bikepanel", false)};
        snake = &journaled("Snakebtn", false);
        carCover = &journaled("Carbtn", false);
        briefingPanel = &journaled("missionStatement", false);
        joystick = &root("joystick", false);
        statement = &label("statement", "scene briefing");
        goalText = &label("totalstatementtext", "scene goal");
        counterText = &label("TotalCarstext", "scene counter");
        levelText = &label("leveltext", "scene level");

        c.players = refs(players);
        c.Mode1 = refs(Mode1);
        c.Mode2 = refs(Mode2);
        c.targets = refs(targets);
        c.Playerpos = refs(Playerpos);
        c.flyuibtns = refs(flyuibtns);
        c.playercanvas = refs(playercanvas);
        c.Snakebtn = snake;
        c.Carbtn = carCover;
        c.missionStatement = briefingPanel;
        c.p_joystick = joystick;
        c.statement = statement;
        c.totalstatementtext = goalText;
        c.TotalCarstext = counterText;
        c.leveltext = levelText;
        world.start(roots);
    }

    void frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.step(seconds);
    }

    engine::World world;
    engine::SceneObject* controls = nullptr;
    RoboTransformControler* controller = nullptr;
    std::vector<engine::SceneObject*> players, Mode1, Mode2, targets, Playerpos, flyuibtns,
        playercanvas;
    engine::SceneObject* snake = nullptr;
    engine::SceneObject* carCover = nullptr;
    engine::SceneObject* briefingPanel = nullptr;
    engine::SceneObject* joystick = nullptr;
    engine::Text* statement = nullptr;
    engine::Text* goalText = nullptr;
    engine::Text* counterText = nullptr;
    engine::Text* levelText = nullptr;

  private:
    engine::SceneObject& root(const std::string& name, bool active) {
        engine::SceneObject& o = world.createObject(name);
        o.setActive(active);
        roots.push_back(&o);
        return o;
    }
    engine::SceneObject& journaled(const std::string& name, bool active) {
        engine::SceneObject& o = root(name, active);
        o.addComponent<Journal>();
        return o;
    }
    engine::Text& label(const std::string& name, const std::string& text) {
        auto& t = root(name, true).addComponent<engine::Text>();
        t.text = text;
        return t;
    }
    static std::vector<engine::Ref<engine::SceneObject>>
    refs(const std::vector<engine::SceneObject*>& objects) {
        return {objects.begin(), objects.end()};
    }

    std::vector<engine::SceneObject*> roots;
};

} // namespace missiontest
