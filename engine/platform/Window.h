// Window: the game's desktop window with its OpenGL 3.3 core or OpenGL ES 3.0 context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/Keys.h"

namespace engine {

struct WindowDef {
    std::string title = "robocity";
    int width = 1280; // in screen points; the drawable may have more pixels on high-DPI screens
    int height = 720;
    bool isEs = false; // an OpenGL ES 3.0 context, as on phones, instead of desktop GL 3.3 core
    bool isFullscreen = false;
    bool isVsync = true;
    int multisamples = 4; // 0 for none; falls back to none when the display cannot
    // As on a phone: the left mouse button is one finger, and of the keys and gamepad buttons only
    // the back key's (Escape, the phone's back key, gamepad B) come through.
    bool isTouchOnly = false;
    // A test hook: every return from the background takes the path of a lost GL context, as a
    // phone may take it away (a new context, and the generation counted up).
    bool losesContextInBackground = false;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

enum class FingerPhase : uint8_t { Down, Move, Up };

// True when a window can be opened here (an X11 or Wayland display). Without one the game says
// so in one line and exits with status 2.
bool isDisplayAvailable();

class Window {
  public:
    // nullptr, with one logged error naming the cause, when no window or context can be made.
    // The context is current on the calling thread on return. A build on GLES alone (phones, the
    // gles build) opens an OpenGL ES context whatever `def` asks.
    static std::unique_ptr<Window> open(const WindowDef& def);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Handles every pending event: closing, resizing, minimising, F11 for fullscreen, game
    // controllers coming and going; keys, mouse, touch and gamepads go to engine::input()
    // (Escape, a phone's back key and a gamepad's B are the back key there).
    void pollEvents();
    // Puts a key going down or up into the window's event queue, for the next pollEvents to read
    // as a player's key. False when the key has no keyboard code or the queue refuses it.
    bool queueKey(Key key, bool isDown);
    // Puts one finger's touch at drawable pixel (x, y) into the event queue, as a touch screen
    // reports it (positions relative to the window, so finger scaling is the player's). False
    // when the queue refuses it.
    bool queueFinger(FingerPhase phase, float x, float y);
    // Puts the system's going to the background (true) or coming back (false) into the queue,
    // the pair of events a phone sends each way.
    bool queueAppState(bool toBackground);
    // Sleeps until an event arrives or `milliseconds` pass (a minimised window has nothing to
    // draw).
    void waitEvents(int milliseconds);
    // Shows what was drawn at once (swaps the buffers), waiting until it is drawn.
    void swap();
    // Hands the frame drawn so far to the GPU (a flush) without waiting: a rasteriser with threads
    // of its own (Mesa's software one) draws it while the game goes on. presentFrame shows it.
    void finishFrame();
    // Shows the frame finishFrame handed on, if one waits: the next frame calls it before it draws.
    // A waiting frame is dropped when the app goes to the background, since the surface it was
    // drawn for may go with it.
    void presentFrame();
    // Counts the frames swapped to the screen (by swap or presentFrame).
    long long framesPresented() const { return presentedCount; }

    bool isCloseRequested() const { return closeRequested; }
    bool isMinimized() const { return minimized; }
    // Between the app's going to the background and its coming back: audio is paused, everything
    // held is let go, and the main loop runs no frames.
    bool isInBackground() const { return background; }
    // Counts the times the app went to the background or the window was minimised, so a frame
    // loop knows time went by unseen even when the window came back within the same events.
    int timesHidden() const { return hiddenCount; }
    // Counts the GL contexts made after one was lost in the background; whoever drew with the old
    // one makes its GL objects again when it changes.
    int contextGeneration() const { return generation; }
    // The drawable's size in pixels; 0 x 0 while minimised.
    WindowSize pixelSize() const;
    // The window's size in screen points.
    WindowSize pointSize() const;
    bool isEs() const { return es; }
    // The refresh rate of the display the window is on, in frames per second; 60 when it does not
    // say.
    int refreshRate() const;
    bool isFullscreen() const;
    void setFullscreen(bool fullscreen);

  private:
    struct Native;
    explicit Window(std::unique_ptr<Native> native, const WindowDef& def);
    std::unique_ptr<Native> native;
    void enterBackground();
    void leaveBackground();

    bool es = false;
    bool touchOnly = false;
    bool losesContextInBackground = false;
    bool isMouseFingerDown = false; // touch only: the left button holds the mouse's finger
    bool closeRequested = false;
    bool minimized = false;
    bool background = false;
    bool isFrameWaiting = false; // finished, not yet presented
    long long presentedCount = 0;
    int hiddenCount = 0;
    int generation = 0;
};

} // namespace engine
