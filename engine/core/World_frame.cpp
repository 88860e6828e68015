// The world's frame: time, hook lists, delayed calls, timed sequences and fault reports.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

// A call or a wait is due in the first frame whose game clock has reached its
// due time. The clock sums float frame times in a double, so "reached" allows
// a microsecond: a call 6 s after a frame runs exactly 360 frames of 1/60 s later.
constexpr double kDueTolerance = 1e-6;

} // namespace

namespace detail {
// Stores what runDueSequences() checks before it resumes the sequence. The frame minimum applies
// to each kind of wait: a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
// The clock value counts only for WaitKind::Seconds.
void suspendFor(Sequence::promise_type& promise, WaitKind kind, double seconds) {
    promise.waitKind = kind;
    const Time& t = promise.world->time();
    promise.resumeAtClock = t.clock + seconds;
    promise.minResumeFrame = t.frameCount + 1;
}
} // namespace detail

// Negative scales become 0, which stops the game clock, and with it delayed calls and timed waits,
// while the unscaled clock goes on. step() reads the scale once at its start, so a change made
// during a frame shows in the next one.
void World::setTimeScale(float scale) {
    clocks.timeScale = std::max(0.0f, scale);
}

// Advances the clocks first, so that everything in the frame sees the same time, then runs
// first-run hooks, physics steps, updates, due work, late updates and overlays, and destroys last.
void World::step(float realSeconds) {
    ++clocks.frameCount;
    clocks.realTime += std::max(0.0f, realSeconds);
    // Real time above takes the whole frame, but the game gets at most kMaxFrameSeconds of it,
    // which bounds the physics steps a long stall can cause. The limit applies before scaling, so
    // a scale above 1 can still give a larger deltaTime.
    clocks.unscaledDeltaTime = std::clamp(realSeconds, 0.0f, Time::kMaxFrameSeconds);
    clocks.deltaTime = clocks.unscaledDeltaTime * clocks.timeScale;
    clocks.clock += clocks.deltaTime;
    clocks.unscaledClock += clocks.unscaledDeltaTime;

    runFirstRuns();
    for (System* s : systemList)
        s->beforeFrame(*this);

    physicsAccumulator += clocks.deltaTime;
    const float frameDelta = clocks.deltaTime;
    // Time short of a whole step carries over to later frames. If a step were 0.02 s, a frame of
    // 0.05 s would run two and keep 0.01 s. The tolerance lets a step run slightly early, so the
    // remainder can dip just below zero.
    while (physicsAccumulator + kDueTolerance >= Time::kPhysicsStepSeconds) {
        physicsAccumulator -= Time::kPhysicsStepSeconds;
        clocks.inPhysicsStep = true;
        // Hooks that read deltaTime during a physics step see the step's length; the frame's own
        // value is put back before first-run and update hooks run.
        clocks.deltaTime = Time::kPhysicsStepSeconds;
        runHookList(PhysicsList, "onPhysicsStep");
        for (System* s : systemList)
            s->physicsStep(*this, Time::kPhysicsStepSeconds);
        clocks.inPhysicsStep = false;
        clocks.deltaTime = frameDelta;
        // A component enabled during this step gets its first run now, and so can join the next
        // physics step and this frame's update.
        runFirstRuns();
    }

    runHookList(UpdateList, "onUpdate");
    // Objects that come due here are only queued, so they still take part in the rest of the frame
    // until flushDestruction() below.
    runDelayedDestroys();
    runDueCalls();
    runDueSequences();
    runHookList(LateList, "onLateUpdate");

    for (System* s : systemList)
        s->beforeOverlay(*this);
    runHookList(OverlayList, "onOverlay");
    for (System* s : systemList)
        s->afterOverlay(*this);

    flushDestruction();
    for (System* s : systemList)
        s->endFrame(*this);
    // Left until no hook list is being walked: the walks go by index, and moving entries under
    // them would skip or repeat components.
    compactLists();
}

void World::runFirstRuns() {
    // Index-based: a first-run hook may enable more components.
    for (size_t i = 0; i < firstRunQueue.size(); ++i) {
        Component* c = firstRunQueue[i];
        if (!c) continue;
        // Cleared before the checks, so the flag does not stay set on a component that is skipped.
        c->awaitingFirstRun = false;
        if (!c->isRunning || c->firstRunDone) continue;
        // Set before the call, so that a hook that disables and re-enables its own component
        // cannot bring about a second first run.
        c->firstRunDone = true;
        guard(c, "onFirstRun", [c] { c->onFirstRun(); });
        // The hook may have switched its component off, in which case it must not join the lists.
        if (!c->isRunning) continue;
        const HookSet& hooks = c->info->hooks;
        // A component joins only the lists its type has hooks for, so the others cost it nothing
        // in a frame.
        if (hooks.update) addToList(*c, UpdateList);
        if (hooks.lateUpdate) addToList(*c, LateList);
        if (hooks.physicsStep) addToList(*c, PhysicsList);
        if (hooks.overlay) addToList(*c, OverlayList);
    }
    firstRunQueue.clear();
}

