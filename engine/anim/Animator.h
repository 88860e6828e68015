// Animator: an object's animation controller: float, bool and trigger parameters, and the
// playback of its graph, which poses the named parts below the object every frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/NameTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {

template <typename T> class TypeBuilder;

// The asset kinds an Animator names: a graph of content/animations.json; the rig is the
// skin's name, which RobotMaterial reads.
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
//
// With a graph, each frame the graph's layers take their transitions and play their clips, and
// every scene object below this one that bears a part's name (all of them: the skins' bodies
// share the names) and is shown gets its pose in the scene changed by the part's pose. A graph name
// the content lacks is logged once and poses nothing.
class Animator : public Component {
  public:
    Asset<AnimationGraph> graph; // the states and clips; may be unset: parameters only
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
    bool getBool(std::string_view name) const { return getBool(paramId(name)); }
    bool getBool(NameId id) const;

    // A trigger stays set until reset, or until whoever plays the animation it
    // stands for consumes it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const { return isTriggerSet(paramId(name)); }
    bool isTriggerSet(NameId id) const;
    // True, once, when the trigger was set; it is unset afterwards.
    bool consumeTrigger(std::string_view name) { return consumeTrigger(paramId(name)); }
    bool consumeTrigger(NameId id);

    // Switches to a state by name at once, from its start; with a graph, a state of its first
    // layer, the pose crossing over in a fifth of a second.
    void play(std::string_view stateName);
    const std::string& currentState() const { return state; }
    // Game-clock seconds at which the current state began.
    double stateStartTime() const { return stateStartedAt; }

    // The parameter as a scenario or the renderer sees it; none when never written.
    std::optional<AnimatorParam> param(std::string_view name) const;

    // Metres per second, in the object's space, that the playing clips move the object by.
    Vec3 motion() const { return player.motion(); }

    // Shown again, a model starts its graph over from the entry states.
    void onEnable() override;
    void onFirstRun() override;
    void onUpdate() override;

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

    struct Binding {
        size_t part; // index into the graph's parts
        Ref<SceneObject> object;
        Vec3 position, scale;
        Quat rotation;
    };
    // Plays `seconds` of the graph and poses the parts.
    void advance(float seconds);
    // The graph by name, its parts found below the object and their poses kept; false (logged
    // once) when the content has no such graph.
    bool bindGraph();
    void bindParts(SceneObject& node);
    void applyPose();

    std::vector<Param> params; // few per controller: a scan beats a map
    std::string state;
    double stateStartedAt = 0;
    const AnimGraph* boundGraph = nullptr;
    unsigned boundGeneration = 0; // of the loaded graphs, so a reload binds afresh
    std::vector<Binding> bindings;
    AnimationPlayer player;
};

} // namespace engine
