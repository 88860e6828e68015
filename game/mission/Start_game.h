// Start_game: the mission scene's intro, which ends in the frame it begins.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// Starts the first intro shot and ends the intro at once, so no frame is drawn
// from the intro point: what shows is the mission view, the timer running and
// the controls up. A skip button may call stopstartanim too.
class Start_game : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef dialogmission; // switched on and off again: its enable and disable hooks run
    ObjectRef animationstopbt;
    ObjectRef cam;     // the first intro point
    ObjectRef maincam; // the mission view
    engine::Ref<engine::Text> statementtxt;
    ObjectRef cam1;
    ObjectRef cam2;
    ObjectRef cam3;
    ObjectRef cam4;
    engine::Asset<engine::AudioClip> metalsound;
    engine::Ref<engine::AudioSource> audio;

    void stopstartanim();

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<Start_game>& b);

  private:
    engine::Sequence displayfirstcam();
};
