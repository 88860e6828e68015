// FormSound: the speed of the form, the clip it picks, and the thud at the end of a fall.
#include "game/control/FormSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/mission/RoboTransformControler.h"

namespace {

// Metres a second: a fall faster than this that stops (slower than the second) is a landing.
constexpr float kLandingFallSpeed = 4;
constexpr float kStoppedFallSpeed = 0.5f;
// The share of a step the speed must pass it by before the next clip takes over.
constexpr float kStepMargin = 0.15f;
// Per second: how fast the pitch closes on the speed's. The speed measured frame by frame
// wavers with the physics steps (three frames share two steps at 60 Hz); eased, the note
// glides instead of warbling.
constexpr float kPitchEase = 6;

} // namespace

void FormSound::onUpdate() {
    auto* audio = object().getComponent<engine::AudioSource>();
    const float seconds = time().deltaTime;
    if (!audio || !(seconds > 0)) return;
    const engine::SceneObject* heard = form.get();
    const bool isThere = heard && heard->isActiveInScene();
    const bool isPlaying = isThere && (!onlyInFlight || RoboTransformControler::flymode);
    if (!isThere) {
        wasHeard = false;
        heardShare = 0;
        playLevel(*audio, -1);
        return;
    }
    const engine::Vec3 position = heard->position();
    // The first frame of a form that has just come on (a change puts it somewhere new) has no
    // speed to tell.
    const engine::Vec3 moved = wasHeard ? position - lastPosition : engine::Vec3{};
    lastPosition = position;
    wasHeard = true;
    const float fallSpeed = -moved.y / seconds;
    if (landing.isSet() && lastFallSpeed > kLandingFallSpeed && fallSpeed < kStoppedFallSpeed)
        audio->playOnce(landing);
    lastFallSpeed = fallSpeed;

    if (!isPlaying || levels.empty()) {
        playLevel(*audio, -1);
        return;
    }
    float share = topSpeed > 0 ? engine::length(moved) / seconds / topSpeed : 0;
    if (!std::isfinite(share)) share = 0;
    const int count = static_cast<int>(levels.size());
    const float exact = share * static_cast<float>(count);
    // A speed that wavers at a step would restart the loop every frame: a clip keeps playing
    // until the speed is a little past its own step either way.
    const bool keeps = level >= 0 && exact > static_cast<float>(level) - kStepMargin &&
                       exact < static_cast<float>(level + 1) + kStepMargin;
    playLevel(*audio, keeps ? level : std::clamp(static_cast<int>(exact), 0, count - 1));
    audio->volume = volume * (0.6f + 0.4f * std::min(1.0f, share));
    heardShare += (std::min(1.0f, share) - heardShare) * (1 - std::exp(-kPitchEase * seconds));
    audio->pitch = 1 + (topPitch - 1) * heardShare;
}

void FormSound::playLevel(engine::AudioSource& audio, int wanted) {
    if (wanted == level) return;
    level = wanted;
    if (wanted < 0) {
        audio.stop();
        return;
    }
    audio.clip = levels[static_cast<size_t>(wanted)];
    audio.loop = true;
    audio.play();
}

void FormSound::describe(engine::TypeBuilder<FormSound>& b) {
    b.field("form", &FormSound::form)
        .field("levels", &FormSound::levels)
        .field("topSpeed", &FormSound::topSpeed)
        .field("topPitch", &FormSound::topPitch)
        .field("onlyInFlight", &FormSound::onlyInFlight)
        .field("landing", &FormSound::landing)
        .field("volume", &FormSound::volume)
        .privateField("level", &FormSound::level);
}
