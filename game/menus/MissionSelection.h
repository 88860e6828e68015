// MissionSelection: what the two worlds' mission selection screens share; each twin gives its
// world's values.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/kits/Easing.h"

namespace engine {
class SceneObject;
class Slider;
template <typename T> class TypeBuilder;
} // namespace engine

// Where the twins differ.
struct MissionWorld {
    const char* countKey;       // the stored count of open missions
    int32_t fullFrom;           // a stored count this high or higher opens all ten
    const char* countLogLine;   // followed by the count as stored
    const char* selectedNumber; // the analytics number of a mission button
};

// Ten mission buttons on two pages of five that slide in (a button at anchored x 1572 is out of
// view to the right; (0, 0, 0) is its place), as many open as the stored count says (repaired
// when the screen first runs). An open mission's button writes its level index into
// GlobalScripts::CurrLevelIndex and loads "The City 1" behind a loading bar that fills at 0.2
// a second: the mission takes over once the bar is full and the load is ready. A press while
// that load is under way is ignored (no click, no event, the first choice kept). The waits of
// the slide-ins and the bar follow the time scale; the slides themselves ignore it.
class MissionSelection : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> levelsContent; // the ten buttons, in mission order
    int32_t levelOpen = 0;
    int32_t firsHalfLevel = 0;   // first button of the next slide-in
    int32_t secondhalflevel = 0; // last button of the next slide-in, inclusive
    float startdelay;            // seconds before a slide-in starts
    float Delay = 0.01f;         // seconds between two buttons of a slide-in
    ObjectRef leftbutton;
    ObjectRef Rightbutton;
    ObjectRef loading;                    // the loading panel
    engine::Ref<engine::Slider> myslider; // the loading bar; its range must end at 1
    engine::Asset<engine::AudioClip> buttonSound;

    void levels(int32_t n); // the mission of level index n
    void OnBtnBack();       // the world selection, by name
    void SecondAnimation();
    void FirstAnimation();
    void startAnimation(int32_t value1, int32_t value2);
    void OnLoading(); // "The City 1" at once, unfrozen

    void onFirstRun() override;

    engine::Sequence levelAnimation();
    engine::Sequence LoadScene();

  protected:
    MissionSelection(const MissionWorld& values, float startDelay);
    template <typename T> static void describeFields(engine::TypeBuilder<T>& b);

  private:
    void slideOut(int32_t index, engine::Ease ease);

    const MissionWorld& values;
    int32_t lenghtoflevels = 0;  // read by no behaviour
    bool mslider = false;        // read by no behaviour
    bool missionLoading = false; // a mission button started the load
};
