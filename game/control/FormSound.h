// FormSound: a form's running sound (engine, rotor, propeller, wind), stepped up with its speed.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioSource;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// On an object of its own with an AudioSource, beside the form it listens to. While `form`
// is active in the scene (and, with `onlyInFlight`, while it flies) the source loops one of
// `levels`, the clips from slow to fast: the speed of the form, as a share of `topSpeed`
// (metres a second), picks the clip. With `topPitch` other than 1 the loop's pitch follows the
// same share smoothly as well, from its own pitch at a standstill to `topPitch` at `topSpeed`,
// so an engine's note rises with its speed without steps. A form whose fall stops on the
// ground (after a flight, or a drop) plays `landing` once. A paused game (frame time 0)
// changes nothing.
class FormSound : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> form;
    std::vector<engine::Asset<engine::AudioClip>> levels;
    float topSpeed = 30;
    float topPitch = 1; // kMinPitch..kMaxPitch of the audio module
    bool onlyInFlight = false;
    engine::Asset<engine::AudioClip> landing; // may be unset
    float volume = 0.5f;

    void onUpdate() override;

    static void describe(engine::TypeBuilder<FormSound>& b);

  private:
    void playLevel(engine::AudioSource& audio, int wanted);

    engine::Vec3 lastPosition;
    bool wasHeard = false;   // the form was there (active) in the last frame measured
    float lastFallSpeed = 0; // metres a second downwards, in the last frame measured
    int level = -1;          // the entry of `levels` playing; -1: none
    float heardShare = 0;    // the speed's share of topSpeed, eased, that sets the pitch
};
