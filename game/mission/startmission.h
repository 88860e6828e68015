// startmission: the mission dialog's start button, and the back-key lock of the mission scene.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// Sits on an object that stays active when the mission dialog hides (with an
// audio source for the click): its "mission" sequence releases the back key a
// frame after the start.
class startmission : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef maincam; // the mission view the follow camera tracks once play runs
    ObjectRef missionDialoge;
    engine::Asset<engine::AudioClip> btnsound;
    engine::Ref<engine::Text> statementtxt;
    std::vector<ObjectRef> counter;

    // True while the back key must not open the pause dialog: from the start of
    // the run, and while any dialog is up. Kept across scene loads.
    static bool again;
    static bool isMissionStarted;

    void StartMission();

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<startmission>& b);

  private:
    engine::Sequence mission();
};
