// Shared fixtures of the scene tests: small component types, a hook journal, a log capture, a
// content folder.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace scenetest {

constexpr float kFrame = 1.0f / 60.0f;

// Every journaled component writes "objectName:hook" here.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

class Journaled : public engine::Component {
  public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* hook) { journal().push_back(object().name() + ":" + hook); }
};

class Health : public Journaled {
  public:
    int hitPoints = 10;
    static void describe(engine::TypeBuilder<Health>& b) {
        b.field("hitPoints", &Health::hitPoints);
    }
};

class Shooter : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> muzzle;
    static void describe(engine::TypeBuilder<Shooter>& b) {
        b.field("target", &Shooter::target).field("muzzle", &Shooter::muzzle);
    }
};

enum class Mode { Idle, Patrol, Attack };

struct Sound {
    static constexpr const char* assetKind = "AudioClip";
};

// One field of every kind a scene file binds, and an operation for every argument kind.
class Gauge : public Journaled {
  public:
    int goal = 0;
    float speed = 0;
    float gain = 0;
    bool isOn = false;
    std::string label;
    engine::Vec2 anchor;
    engine::Vec3 offset;
    engine::Quat turn;
    engine::Color tint;
    Mode mode = Mode::Idle;
    engine::Ref<engine::SceneObject> paused;
    engine::Ref<Health> health;
    engine::TemplateRef rocket;
    engine::Asset<Sound> buttonSound;
    engine::CallBinding onRelease;
    std::vector<engine::CallBinding> onClick;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<engine::Vec2> points2;
    std::vector<engine::Vec3> points;
    std::vector<engine::Quat> turns;
    std::vector<engine::Color> colors;
    std::vector<Mode> modes;
    std::vector<engine::Ref<engine::SceneObject>> players;
    std::vector<engine::Ref<Health>> healths;
    std::vector<engine::TemplateRef> rockets;
    std::vector<engine::Asset<Sound>> sounds;
    int secret = 0;

    int hits = 0;
    int added = 0;
    float scaled = 0;
    bool toggled = false;
    std::string said;
    engine::SceneObject* aimed = nullptr;

    void hit() { ++hits; }
    void add(int n) { added += n; }
    void scale(float f) { scaled = f; }
    void toggle(bool b) { toggled = b; }
    void say(std::string text) { said = std::move(text); }
    void aim(engine::SceneObject* at) { aimed = at; }
    void place(engine::SceneObject* at, float distance) {
        aimed = at;
        scaled = distance;
    }

    static void describe(engine::TypeBuilder<Gauge>& b) {
        b.field("goal", &Gauge::goal).field("speed", &Gauge::speed).field("gain", &Gauge::gain);
        b.field("isOn", &Gauge::isOn).field("label", &Gauge::label).field("anchor", &Gauge::anchor);
        b.field("offset", &Gauge::offset).field("turn", &Gauge::turn).field("tint", &Gauge::tint);
        b.field("mode", &Gauge::mode)
            .field("paused", &Gauge::paused)
            .field("health", &Gauge::health);
        b.field("rocket", &Gauge::rocket).field("buttonSound", &Gauge::buttonSound);
        b.field("onRelease", &Gauge::onRelease).field("onClick", &Gauge::onClick);
        b.field("counts", &Gauge::counts)
            .field("weights", &Gauge::weights)
            .field("names", &Gauge::names);
        b.field("points2", &Gauge::points2)
            .field("points", &Gauge::points)
            .field("turns", &Gauge::turns);
        b.field("colors", &Gauge::colors)
            .field("modes", &Gauge::modes)
            .field("players", &Gauge::players);
        b.field("healths", &Gauge::healths)
            .field("rockets", &Gauge::rockets)
            .field("sounds", &Gauge::sounds);
        b.privateField("secret", &Gauge::secret);
        b.op("hit", &Gauge::hit).op("add", &Gauge::add).op("scale", &Gauge::scale);
        b.op("toggle", &Gauge::toggle).op("say", &Gauge::say).op("aim", &Gauge::aim);
        b.op("place", &Gauge::place);
    }
};

// Looks an object up by name in its creation hook: the scene must be whole by then.
class Finder : public engine::Component {
  public:
    std::string lookFor;
    bool found = false;
    void onCreate() override { found = world().findByName(lookFor) != nullptr; }
    static void describe(engine::TypeBuilder<Finder>& b) { b.field("lookFor", &Finder::lookFor); }
};

// Journals its per-frame hook, to place a scene switch within the frame.
class Ticker : public engine::Component {
  public:
    void onUpdate() override { journal().push_back(object().name() + ":update"); }
    static void describe(engine::TypeBuilder<Ticker>&) {}
};

// Waits for an asynchronous load in a timed sequence and notes the frame it resumed in.
class Waiter : public engine::Component {
  public:
    long long resumedInFrame = 0;
    engine::Sequence waitFor(std::shared_ptr<engine::AsyncLoad> load) {
        co_await load->completion();
        resumedInFrame = time().frameCount;
    }
    static void describe(engine::TypeBuilder<Waiter>&) {}
};

inline void registerTypes() {
    engine::registry().add<Waiter>("Waiter", &Waiter::describe);
    engine::registry().add<Health>("Health", &Health::describe);
    engine::registry().add<Shooter>("Shooter", &Shooter::describe);
    engine::registry().add<Gauge>("Gauge", &Gauge::describe);
    engine::registry().add<Finder>("Finder", &Finder::describe);
    engine::registry().add<Ticker>("Ticker", &Ticker::describe);
}

using testsupport::LogCapture;

// A private copy of tests/engine/scene/data, so a test may add or break files.
class ContentFolder {
  public:
    ContentFolder() {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("robocity_scene_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(SCENE_TEST_DATA, dir, std::filesystem::copy_options::recursive);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void write(const std::string& relative, std::string_view text) const {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << text;
    }

    std::filesystem::path dir;
};

// A world with a scene manager over a fresh content folder.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        registerTypes();
        journal().clear();
    }

    engine::SceneObject* find(std::string_view name) { return world.findByName(name, true); }
    template <typename T> T& componentOf(std::string_view name) {
        engine::SceneObject* object = find(name);
        EXPECT_NE(object, nullptr) << name;
        T* c = object ? object->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.step(kFrame);
    }

    ContentFolder content;
    engine::World world;
    engine::SceneManager manager{world, content.dir};
};

} // namespace scenetest
