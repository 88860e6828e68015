// A pointer (a finger or the left mouse button) going down, moving or coming up, in screen pixels.
#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

using PointerId = int64_t;
// Touches use the platform's finger ids, which are never negative.
constexpr PointerId kMousePointer = -1;
constexpr PointerId kScriptPointer = -2; // pointers fed by scenarios and tests

enum class PointerPhase : uint8_t { Down, Move, Up };

// Positions are pixels from the top-left corner of the screen, y downwards.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    PointerId id = kMousePointer;
    Vec2 position;
    Vec2 downPosition; // where this pointer went down (equals position for Down)
};

// A pointer that is held down.
struct HeldPointer {
    PointerId id = kMousePointer;
    Vec2 position;
    Vec2 downPosition;
};

} // namespace engine
