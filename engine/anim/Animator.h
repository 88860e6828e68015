// Animator: an object's animation-controller state (float, bool and trigger parameters, the
// playing state) that the renderer reads to pose the procedural models.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NameTable.h"
#include "engine/core/Template.h"

namespace engine {

template <typename T> class TypeBuilder;

// The asset kinds an Animator names; the renderer knows what each name stands for.
struct AnimationGraph {
    static constexpr const char* assetKind = "AnimationGraph";
};
struct AnimationRig {
    static constexpr const char* assetKind = "AnimationRig";
};

enum class AnimatorParamKind { Float, Bool, Trigger };

// A parameter as a check reads it.
struct AnimatorParam {
    AnimatorParamKind kind = AnimatorParamKind::Float;
    float floatValue = 0;
    bool boolValue = false; // a trigger: whether it is set
};

// Parameters come into being on their first write and keep that kind: a write of
// another kind to the same name is a logged error and changes nothing. Reading a
// parameter that was never written gives 0 or false.
class Animator : public Component {
  public:
    Asset<AnimationGraph> graph; // the states and what they show; may be unset
    Asset<AnimationRig> rig;     // the body the graph moves; may be unset
    float speed = 1;             // playback rate, 1 is as authored
    std::string entryState;      // played when the component first runs; empty: none

    // Interned once, so a per-frame caller does not hash the name each time.
    static NameId paramId(std::string_view name) { return internName(name); }

    void setFloat(std::string_view name, float value) { setFloat(paramId(name), value); }
    void setFloat(NameId id, float value);
    // Moves the parameter toward `target` as a critically damped spring over about
    // `dampSeconds`, one step of `deltaSeconds` (the frame time) per call; it never
    // passes the target. A damping time of 0 sets the target at once.
    void setFloat(std::string_view name, float target, float dampSeconds, float deltaSeconds) {
        setFloat(paramId(name), target, dampSeconds, deltaSeconds);
    }
    void setFloat(NameId id, float target, float dampSeconds, float deltaSeconds);
    float getFloat(std::string_view name) const { return getFloat(paramId(name)); }
    float getFloat(NameId id) const;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // A trigger stays set until reset, or until whoever plays the animation it
    // stands for consumes it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True, once, when the trigger was set; it is unset afterwards.
    bool consumeTrigger(std::string_view name);

    // Switches to a state by name at once, from its start.
    void play(std::string_view stateName);
    const std::string& currentState() const { return state; }
    // Game-clock seconds at which the current state began.
    double stateStartTime() const { return stateStartedAt; }

    // The parameter as a scenario or the renderer sees it; none when never written.
    std::optional<AnimatorParam> param(std::string_view name) const;

    void onFirstRun() override;

    static void describe(TypeBuilder<Animator>& b);

  private:
    struct Param {
        NameId id;
        AnimatorParamKind kind;
        float value = 0;
        float velocity = 0; // the damped spring's state between calls
        bool flag = false;  // a bool's value, a trigger's being set
    };
    // A bare Animator (made outside a world) has no object and no clock.
    bool isAttached() const;
    std::string where() const; // the object's path, for log lines
    Param* find(NameId id);
    const Param* find(NameId id) const;
    // The parameter, created with `kind` when new; null (and a logged error) when
    // it exists with another kind.
    Param* writable(NameId id, AnimatorParamKind kind);
    void playNamed(std::string stateName); // the "play" operation
    void setTriggerNamed(std::string name);
    void resetTriggerNamed(std::string name);

    std::vector<Param> params; // few per controller: a scan beats a map
    std::string state;
    double stateStartedAt = 0;
};

} // namespace engine
