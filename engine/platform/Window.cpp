// Window: SDL2 window, GL context, and the event pump.
#include "engine/platform/Window.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/render/GlHeader.h"

#include "engine/audio/DeviceMixer.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

// Opens an SDL window with a GL context and turns SDL's event queue into calls on the shared
// InputState. Window::open starts video, makes window and context, checks the version really
// given, and only then builds a Window around the Native that owns the SDL handles. pollEvents
// drains the queue, and its background and minimise events change the flags and counters the
// accessors report. The queue functions push made-up SDL events, which take the same path as a
// player's. A frame is shown by swap, or by finishFrame and a later presentFrame, with
// isFrameWaiting linking the two.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> controllers;

    // Goes from the dependent to what it depends on: controllers, context, window, then the
    // subsystems. The quit pairs with the initVideo call in open, so a Native may exist only after
    // that call succeeded with the same two flags.
    ~Native() {
        for (SDL_GameController* c : controllers)
            SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // SDL keeps a session-bus connection until SDL_Quit; nothing else holds SDL open now.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

namespace {

// The finger the mouse is in the touch-only profile; a platform's finger ids are small counts.
constexpr PointerId kMouseFinger = 1'000'000;

// Stays 0 and false when the version text cannot be read, which open then refuses as too old.
struct GlVersion {
    int version = 0; // major * 10 + minor
    bool isEs = false;
};

// From the current context's version text ("OpenGL ES 3.2 Mesa ..." or "4.5 (Core Profile) ..."),
// which both GL headers read alike.
GlVersion contextVersion() {
    // glGetString gives null when no context is current.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!text) return {};
    std::string_view rest = text;
    GlVersion out;
    constexpr std::string_view kEs = "OpenGL ES ";
    // "OpenGL ES 3.2 Mesa" is cut to "3.2 Mesa" and gives 32; "4.5 (Core Profile)" has no prefix
    // and gives 45.
    out.isEs = rest.starts_with(kEs);
    if (out.isEs) rest.remove_prefix(kEs.size());
    // Insists on digit, dot, digit before any arithmetic; the size test comes first so the three
    // reads stay in range.
    if (rest.size() < 3 || rest[0] < '0' || rest[0] > '9' || rest[1] != '.' || rest[2] < '0' ||
        rest[2] > '9')
        return {};
    out.version = (rest[0] - '0') * 10 + (rest[2] - '0');
    return out;
}

// The only keys that pollEvents lets through in the touch-only profile.
bool isBackKey(Key key) {
    return key == Key::Escape || key == Key::AndroidBack;
}

// SDL's stand-in drivers open "windows" nobody can see or draw into.
bool isStandInDriver(std::string_view name) {
    return name == "dummy" || name == "offscreen" || name == "evdev";
}

bool isRealVideoDriver() {
    // Null while video is not initialised, which counts as no real driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !isStandInDriver(driver);
}

void setContextAttributes(bool isEs, int multisamples) {
    // Clears what an earlier attempt set. SDL reads these attributes when it creates the window
    // and the context, so this function has to run before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        isEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // With major version 3 above, this asks for ES 3.0 or desktop 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The buffer count and the sample count go together: 4 samples set 1 and 4, none sets 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

Key toKey(SDL_Keycode k) {
    // SDL's codes for letters, digits and F1 to F12 each run without gaps, and Key has to list
    // them in the same order. SDLK_c is 2 past SDLK_a, so it becomes the key 2 past Key::A.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    // Both Enter keys become one, so keycodeOf can only give back the main one.
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_AC_BACK:
        return Key::AndroidBack;
    default:
        return Key::Unknown;
    }
}

// The other way: the keys a scenario can name (those of the key shortcuts), as the keyboard
// reports them.
SDL_Keycode keycodeOf(Key key) {
    // The range tests mirror those in toKey; a change to one has to be made in the other, or a
    // queued key comes back as a different one.
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return SDLK_a + (k - static_cast<int>(Key::A));
    if (key >= Key::Num0 && key <= Key::Num9) return SDLK_0 + (k - static_cast<int>(Key::Num0));
    if (key >= Key::F1 && key <= Key::F12) return SDLK_F1 + (k - static_cast<int>(Key::F1));
    switch (key) {
    case Key::Space:
        return SDLK_SPACE;
    case Key::Enter:
        return SDLK_RETURN;
    case Key::Tab:
        return SDLK_TAB;
    case Key::Left:
        return SDLK_LEFT;
    case Key::Right:
        return SDLK_RIGHT;
    case Key::Up:
        return SDLK_UP;
    case Key::Down:
        return SDLK_DOWN;
    // Escape, Backspace, the modifiers and the Android back key end here, so queueKey returns
    // false for them.
    default:
        return SDLK_UNKNOWN;
    }
}

// Returns false for a button the game has no name for and leaves `out` unset, so the caller may
// read it only after true.
bool toGamepadButton(Uint8 b, GamepadButton& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Select;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        out = GamepadButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        out = GamepadButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = GamepadButton::DPadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = GamepadButton::DPadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = GamepadButton::DPadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = GamepadButton::DPadRight;
        return true;
    default:
        return false;
    }
}

// As with the buttons, `out` is set only when the result is true.
bool toGamepadAxis(Uint8 a, GamepadAxis& out) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        out = GamepadAxis::LeftX;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        out = GamepadAxis::LeftY;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        out = GamepadAxis::RightX;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        out = GamepadAxis::RightY;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        out = GamepadAxis::LeftTrigger;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        out = GamepadAxis::RightTrigger;
        return true;
    default:
        return false;
    }
}

