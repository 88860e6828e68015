// Tween: advancing a move each frame and landing it exactly on its target.
#include "engine/kits/Tween.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Moves an element by interpolating between two stored positions. tweenAnchoredPosition finds or
// adds the Tween on the element's object and calls start, which overwrites the previous move and
// enables the component. onUpdate then advances the clock until finish lands the element, switches
// the component off and runs the callback; cancel ends a move without running it.
void Tween::start(Vec3 start, Vec3 target, TweenDef def) {
    from = start;
    to = target;
    // A NaN duration would fail both the zero test below and the end test in onUpdate, so the move
    // would never finish; as 0 it lands at once.
    durationSeconds = std::isfinite(def.durationSeconds) ? def.durationSeconds : 0;
    elapsedSeconds = 0;
    ease = def.ease;
    ignoreTimeScale = def.ignoreTimeScale;
    onComplete = std::move(def.onComplete);
    running = true;
    if (durationSeconds <= 0)
        finish();
    else
        setEnabled(true);
}

void Tween::cancel() {
    running = false;
    onComplete = nullptr;
    setEnabled(false);
}

void Tween::onUpdate() {
    // Covers the component being enabled while no move is under way.
    if (!running) {
        setEnabled(false);
        return;
    }
    auto* element = object().getComponent<RectTransform>();
    if (!element) {
        cancel();
        return;
    }
    elapsedSeconds += ignoreTimeScale ? time().unscaledDeltaTime : time().deltaTime;
    // Tested before easing, so the ratio below stays under 1 and the last step writes the target
    // itself. With a duration of 0.5, going from 0.48 to 0.51 finishes instead of easing past the
    // end.
    if (elapsedSeconds >= durationSeconds) {
        finish();
        return;
    }
    element->anchoredPosition =
        lerpUnclamped(from, to, applyEase(ease, elapsedSeconds / durationSeconds));
}

void Tween::finish() {
    if (auto* element = object().getComponent<RectTransform>()) element->anchoredPosition = to;
    // Both switches go off before the callback runs; done afterwards, they would stop a move the
    // callback had just started.
    running = false;
    setEnabled(false);
    // Moved out first: the callback may start the next move on this element.
    std::function<void()> done = std::move(onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onComplete = nullptr;
    if (done) world().guard(this, "tween complete", done);
}

void Tween::describe(TypeBuilder<Tween>& b) {
    b.privateField("from", &Tween::from)
        .privateField("to", &Tween::to)
        .privateField("durationSeconds", &Tween::durationSeconds)
        .privateField("elapsedSeconds", &Tween::elapsedSeconds)
        .privateField("ease", &Tween::ease)
        .privateField("ignoreTimeScale", &Tween::ignoreTimeScale)
        .privateField("running", &Tween::running)
        .op("cancel", &Tween::cancel);
}

Tween& tweenAnchoredPosition(RectTransform& element, Vec3 target, TweenDef def) {
    // Registered here too, so that fault reports name it even in a program that
    // never registered the kits.
    registry().add<Tween>("Tween", &Tween::describe);
    SceneObject& owner = element.object();
    // Reusing the component keeps two moves from writing the same position in one frame.
    Tween* tween = owner.getComponent<Tween>();
    if (!tween) tween = &owner.addComponent<Tween>();
    tween->start(element.anchoredPosition, target, std::move(def));
    return *tween;
}

void cancelTween(RectTransform& element) {
    if (Tween* tween = element.object().getComponent<Tween>()) tween->cancel();
}

} // namespace engine