// Turns the list number into the matching hook at compile time, so runHooks() has no choice to
// make for each component.
void World::runHookList(HookList list, const char* hookName) {
    switch (list) {
    case UpdateList:
        runHooks<&Component::onUpdate>(list, hookName);
        break;
    case LateList:
        runHooks<&Component::onLateUpdate>(list, hookName);
        break;
    case PhysicsList:
        runHooks<&Component::onPhysicsStep>(list, hookName);
        break;
    case OverlayList:
        runHooks<&Component::onOverlay>(list, hookName);
        break;
    case HookListCount:
        break;
    }
}

template <void (Component::*Hook)()> void World::runHooks(HookList list, const char* hookName) {
    std::vector<Component*>& entries = hookLists[list];
    const size_t count = entries.size(); // components added now start next frame
    for (size_t i = 0; i < count; ++i) {
        // Read afresh by index on each pass, because a hook may add components and make the vector
        // reallocate. Null entries are components that have left the list.
        Component* c = entries[i];
        if (!c) continue;
        guard(c, hookName, [c] { (c->*Hook)(); });
    }
}

void World::runDelayedDestroys() {
    // destroy() without a delay only queues the object, so the due ones go in one pass, with no
    // list of them built (an allocation every frame one came due).
    std::erase_if(delayedDestroys, [&](const DelayedDestroy& d) {
        if (d.due > clocks.clock + kDueTolerance) return false;
        // An object destroyed in the meantime no longer resolves, and its entry is simply dropped.
        if (SceneObject* o = objectTable().resolve(d.target.handle)) destroy(*o);
        return true;
    });
}

void World::scheduleCall(Component& component, std::string_view operation, float delaySeconds) {
    // Looked up now, so a wrong name is logged where the call is scheduled and not when it comes
    // due. runDueCalls() passes no arguments, so an operation that takes some is refused too.
    const OperationInfo* op = component.info->findOperation(operation, 0);
    if (!op || !op->params.empty()) {
        logError(cat("delayed call \"", operation, "\": ", component.info->name,
                     op ? " takes arguments there" : " has no such operation", " (object \"",
                     component.owner->path(), "\")"));
        return;
    }
    // The due time is on the scaled game clock, so slowing the game delays the call as well. The
    // order number keeps calls with equal due times in the order they were scheduled.
    calls.push({clocks.clock + delaySeconds, nextCallOrder++, component.self, op});
}

void World::runDueCalls() {
    // Calls scheduled by the calls run here wait for the next frame.
    const uint64_t newestAtStart = nextCallOrder;
    while (!calls.empty()) {
        const PendingCall& top = calls.top();
        // The top is the earliest call, so the loop can stop at the first one not due. If
        // nextCallOrder is 8 at the start, a call scheduled from here gets 8 or more and is left;
        // otherwise one that reschedules itself without delay would loop forever.
        if (top.due > clocks.clock + kDueTolerance || top.order >= newestAtStart) break;
        // Copied because pop() ends the entry that `top` refers to, and the operation may push new
        // calls.
        const PendingCall call = top;
        calls.pop();
        // Calls to a destroyed component are dropped, but one that is merely disabled still
        // receives its call.
        if (Component* c = componentTable().resolve(call.target.handle)) {
            const OperationInfo* op = call.operation;
            guard(c, op->name.c_str(), [c, op] { op->invoke(*c, {}); });
        }
    }
}

void World::invokeOperation(Component& component, const OperationInfo& op,
                            std::span<const Value> arguments) {
    // Checked before the call, so op.invoke() only sees arguments that fit; the message names the
    // kinds given to help find the caller.
    if (!argumentsFit(op, arguments)) {
        std::string given;
        for (const Value& v : arguments)
            given += cat(given.empty() ? "" : ", ", valueKindName(v));
        logError(cat("operation ", component.info->name, ".", op.name, " of object \"",
                     component.owner->path(), "\" cannot take ",
                     given.empty() ? std::string("no arguments") : cat("arguments (", given, ")")));
        return;
    }
    guard(&component, op.name.c_str(), [&] { op.invoke(component, arguments); });
}

// Takes over the coroutine, so each path from here must either store it or destroy it. Only the
// pointer `name` is kept, so its text must outlive the sequence.
void World::startSequence(Component& component, Sequence sequence, const char* name) {
    Sequence::Handle coroutine = sequence.release();
    if (!coroutine) return;
    if (!component.owner->isActiveInHierarchy) {
        logError(cat("timed sequence \"", name, "\" not started: object \"",
                     component.owner->path(), "\" is inactive"));
        coroutine.destroy();
        return;
    }
    // Must be set before the first resume: suspendFor() reads the clock through it at the first
    // wait.
    coroutine.promise().world = this;
    sequences.push_back({coroutine, component.self, name});
    // Runs the sequence up to its first wait, or to its end, before startSequence() returns.
    resumeSequence(sequences.size() - 1);
}

