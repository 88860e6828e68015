// DesktopOnly: hiding the own object on phones.
#include "engine/ui/DesktopOnly.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void DesktopOnly::onFirstRun() {
    if (currentPlatform() == PlatformKind::Android) object().setActive(false);
}

void DesktopOnly::describe(TypeBuilder<DesktopOnly>&) {}

} // namespace engine
