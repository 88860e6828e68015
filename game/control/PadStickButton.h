// PadStickButton: a flick of the gamepad's right stick presses the button on its own object.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
} // namespace engine

// The robot's four moves sit in a cross, and so does the right stick's travel on the
// ground (in flight it drives the flight sticks, and the moves are hidden): each push of
// the stick past half way towards `direction` ("Up", "Down", "Left" or "Right") presses
// the button once, as a tap at its centre would. Any other direction does nothing.
class PadStickButton : public engine::Component {
  public:
    std::string direction;

    void onUpdate() override;

    static void describe(engine::TypeBuilder<PadStickButton>& b);

  private:
    bool wasPushed = false;
};
