// SavedProgressNotice: tells the player, once, what the store has to tell them about their
// progress.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// On the main menu. When the store has something to tell the player (their saved progress was
// set aside because its file could not be read, naming the file it was kept as; or progress
// cannot be saved), the first time this runs it writes that notice into `label` and shows
// `panel`; the notice is taken from the store, so no later visit of the menu shows it again.
// `Close` (the panel's button, or the back key while the panel is up) hides it.
class SavedProgressNotice : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> panel; // hidden by the scene files
    engine::Ref<engine::Text> label;

    void Close();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<SavedProgressNotice>& b);
};
