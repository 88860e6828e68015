// AnimationPlayer: one model's playback of a graph: each layer's state, its transitions and
// blends, the clip events passed, and the resulting change of every part's pose.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Animator;
struct AnimGraph;
struct AnimState;

// How a part differs from its own pose in the scene: offset added to its position, turn applied
// after its rotation, factor on its scale.
struct AnimPartPose {
    Vec3 offset;
    Quat turn;
    Vec3 factor = Vec3::one();
};

class AnimationPlayer {
  public:
    // Every layer at its entry state, from its start. Sizes the buffers once: stepping the same
    // graph afterwards allocates nothing.
    void start(const AnimGraph& graph);
    bool isStarted(const AnimGraph& graph) const { return startedFor == &graph; }

    // Advances `seconds`: in each layer the first transition whose conditions hold on the
    // animator's parameters is taken (its triggers consumed), then the clips play on and the
    // pose is blended anew.
    void step(const AnimGraph& graph, Animator& parameters, float seconds);

    // Jumps a layer to a state by name, crossing over in `blendSeconds`; false when the layer
    // has no such state.
    bool play(const AnimGraph& graph, size_t layer, std::string_view stateName, float blendSeconds);

    // Per part of the graph, as of the last step.
    const std::vector<AnimPartPose>& pose() const { return parts; }
    // Whether any clip of the graph moves that part on that channel (position, rotation, scale).
    bool moves(size_t part, int channel) const { return channelUsed[part * 3 + channel]; }
    // Metres per second in the object's space that the playing clips ask for, by their weight.
    Vec3 motion() const { return rootMotion; }
    // The clip events passed in the last step, in the order they were passed.
    const std::vector<std::string_view>& events() const { return passed; }
    // The state a layer plays, -1 before start.
    int state(size_t layer) const { return layer < layers.size() ? layers[layer].state : -1; }

  private:
    struct LayerPlay {
        int state = -1;
        float phase = 0;       // cycles of the state's clips played; at 1 each clip has played once
        bool isEntered = true; // the state started this step: its events at time 0 are due
        int previous = -1;     // the state faded out, -1 when none
        float previousPhase = 0;
        float fade = 0, fadeSeconds = 0;
    };
    void enter(LayerPlay& play, int state, float blendSeconds);
    bool takeTransition(const AnimGraph& graph, size_t layer, Animator& parameters);
    void advance(const AnimGraph& graph, const AnimState& state, float& phase, bool isEntered,
                 float seconds, bool passesEvents);
    // The weights of the state's points for the animator's parameters, into `weights`.
    void blendWeights(const AnimState& state, const Animator& parameters);
    void accumulate(const AnimGraph& graph, const AnimState& state, float phase, float weight);
    void poseLayers(const AnimGraph& graph, const Animator& parameters);

    const AnimGraph* startedFor = nullptr;
    std::vector<LayerPlay> layers;
    std::vector<AnimPartPose> parts;
    std::vector<char> channelUsed; // part * 3 + channel
    // Per layer, part and channel: the weighted sum of the clips' values and their total weight.
    std::vector<std::array<float, 4>> sums;
    std::vector<float> cover;
    std::vector<std::array<float, 4>> blended; // across layers
    std::vector<float> weights;                // a state's points, reused
    std::vector<std::string_view> passed;
    Vec3 rootMotion;
};

} // namespace engine
