// Tween: moves an interface element's anchored position to a target over a duration, eased.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/kits/Easing.h"
#include "engine/math/Vec3.h"

namespace engine {

class RectTransform;
template <typename T> class TypeBuilder;

struct TweenDef {
    float durationSeconds = 0.5f; // 0 or less (or NaN): lands at once
    Ease ease = Ease::InOut;
    // Run on unscaled time: the move goes on while the game is paused (time scale 0).
    bool ignoreTimeScale = false;
    std::function<void()> onComplete; // runs once, after the element has landed; may be empty
};

// Sits on the element's own object (tweenAnchoredPosition adds it) and drives
// that object's RectTransform; it switches itself off between moves, so an idle
// tween costs nothing per frame. A copy of the object carries its move along.
class Tween : public Component {
  public:
    bool isRunning() const { return running; }
    Vec3 target() const { return to; }
    // Stops where the element is now; onComplete does not run.
    void cancel();

    void onUpdate() override;
    static void describe(TypeBuilder<Tween>& b);

  private:
    friend Tween& tweenAnchoredPosition(RectTransform& element, Vec3 target, TweenDef def);
    void start(Vec3 from, Vec3 target, TweenDef def);
    void finish();

    Vec3 from;
    Vec3 to;
    float durationSeconds = 0;
    float elapsedSeconds = 0;
    Ease ease = Ease::InOut;
    bool ignoreTimeScale = false;
    bool running = false;
    std::function<void()> onComplete;
};

// Moves the element from where it is now to `target`, from the next frame on; a
// move already under way on the element is replaced (its onComplete never runs).
// The element's object must be active in the scene for the move to advance.
Tween& tweenAnchoredPosition(RectTransform& element, Vec3 target, TweenDef def = {});
// Stops the element's move, if any, where it is.
void cancelTween(RectTransform& element);

} // namespace engine
