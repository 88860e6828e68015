// TimeController: the mission's countdown on the main camera, and the pause button.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// Counts the level's time limit down in scaled time while enabled and not
// paused, shows it as minutes and seconds, and raises the time's up dialog once.
class TimeController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    engine::Ref<engine::Text> timeTM;
    float timeToCompleteLevel = 0; // seconds left; set at start-up
    ObjectRef buttonPaused;
    ObjectRef GameControls;
    ObjectRef zoomSprite; // may be unbound
    engine::Ref<engine::Text> levelnum;
    ObjectRef zoomScroll;

    static bool isTimeOver;   // this mission's time has run out
    static bool isGamePaused; // the countdown stops while true
    static bool isAttackMode;

    TimeController();

    // The pause button.
    void Pasue();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<TimeController>& b);

  private:
    // Seconds for a level index: 6 minutes for 0-4, 4 for every other.
    int32_t timeLimit(int32_t levelIndex) const;

    std::vector<int32_t> timeToCompleteLevels; // level indices 0-12
    bool checkIt = false;
};
