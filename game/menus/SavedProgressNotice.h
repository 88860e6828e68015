// SavedProgressNotice: tells the player, once, that their saved progress had to be set aside.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// On the main menu. When the store started afresh because its file could not be read, the
// first time this runs it writes the store's notice (naming the file the old progress was kept
// as) into `label` and shows `panel`; the notice is taken from the store, so no later visit
// of the menu shows it again. `Close` (the panel's button, or the back key while the panel is
// up) hides it.
class SavedProgressNotice : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> panel; // hidden by the scene files
    engine::Ref<engine::Text> label;

    void Close();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<SavedProgressNotice>& b);
};
