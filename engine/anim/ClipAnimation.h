// ClipAnimation: a list of named clips on an object and the one playing, for models that
// play whole clips rather than run a controller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <typename T> class TypeBuilder;

class ClipAnimation : public Component {
  public:
    std::vector<std::string> clips; // the clips this object has, by name
    std::string defaultClip;        // played when the component first runs; empty: none
    bool loop = true;               // whether the renderer repeats the playing clip

    // Starts a clip of `clips` from its beginning. A name not in the list is a
    // logged error and leaves what plays as it was.
    void play(std::string_view clipName);
    void stopAll();
    bool isPlaying() const { return !playingClip.empty(); }
    bool isPlaying(std::string_view clipName) const {
        return !playingClip.empty() && playingClip == clipName;
    }
    // Empty when nothing plays.
    const std::string& playing() const { return playingClip; }
    // Game-clock seconds at which the playing clip began.
    double startTime() const { return startedAt; }

    void onFirstRun() override;

    static void describe(TypeBuilder<ClipAnimation>& b);

  private:
    void playNamed(std::string clipName); // the "play" operation

    std::string playingClip;
    double startedAt = 0;
};

} // namespace engine
