// The plain enumerations shared by the interface components and the draw commands.
#pragma once

#include <cstdint>

namespace engine {

// Scene files store these as their integer value, in this order.
enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How an image shows a fill amount below 1: the left part, the bottom part, or a
// clockwise sweep from twelve o'clock.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };

// A value from a scene file may be anything; an unknown one reads as the default.
constexpr TextAlignment sanitized(TextAlignment a) {
    return static_cast<uint8_t>(a) <= static_cast<uint8_t>(TextAlignment::LowerRight)
               ? a
               : TextAlignment::UpperLeft;
}
constexpr FillMethod sanitized(FillMethod m) {
    return static_cast<uint8_t>(m) <= static_cast<uint8_t>(FillMethod::Radial)
               ? m
               : FillMethod::Horizontal;
}

} // namespace engine
