// Wiring the engine modules into a world.
#include "app/EngineServices.h"

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Kits.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace app {

void registerEngineComponents() {
    engine::registerUiComponents();
    engine::registerPhysicsComponents();
    engine::registerAudioComponents();
    engine::registerAnimComponents();
    engine::registerRenderComponents();
    engine::registerKitComponents();
}

struct EngineServices::Systems {
    explicit Systems(engine::World& world) : physics(world) {}
    engine::World* world = nullptr;
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::PhysicsWorld physics; // adds itself to the world
    engine::AudioSystem audio;
};

EngineServices::EngineServices(engine::World& world, const Options& options) {
    engine::input().reset();
    engine::overlay().reset();
    engine::joystickEvents().clear();
    engine::setKeyboardJoystick("");
    engine::AudioDef audio;
    audio.useDevice = options.useAudioDevice;
    audio.isMuted = options.isMuted;
    audio.masterVolume = options.masterVolume;
    audio.recipeFile = options.contentDir / "sounds.json";
    // A fresh mixer drops the voices a previous scenario left playing.
    engine::stopAudio();
    engine::startAudio(audio);
    engine::loadAnimations(options.contentDir / "animations.json");

    engine::installServices(options.useDesktopServices ? engine::ServiceMode::Desktop
                            : options.hasWindow        ? engine::ServiceMode::WindowedReplay
                                                       : engine::ServiceMode::RecordingOnly);

    systems = std::make_unique<Systems>(world);
    systems->world = &world;
    // Input latches first; then an ad on screen takes the frame's input before the interface
    // routes it; the renderer comes later (the house ads draw on the overlay before it).
    world.addSystem(systems->input);
    world.addSystem(engine::serviceSystem());
    world.addSystem(systems->ui);
    world.addSystem(systems->audio);
    engine::setRunningWorld(&world);
}

EngineServices::~EngineServices() {
    if (engine::runningWorld() == systems->world) engine::setRunningWorld(nullptr);
    systems->world->removeSystem(systems->audio);
    systems->world->removeSystem(systems->ui);
    systems->world->removeSystem(engine::serviceSystem());
    systems->world->removeSystem(systems->input);
    systems.reset();
    engine::stopAudio();
}

} // namespace app
