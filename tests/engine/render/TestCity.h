// A small city built in code for the renderer's tests: sky, ground, roads, buildings, trees and a
// robot of boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace rendertest {

constexpr float kFrame = 1.0f / 60.0f;

// Collects error lines for the life of the fixture.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& errors() const { return lines; }
    int countContaining(std::string_view text) const;

  private:
    int sinkId;
    std::vector<std::string> lines;
};

// Adds a primitive object with a MeshRenderer.
engine::SceneObject& addPart(engine::World& world, engine::SceneObject* parent,
                             std::string_view name, engine::Primitive mesh,
                             std::string_view material, engine::Vec3 position, engine::Vec3 scale,
                             engine::Vec3 euler = {});

// Objects of TestCity the smoke test aims at.
struct TestCity {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* landmark =
        nullptr; // a tall coral building at the front left, its sunlit side facing the street
    engine::SceneObject* robot = nullptr;
    engine::SceneObject* camera = nullptr;
};

// Registers the render components and builds the city, started and live.
TestCity buildTestCity(engine::World& world);

} // namespace rendertest
