// MainMenu_HS: the main menu: play, the exit dialog, the store's developer and product pages.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// Two states: the menu (play, feedback and exit shown, the exit dialog hidden, as the scene
// files start it) and the exit dialog. Every operation is a button's; the menu does nothing by
// itself, the back key included. Each click plays buttonSound on this object's audio source.
class MainMenu_HS : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef dialogexit;
    ObjectRef play;
    ObjectRef feedback;
    ObjectRef exitbt;
    engine::Asset<engine::AudioClip> buttonSound;

    // Bound by the scene files; no behaviour reads them.
    ObjectRef moreapps;
    ObjectRef miniadicon;
    ObjectRef playerobj1;
    ObjectRef playerobj2;
    engine::Ref<engine::Text> gamename;
    static bool ads;
    static bool mainmenufirst;
    static bool adsalternative;

    // Unfreezes the game and goes on to the showroom (the next build index).
    void Play();
    // The developer's page in the store.
    void MoreApps();
    // The game's own page in the store.
    void FeedBack();
    void Exit();
    void ButtonYes(); // quits the game
    // Back to the menu; hides the banner (skipped when the scene has no ad wrapper).
    void ButtonNo();

    static void describe(engine::TypeBuilder<MainMenu_HS>& b);

  private:
    bool Exitadd = false; // read by no behaviour
};
