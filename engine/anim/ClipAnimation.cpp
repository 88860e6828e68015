// ClipAnimation: choosing and stopping the playing clip.
#include "engine/anim/ClipAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void ClipAnimation::play(std::string_view clipName) {
    if (std::find(clips.begin(), clips.end(), clipName) == clips.end()) {
        const std::string where =
            handle().handle.isNull() ? std::string("(no object)") : object().path();
        logError(cat("clip animation: ", where, " has no clip \"", clipName, "\""));
        return;
    }
    playingClip.assign(clipName);
    startedAt = handle().handle.isNull() ? 0.0 : time().clock;
}

void ClipAnimation::stopAll() {
    playingClip.clear();
}

void ClipAnimation::onFirstRun() {
    if (!defaultClip.empty()) play(defaultClip);
}

void ClipAnimation::playNamed(std::string clipName) {
    play(clipName);
}

void ClipAnimation::describe(TypeBuilder<ClipAnimation>& b) {
    b.field("clips", &ClipAnimation::clips)
        .field("defaultClip", &ClipAnimation::defaultClip)
        .field("loop", &ClipAnimation::loop)
        .privateField("playing", &ClipAnimation::playingClip)
        .op("play", &ClipAnimation::playNamed)
        .op("stopAll", &ClipAnimation::stopAll);
}

} // namespace engine
