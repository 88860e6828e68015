// DesktopOnly: an element shown on desktop and hidden on phones (the key legend).
#pragma once

#include "engine/core/Component.h"

namespace engine {

template <typename T> class TypeBuilder;

// When it first runs on Android, deactivates its own object; on desktop it does nothing.
class DesktopOnly : public Component {
  public:
    void onFirstRun() override;

    static void describe(TypeBuilder<DesktopOnly>& b);
};

} // namespace engine
