// ComposedSprite: a sprite drawn by child elements, one child per sprite name.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

template <typename T> class TypeBuilder;

// No sprite files exist. Beside an Image, this shows the child whose name is the Image's
// sprite and hides its other children, so code that sets a sprite (a weapon's icon) shows a
// picture built from plain boxes and labels. A sprite no child is named after hides them all.
class ComposedSprite : public Component {
  public:
    void onFirstRun() override;
    void onUpdate() override;

    static void describe(TypeBuilder<ComposedSprite>& b);

  private:
    void show();

    std::string shown;
    bool isShown = false;
};

} // namespace engine
