// Shared fixtures of the front end's tests: a world with a scene manager over a build list of
// empty scenes (the chain's names at their build indices), the screens' objects built in code
// into the scene on screen, the back key latched each frame, log capture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Core.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuRegistration.h"
#include "game/services/ServiceRegistration.h"
#include "tests/support/LogCapture.h"

namespace menustest {

constexpr float kFrame = 1.0f / 60.0f;

// Build indices of tests/game/menus/data/build.json.
constexpr int kMainMenu = 2;
constexpr int kShowroom = 3;
constexpr int kWorlds = 4;

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerServiceComponents();
        registerMenuComponents();
        engine::registry().resetStatics();
        engine::store().deleteAll();
        engine::clearRecordings();
        engine::input().reset();
        engine::setCurrentPlatform(engine::PlatformKind::Desktop);
        manager = std::make_unique<engine::SceneManager>(world, MENUS_TEST_DATA);
        engine::setCurrentSceneManager(manager.get());
        world.addSystem(inputSystem);
    }
    void TearDown() override {
        for (const engine::SceneInfo& scene : std::vector<engine::SceneInfo>(world.scenes()))
            world.unloadScene(scene.id);
        world.removeSystem(inputSystem);
        engine::setCurrentSceneManager(nullptr);
        engine::setCurrentPlatform(engine::PlatformKind::Desktop);
        engine::registry().resetStatics();
    }

    // The screen's scene, empty, on screen: objects made after it go into it.
    void open(std::string_view scene) { ASSERT_TRUE(manager->loadNow(scene)); }
    // Makes the objects made so far live.
    void start() {
        world.start(roots);
        roots.clear();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.step(kFrame);
    }
    std::string onScreen() const { return manager->activeSceneName(); }

    engine::SceneObject& object(const std::string& name, bool active = true,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.createObject(name, parent);
        o.setActive(active);
        if (!parent) roots.push_back(&o);
        return o;
    }
    // A screen's own object: the audio source its click plays on.
    engine::SceneObject& screen(const std::string& name) {
        engine::SceneObject& o = object(name);
        o.addComponent<engine::AudioSource>();
        return o;
    }
    // A locked button as the scene files leave it: not interactable, its lock overlay shown.
    engine::SceneObject& lockedButton(const std::string& name) {
        engine::SceneObject& o = object(name);
        o.addComponent<engine::RectTransform>();
        o.addComponent<engine::Button>().interactable = false;
        object(name + "_lock", true, &o);
        return o;
    }
    engine::Text& label(const std::string& name) {
        return object(name).addComponent<engine::Text>();
    }

    engine::World world;
    std::unique_ptr<engine::SceneManager> manager;
    engine::InputSystem inputSystem;
    std::vector<engine::SceneObject*> roots;
};

// Whether the button of a world or mission is open: interactable with its lock hidden.
inline bool isOpen(const engine::SceneObject& button) {
    return button.getComponent<engine::Button>()->interactable &&
           !button.children().front()->activeSelf();
}

} // namespace menustest
