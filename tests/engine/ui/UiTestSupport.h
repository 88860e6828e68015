// Shared fixtures of the interface tests: a world with input and interface systems, element
// builders, a call recorder.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

// Operations that buttons and sliders call; each appends what it was called with to `calls`.
class Recorder : public engine::Component {
  public:
    static std::vector<std::string>& calls() {
        static std::vector<std::string> entries;
        return entries;
    }
    void Say(const std::string& what) { calls().push_back(what); }
    void Ping() { calls().push_back("Ping"); }
    void Level(int n) { calls().push_back(engine::cat("Level(", n, ")")); }
    void Volume(float v) { calls().push_back(engine::cat("Volume(", v, ")")); }
    static void describe(engine::TypeBuilder<Recorder>& b) {
        b.op("Say", &Recorder::Say)
            .op("Ping", &Recorder::Ping)
            .op("Level", &Recorder::Level)
            .op("Volume", &Recorder::Volume);
    }
};

// Collects the error lines logged while it lives.
class ErrorCapture {
  public:
    ErrorCapture()
        : sink(engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) lines.emplace_back(line);
          })) {}
    ~ErrorCapture() { engine::removeLogSink(sink); }
    std::vector<std::string> lines;

  private:
    int sink;
};

// A 1280x720 screen with one canvas at its reference resolution, so canvas
// units are pixels (y flipped) unless a test changes the screen.
class UiTest : public ::testing::Test {
  public: // the table tests build scenes from free functions
    void SetUp() override {
        engine::registerUiComponents();
        engine::registry().add<Recorder>("Recorder", &Recorder::describe);
        Recorder::calls().clear();
        overlay.setScreenSize({1280, 720});
        world.addSystem(inputSystem);
        world.addSystem(ui);
        recorderObject = &world.createObject("rec");
        recorder = &recorderObject->addComponent<Recorder>();
        world.start(*recorderObject);
        canvasObject = &world.createObject("canvas");
        canvas = &canvasObject->addComponent<engine::Canvas>();
        canvas->referenceResolution = {1280, 720};
        world.start(*canvasObject);
    }

    // An element under `parent` (the canvas when null) at a rectangle given in
    // canvas units from the bottom-left corner, anchored there.
    engine::SceneObject& element(const char* name, engine::LayoutRect r,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.createObject(name, parent ? parent : canvasObject);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y, 0};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    // A button with an image whose press, release and click say "NAME.press", ...
    engine::Button& button(const char* name, engine::LayoutRect r,
                           engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = element(name, r, parent);
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<engine::Button>();
        b.onPress.push_back(call("Say", std::string(name) + ".press"));
        b.onRelease.push_back(call("Say", std::string(name) + ".release"));
        b.onClick.push_back(call("Say", std::string(name) + ".click"));
        return b;
    }

    engine::CallBinding call(const char* operation, engine::Value argument = {}) {
        return {engine::Ref<engine::SceneObject>(recorderObject), "Recorder", operation,
                std::move(argument)};
    }

    // A pointer at canvas point p (units from the bottom-left) in screen pixels.
    engine::Vec2 pixel(engine::Vec2 p) const { return {p.x, 720 - p.y}; }
    void down(engine::Vec2 p) { input.pointerDown(engine::kScriptPointer, pixel(p)); }
    void move(engine::Vec2 p) { input.pointerMove(engine::kScriptPointer, pixel(p)); }
    void up(engine::Vec2 p) { input.pointerUp(engine::kScriptPointer, pixel(p)); }
    void frame() { world.step(kFrame); }
    void tap(engine::Vec2 p) {
        down(p);
        frame();
        up(p);
        frame();
    }
    std::vector<std::string>& calls() { return Recorder::calls(); }

    engine::InputState input;
    engine::Overlay overlay;
    engine::InputSystem inputSystem{input};
    engine::UiSystem ui{input, overlay};
    engine::World world;
    engine::SceneObject* recorderObject = nullptr;
    Recorder* recorder = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace uitest
