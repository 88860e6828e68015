// The windowed main loop: events, one world frame at the real frame time, and its drawing.
#pragma once

#include <functional>

namespace engine {

class World;
class Window;

struct LoopDef {
    // Seconds each frame advances; 0 uses the real time since the previous frame.
    float fixedFrameSeconds = 0;
    // Called before each frame; returning false ends the loop (the scenario runner drives it).
    std::function<bool(World&)> beforeEachFrame;
    // The real time in seconds, on a clock that never goes back; none reads SDL's performance
    // counter. Tests give their own to stand for time passing.
    std::function<double()> clockSeconds;
};

// Runs frames until the window is closed, the game asks to quit, or beforeEachFrame says stop.
// The world's systems draw and present (the renderer does both). Frames start on a grid at the
// display's refresh rate: where vsync blocks the swap the grid waits for nothing, and where the
// display does not pace swaps (no vsync, a virtual display) a frame that is done early waits for
// its slot, so the game holds a steady rate instead of racing; a frame that runs late starts a
// new grid rather than a burst of catch-up frames. While the window is minimised or the app is in
// the background no frame runs, and the first frame back is as long as the last one before: the
// game clock does not jump by the time away, even when the window went away and came back
// between two frames. Returns the number of frames run.
long long runWindowed(World& world, Window& window, const LoopDef& def = {});

} // namespace engine