// Only marks them. A sequence may be stopping itself from inside its own frame, so the frames are
// destroyed later by the sweep in runDueSequences().
void World::stopSequences(Component& component) {
    for (RunningSequence& s : sequences) {
        if (s.owner == component.self) s.stopped = true;
    }
}

size_t World::runningSequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences.begin(), sequences.end(),
                                             [](const RunningSequence& s) { return !s.stopped; }));
}

void World::resumeSequence(size_t index) {
    // The vector may grow while the sequence runs: copy what we need first.
    const Sequence::Handle coroutine = sequences[index].coroutine;
    const ComponentHandle owner = sequences[index].owner;
    const char* name = sequences[index].name;
    coroutine.resume();
    Sequence::promise_type& promise = coroutine.promise();
    // A fault in the body is kept in the promise; rethrowing it inside guard() logs it like a
    // fault in any hook.
    if (promise.fault) {
        const std::exception_ptr fault = std::exchange(promise.fault, nullptr);
        // Resolved after the resume because the sequence may have destroyed its owner; the report
        // then goes out without an object.
        Component* c = componentTable().resolve(owner.handle);
        guard(c, name, [&] { std::rethrow_exception(fault); });
    }
    // Goes by index, since a reference taken before the resume could dangle. The index holds
    // because entries are removed only after the loop in runDueSequences().
    if (coroutine.done()) sequences[index].stopped = true;
}

bool World::conditionHolds(size_t index) {
    // The condition is the sequence's own code: a fault in it is logged under the
    // sequence's name and ends that sequence, as a fault in its body does.
    const std::function<bool()>& condition = sequences[index].coroutine.promise().condition;
    if (!condition) return true;
    bool holds = false;
    // guard() swallows the exception, so this flag, cleared only when the condition returns
    // normally, is what tells a fault from a plain false.
    bool isFaulted = true;
    Component* owner = componentTable().resolve(sequences[index].owner.handle);
    guard(owner, sequences[index].name, [&] {
        holds = condition();
        isFaulted = false;
    });
    if (isFaulted) sequences[index].stopped = true;
    return holds;
}

void World::runDueSequences() {
    // Sequences started during the loop have already run to their first wait, so they are left for
    // the next frame.
    const size_t count = sequences.size();
    for (size_t i = 0; i < count; ++i) {
        // Not used after conditionHolds() or resumeSequence(), either of which may grow the
        // vector. The promise lives in the coroutine's frame and does not move.
        RunningSequence& s = sequences[i];
        if (s.stopped) continue;
        if (!componentTable().contains(s.owner.handle)) {
            s.stopped = true;
            continue;
        }
        Sequence::promise_type& p = s.coroutine.promise();
        if (clocks.frameCount < p.minResumeFrame) continue;
        // Stays true for waits that are neither timed nor conditional: for them, reaching the
        // minimum frame is enough.
        bool due = true;
        if (p.waitKind == WaitKind::Seconds)
            due = clocks.clock + kDueTolerance >= p.resumeAtClock;
        else if (p.waitKind == WaitKind::Condition)
            due = conditionHolds(i);
        if (due) resumeSequence(i);
    }
    // Stopped and finished sequences are freed together here, once no index into the vector is in
    // use.
    std::erase_if(sequences, [](RunningSequence& s) {
        if (!s.stopped) return false;
        s.coroutine.destroy();
        return true;
    });
}

// Accepts a null component, as when a sequence's owner is gone; the message then names only the
// hook and the error.
void World::reportFault(Component* component, const char* hook, const std::exception& e) {
    std::string where;
    if (component) {
        where = cat("object \"", component->owner->path(), "\", component ", component->info->name);
    }
    if (const auto* missing = dynamic_cast<const MissingReference*>(&e)) {
        std::string field = "a local reference";
        if (component) {
            // The exception carries the address of the failing reference, and the field that holds
            // this address gives its name. Base types are searched too, since a component's fields
            // may be declared there. Without a match it is reported as a local reference.
            for (const TypeInfo* t = component->info; t; t = t->base) {
                for (const FieldInfo& f : t->fields) {
                    if (f.holds && f.holds(component, missing->refAddress)) field = f.name;
                }
            }
        }
        logError(
            cat("missing reference: ", where, ", field ", field, ", hook ", hook, ": ", e.what()));
        return;
    }
    logError(cat("error in hook ", hook, ": ", where, ": ", e.what()));
}

// Covers anything thrown that is not a std::exception, which has no message to log.
void World::reportUnknownFault(Component* component, const char* hook) {
    logError(cat("error in hook ", hook, ": object \"", component ? component->owner->path() : "?",
                 "\""));
}

} // namespace engine