// Side buttons and others beyond these three give false, and pollEvents drops them.
bool toMouseButton(Uint8 b, MouseButton& out) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        out = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        out = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        out = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

// Without either variable there is no display to find, and asking SDL anyway lets the Wayland
// library print its own complaint before ours. A chosen video driver is left to SDL to judge.
bool isDisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as not set.
        if (value && *value) return true;
    }
    return false;
}

// An X server that is there can still turn a connection away for a moment, when many clients
// connect at once, and SDL then fails or settles for a stand-in driver. Asking again a little
// later rides that out; a stand-in chosen through SDL_VIDEODRIVER is taken at once.
bool initVideo(Uint32 subsystems) {
    // Six tries with five waits between them: 50, 100, 200, 400 and 800 ms, so a display that
    // never answers costs about 1.5 seconds of waiting.
    constexpr int kTries = 6;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool isStandInChosen = chosen && isStandInDriver(chosen);
    Uint32 waitMilliseconds = 50;
    for (int attempt = 1;; ++attempt) {
        const bool isUp = SDL_InitSubSystem(subsystems) == 0;
        if ((isUp && isRealVideoDriver()) || isStandInChosen || attempt == kTries) return isUp;
        if (isUp) SDL_QuitSubSystem(subsystems);
        SDL_Delay(waitMilliseconds);
        waitMilliseconds *= 2;
    }
}

} // namespace

