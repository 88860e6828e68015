// The running scenario's frame and its view of selectors and literals.
#include "app/ScenarioContext.h"

#include "engine/input/InputState.h"

#include <utility>

#include "app/FrameDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Keys.h"
#include "engine/scene/SceneManager.h"

namespace app {

// The cursors borrow these vectors rather than copy them, so entries added while frames run become
// visible. `logLines` must therefore outlive the context.
ScenarioContext::ScenarioContext(engine::World& world, engine::SceneManager* sceneManager,
                                 engine::Store& store, const std::vector<std::string>& logLines,
                                 FrameDriver& frames)
    : world(world), sceneManager(sceneManager), store(store), frames(frames) {
    engine::Recordings& r = engine::recordings();
    log.entries = &logLines;
    analytics.entries = &r.analytics;
    ads.entries = &r.ads;
    urls.entries = &r.urls;
    sounds.entries = &r.sounds;
}

// The frame runs before the lifts, so a tapped key is down for exactly one frame and its release
// is seen by the following one.
void ScenarioContext::runFrame() {
    frames.runFrame(world, frameSeconds);
    // The exchange empties the list before the loop, so each tap is lifted once and not again
    // after later frames.
    for (engine::Key key : std::exchange(keysToLift, {}))
        frames.pressKey(key, false);
    for (engine::GamepadButton button : std::exchange(padButtonsToLift, {}))
        engine::input().gamepadButtonUp(button);
}

// Bypasses the frame driver, unlike tapKey, and relies on runFrame for the release; without
// another frame the button stays down.
void ScenarioContext::tapGamepadButton(engine::GamepadButton button) {
    engine::input().gamepadButtonDown(button);
    padButtonsToLift.push_back(button);
}

void ScenarioContext::tapKey(engine::Key key) {
    frames.pressKey(key, true);
    keysToLift.push_back(key);
}

// Rejects a non-selector here so that the message can list the accepted prefixes.
Resolution ScenarioContext::resolve(const Token& token) const {
    if (!looksLikeSelector(token.text)) {
        Resolution r;
        r.status = Resolution::Status::Bad;
        r.error =
            engine::cat("expected a selector (name:, tag:, path:, component: or static:), found \"",
                        token.text, "\"");
        return r;
    }
    return resolveSelector(world, token.text);
}

LiteralContext ScenarioContext::literals() const {
    LiteralContext context;
    context.world = &world;
    if (sceneManager) {
        // The lambda copies the manager pointer instead of capturing `this`, so it depends on the
        // manager's lifetime, not the context's.
        engine::SceneManager* manager = sceneManager;
        context.findTemplate = [manager](std::string_view name) {
            return manager->findTemplate(name);
        };
    }
    return context;
}

} // namespace app
