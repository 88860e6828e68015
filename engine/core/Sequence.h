// Timed sequences: component routines, written as C++20 coroutines, that wait
// scaled seconds, one frame, or a condition (an asynchronous scene load), and resume.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class World;

enum class WaitKind { None, Seconds, Frame, Condition };

class Sequence {
  public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAtClock = 0;     // Seconds: the game clock it waits for
        long long minResumeFrame = 0; // never resumed in the frame it suspended
        std::function<bool()> condition;
        std::exception_ptr fault;
        World* world = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : coroutine(h) {}
    Sequence(Sequence&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (coroutine) coroutine.destroy();
            coroutine = std::exchange(other.coroutine, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (coroutine) coroutine.destroy();
    }

    // Hands the coroutine to the scheduler, which then owns it.
    Handle release() { return std::exchange(coroutine, {}); }

  private:
    Handle coroutine;
};

namespace detail {
// Reads the clock and frame counter of the world that runs the sequence.
void suspendFor(Sequence::promise_type& promise, WaitKind kind, double seconds);
} // namespace detail

// co_await waitSeconds(2): resumes in the first frame whose game clock has
// reached the start plus 2 scaled seconds (never in the frame it began waiting).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendFor(h.promise(), WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}

// co_await nextFrame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendFor(h.promise(), WaitKind::Frame, 0);
    }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
    return {};
}

// co_await waitUntil(f): checked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        h.promise().condition = std::move(condition);
        detail::suspendFor(h.promise(), WaitKind::Condition, 0);
    }
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

} // namespace engine
