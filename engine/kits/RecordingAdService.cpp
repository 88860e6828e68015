// The headless advertising service's rewarded videos.
#include "engine/kits/RecordingAdService.h"

namespace engine {

void RecordingAdService::presentRewardedVideo(int, RewardedCallback done) {
    deliver(std::move(done), nextOutcome);
}

} // namespace engine