bool isDisplayAvailable() {
    // Comes before any SDL call, so a machine without a display gets its answer without the waits
    // in initVideo.
    if (!isDisplayNamed()) return false;
    if (!initVideo(SDL_INIT_VIDEO)) return false;
    const bool available = isRealVideoDriver() && SDL_GetNumVideoDisplays() > 0;
    // Gives back what initVideo took; open starts video again for itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

// `def` is the copy open adjusted, so isEs() tells what context was made and not what was asked
// for.
Window::Window(std::unique_ptr<Native> n, const WindowDef& def)
    : native(std::move(n)), es(def.isEs), touchOnly(def.isTouchOnly),
      losesContextInBackground(def.losesContextInBackground) {}
// Defined here because the unique_ptr can delete a Native only where that type is complete.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowDef& asked) {
    // A copy, since the build may overrule isEs and the later checks and messages have to follow
    // the overruled value.
    WindowDef def = asked;
#if defined(__ANDROID__) || defined(ROBOCITY_GLES)
    def.isEs = true; // the GLES header has no desktop GL to draw with
#endif
    // Nothing came up, so there is no subsystem to quit and no Native is made yet.
    if (!initVideo(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) {
        logError(cat("window: no display: ", SDL_GetError()));
        return nullptr;
    }
    // From here each early return destroys the Native, which frees whatever was made so far and
    // quits the subsystems.
    auto native = std::make_unique<Native>();
    if (!isRealVideoDriver()) {
        logError("window: no display: SDL has only a stand-in video driver");
        return nullptr;
    }
    const char* apiName = def.isEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A phone keeps the game sideways whichever way it is held (the interface needs the width).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Multisampling smooths the flat-shaded edges, but some displays offer no such visual.
    for (int samples : {def.multisamples, 0}) {
        setContextAttributes(def.isEs, samples);
        native->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
        if (native->window) native->context = SDL_GL_CreateContext(native->window);
        // With 4 samples asked, the passes use 4 and then 0; with 0 asked, the first pass is also
        // the last. The final pass keeps its window even without a context, so the checks below
        // can tell which of the two failed.
        if (native->context || samples == 0) break;
        // A window keeps the pixel format it was made with, so trying without multisampling needs
        // a new one.
        if (native->window) SDL_DestroyWindow(native->window);
        native->window = nullptr;
    }
    if (!native->window) {
        logError(cat("window: cannot open a window: ", SDL_GetError()));
        return nullptr;
    }
    if (!native->context) {
        logError(cat("window: cannot create an ", apiName, " context: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(native->window, native->context);
    const GlVersion gl = contextVersion();
    const int version = gl.version;
    // A driver may give another version than the one asked for. Desktop 4.5 reads as 45 and passes
    // 33, 3.2 reads as 32 and fails, and unreadable text reads as 0 and fails.
    if (gl.isEs != def.isEs || version < (def.isEs ? 30 : 33)) {
        logError(cat("window: the display gave GL version ", version / 10, ".", version % 10,
                     " without ", apiName));
        return nullptr;
    }
    // Interval -1 is adaptive vsync, where a late frame is shown at once instead of waiting for
    // the next refresh. Not every driver has it, so a refusal falls back to plain vsync.
    if (def.isVsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!def.isVsync) SDL_GL_SetSwapInterval(0);
    logInfo(
        cat("window: ", apiName, " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Window>(new Window(std::move(native), def));
}

bool Window::queueKey(Key key, bool isDown) {
    // Zeroed, so the repeat field is 0 and pollEvents takes the key as a fresh press.
    SDL_Event event{};
    event.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = isDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.windowID = SDL_GetWindowID(native->window);
    event.key.keysym.sym = keycodeOf(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    // An unknown key is never pushed. SDL_PushEvent gives 1 when queued, 0 when an event filter
    // dropped it and a negative number on error.
    return event.key.keysym.sym != SDLK_UNKNOWN && SDL_PushEvent(&event) == 1;
}

bool Window::queueFinger(FingerPhase phase, float x, float y) {
    const WindowSize pixels = pixelSize();
    // A minimised window reports 0 x 0, and the divisions below need a real size.
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    SDL_Event event{};
    event.type = phase == FingerPhase::Down   ? SDL_FINGERDOWN
                 : phase == FingerPhase::Move ? SDL_FINGERMOTION
                                              : SDL_FINGERUP;
    event.tfinger.windowID = SDL_GetWindowID(native->window);
    event.tfinger.touchId = 1;
    // The same id for each phase makes Down, Move and Up one finger, so only one queued finger can
    // be down at a time.
    event.tfinger.fingerId = 1;
    // SDL gives finger positions as a share of the window: pixel 640 of 1280 becomes 0.5, and
    // fingerAt in pollEvents turns it back into 640.
    event.tfinger.x = x / static_cast<float>(pixels.width);
    event.tfinger.y = y / static_cast<float>(pixels.height);
    event.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    return SDL_PushEvent(&event) == 1;
}

bool Window::queueAppState(bool toBackground) {
    SDL_Event will{}, did{};
    will.type = toBackground ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_WILLENTERFOREGROUND;
    did.type = toBackground ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    // The first event of the pair does the work and the second finds the state already changed.
    // When only the second is refused the result is false, though the first is already in the
    // queue.
    return SDL_PushEvent(&will) == 1 && SDL_PushEvent(&did) == 1;
}

void Window::enterBackground() {
    // SDL sends two events each way; this guard keeps the second from pausing and counting again.
    if (background) return;
    background = true;
    ++hiddenCount;
    isFrameWaiting = false;
    isMouseFingerDown = false; // let go below, with everything else held
    suspendAudioDevice();
    input().enterBackground();
    logInfo("window: in the background; audio paused, no frames run");
}

void Window::leaveBackground() {
    // Also covers a foreground event that had no background before it.
    if (!background) return;
    background = false;
    // A phone may take the GL context away while the app is hidden: a new one is made, and the
    // generation tells the renderer to make its GL objects again.
    if (losesContextInBackground || SDL_GL_MakeCurrent(native->window, native->context) != 0) {
        logInfo(cat("window: the GL context was lost in the background (",
                    losesContextInBackground ? "the test hook" : SDL_GetError(),
                    "); a new one is made"));
        // The old context goes first, and the new one is made for the same window with the
        // attributes open set last.
        SDL_GL_DeleteContext(native->context);
        native->context = SDL_GL_CreateContext(native->window);
        if (!native->context) {
            logError(cat("window: cannot make a new GL context: ", SDL_GetError()));
            // Nothing can be drawn without a context, so the game is asked to close, and audio
            // stays paused because of the early return.
            closeRequested = true;
            return;
        }
        // Counted only once the new context exists, so whoever sees the change can make GL objects
        // at once.
        ++generation;
    }
    resumeAudioDevice();
    logInfo("window: back in the foreground");
}

void Window::pollEvents() {
    // Sizes are read once, before the loop, so all events of one call are scaled alike.
    InputState& in = input();
    // The interface works in drawable pixels; SDL reports the mouse in screen points.
    const WindowSize pixels = pixelSize(), points = pointSize();
    // 2560 pixels over 1280 points gives 2, so a mouse at point 100 lands on pixel 200. A
    // minimised window has no pixel size and keeps a scale of 1.
    const float sx = points.width > 0 && pixels.width > 0
                         ? static_cast<float>(pixels.width) / static_cast<float>(points.width)
                         : 1.0f;
    const float sy = points.height > 0 && pixels.height > 0
                         ? static_cast<float>(pixels.height) / static_cast<float>(points.height)
                         : 1.0f;
    auto mouseAt = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    };
    auto fingerAt = [&](float x, float y) {
        return Vec2{x * static_cast<float>(pixels.width), y * static_cast<float>(pixels.height)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Only a flag; the window stays open until its owner reads isCloseRequested and
            // destroys it.
            closeRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            leaveBackground();
            break;
        case SDL_WINDOWEVENT:
            // The test of the flag keeps a repeated minimise event from counting twice in
            // hiddenCount.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
                minimized = true;
                ++hiddenCount;
            }
            // Any of these three means the window can be seen again.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN) {
                minimized = false;
            }
            break;
        case SDL_KEYDOWN:
            // F11 is not a back key, so the touch-only profile has no fullscreen switch either.
            if (touchOnly && !isBackKey(toKey(e.key.keysym.sym))) break;
            // Repeats are skipped, or holding F11 would flip the mode over and over. The key still
            // goes on to the input state below.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!isFullscreen());
            if (!e.key.repeat) in.keyDown(toKey(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (touchOnly && !isBackKey(toKey(e.key.keysym.sym))) break;
            in.keyUp(toKey(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            if (!touchOnly) in.textInput(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen also reports each finger as a mouse; the finger events below carry it.
            MouseButton b;
            // The order matters: `b` has a value only once toMouseButton has returned true.
            if (e.button.which == SDL_TOUCH_MOUSEID || !toMouseButton(e.button.button, b)) break;
            const Vec2 at = mouseAt(e.button.x, e.button.y);
            if (touchOnly) {
                // Breaks when the finger is already in the state the event asks for. After the
                // background let the finger go, the late button release finds false equal to false
                // and is ignored, so no second pointerUp is sent.
                if (b != MouseButton::Left || isMouseFingerDown == (e.type == SDL_MOUSEBUTTONDOWN))
                    break;
                isMouseFingerDown = e.type == SDL_MOUSEBUTTONDOWN;
                if (isMouseFingerDown)
                    in.pointerDown(kMouseFinger, at);
                else
                    in.pointerUp(kMouseFinger, at);
            } else if (e.type == SDL_MOUSEBUTTONDOWN) {
                in.mouseButtonDown(b, at);
            } else {
                in.mouseButtonUp(b, at);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // In the touch-only profile the mouse moves a pointer only while its button is held,
            // since a finger cannot hover.
            if (!touchOnly)
                in.mouseMove(mouseAt(e.motion.x, e.motion.y));
            else if (isMouseFingerDown)
                in.pointerMove(kMouseFinger, mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL's own finger ids are passed on unchanged, which is why kMouseFinger has to stay
            // clear of them.
            in.pointerDown(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            in.pointerMove(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            in.pointerUp(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            // The conversion runs first, because the test for B reads what it wrote.
            if (!toGamepadButton(e.cbutton.button, b) || (touchOnly && b != GamepadButton::B))
                break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                in.gamepadButtonDown(b);
            else
                in.gamepadButtonUp(b);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis a;
            // Brings SDL's range to about -1 to 1: 32767 gives 1, and -32768 falls a hair below
            // -1. Triggers run from 0 to 1.
            if (!touchOnly && toGamepadAxis(e.caxis.axis, a))
                in.gamepadAxisMoved(a, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal event it is an instance id. A
            // controller that fails to open is not listed.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                native->controllers.push_back(c);
            in.setGamepadConnected(!native->controllers.empty());
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(native->controllers, [&](SDL_GameController* c) {
                // Matches by instance id, which stays with the device while it is plugged in.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which)
                    return false;
                // Closed as it leaves the list, so the Native destructor does not close it again.
                SDL_GameControllerClose(c);
                return true;
            });
            // Taken from the list, so pulling one of two controllers still leaves a gamepad
            // connected.
            in.setGamepadConnected(!native->controllers.empty());
            break;
        default:
            break;
        }
    }
}

void Window::waitEvents(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so pollEvents below still reads it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    pollEvents();
}

void Window::swap() {
    SDL_GL_SwapWindow(native->window);
    // Cleared here too, so a direct swap after finishFrame does not let presentFrame show the same
    // frame again.
    isFrameWaiting = false;
    ++presentedCount;
}

void Window::finishFrame() {
    glFlush();
    // Drawing more before presentFrame would change the waiting frame, as both use the same back
    // buffer.
    isFrameWaiting = true;
}

void Window::presentFrame() {
    // Does nothing before the first finished frame, after a swap, or when the background dropped
    // the frame.
    if (isFrameWaiting) swap();
}

WindowSize Window::pixelSize() const {
    // Callers use the zero size as the sign that there is nothing to draw into; queueFinger
    // refuses on it.
    if (minimized) return {};
    WindowSize s;
    SDL_GL_GetDrawableSize(native->window, &s.width, &s.height);
    return s;
}

int Window::refreshRate() const {
    constexpr int kUsualRate = 60;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(native->window);
    // The tests run in this order so that `mode` is read only after SDL filled it. SDL gives a
    // rate of 0 when the display does not tell.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUsualRate;
    return mode.refresh_rate;
}

WindowSize Window::pointSize() const {
    // Unlike pixelSize, this does not turn to zero while minimised.
    WindowSize s;
    SDL_GetWindowSize(native->window, &s.width, &s.height);
    return s;
}

bool Window::isFullscreen() const {
    // Asks SDL each time instead of keeping a flag, so a failed switch cannot leave a wrong answer
    // behind.
    return (SDL_GetWindowFlags(native->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool fullscreen) {
    // A refusal is only logged, and the window stays in the mode it had.
    if (SDL_SetWindowFullscreen(native->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        logError(cat("window: cannot switch fullscreen: ", SDL_GetError()));
    }
}

} // namespace engine
