// ComposedSprite: showing the child of the current sprite.
#include "engine/ui/ComposedSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace engine {

// Polls the Image beside it each frame and, when its sprite name changes, activates the children
// of that name and deactivates the others.
void ComposedSprite::onFirstRun() {
    show();
}

void ComposedSprite::onUpdate() {
    const Image* image = object().getComponent<Image>();
    // With no Image at first run isShown stays false, so one that appears later is applied even if
    // its sprite name is empty.
    if (image && (!isShown || image->sprite.name != shown)) show();
}

void ComposedSprite::show() {
    const Image* image = object().getComponent<Image>();
    if (!image) return;
    shown = image->sprite.name;
    isShown = true;
    for (SceneObject* child : object().children())
        child->setActive(child->name() == shown);
}

void ComposedSprite::describe(TypeBuilder<ComposedSprite>&) {}

} // namespace engine
