// AnimationPlayer: transitions, synchronised blends, clip events and the blended pose.
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationAsset.h"
#include "engine/anim/Animator.h"

namespace engine {
namespace {

constexpr int kChannels = kAnimChannelCount;

// A once-played clip holds its last pose; a looping one starts over.
float clipSeconds(const AnimClip& clip, float phase) {
    // The phase counts cycles, not seconds. For a 2 s clip, phase 2.25 gives 2 s when it plays
    // once and 0.5 s when it loops.
    if (!clip.loop) return std::min(phase, 1.0f) * clip.length;
    return (phase - std::floor(phase)) * clip.length;
}

std::array<float, 4> sample(const AnimTrack& track, float seconds) {
    const std::vector<AnimKey>& keys = track.keys;
    size_t next = 0;
    // Stops at the first key later than `seconds`. Before the first key or after the last, a and b
    // are the same key, so span is 0 and that key's value holds. The track needs at least one key,
    // or size() - 1 below would wrap around.
    while (next < keys.size() && keys[next].time <= seconds)
        ++next;
    const AnimKey& a = keys[next == 0 ? 0 : next - 1];
    const AnimKey& b = keys[std::min(next, keys.size() - 1)];
    const float span = b.time - a.time;
    const float t = span > 0 ? std::clamp((seconds - a.time) / span, 0.0f, 1.0f) : 0.0f;
    if (track.channel == AnimChannel::Rotation) {
        // A plain blend along the shorter way: the pose normalises each part's sum once, so
        // normalising every sample as well would only cost (a fifth of a robot's frame).
        const Quat& p = a.turn;
        // A quaternion and its negative are the same rotation, so turning b's sign keeps its
        // meaning while avoiding the long way round.
        const float side = dot(p, b.turn) < 0 ? -1.0f : 1.0f;
        const Quat q{b.turn.x * side, b.turn.y * side, b.turn.z * side, b.turn.w * side};
        return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                p.w + (q.w - p.w) * t};
    }
    const Vec3 v = a.value + (b.value - a.value) * t;
    return {v.x, v.y, v.z, 0};
}

bool holds(const AnimCondition& c, const Animator& parameters) {
    switch (c.test) {
    case AnimTest::Above:
        return parameters.getFloat(c.parameter) > c.value;
    case AnimTest::Below:
        return parameters.getFloat(c.parameter) < c.value;
    case AnimTest::Is:
        return parameters.getBool(c.parameter) == c.flag;
    case AnimTest::Set:
        // Only looks at the trigger. takeTransition consumes it once all conditions hold, so a
        // transition failing on another condition leaves it set.
        return parameters.isTriggerSet(c.parameter);
    }
    return false;
}

// Every point's clip has played to its end at least once.
bool hasPlayedOnce(float phase) {
    return phase >= 1.0f;
}

} // namespace

void AnimationPlayer::start(const AnimGraph& graph) {
    // Only the address is kept and isStarted compares nothing else, so the graph must outlive its
    // playback, and one changed in place needs a new start.
    startedFor = &graph;
    layers.assign(graph.layers.size(), LayerPlay{});
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i].state = graph.layers[i].entry;
    // One slot per part and channel, in the order of AnimChannel: the rotation of part 2 is slot 2
    // * 3 + 1 = 7.
    const size_t slots = graph.parts.size() * kChannels;
    parts.assign(graph.parts.size(), AnimPartPose{});
    channelUsed.assign(slots, 0);
    for (const AnimClip& clip : graph.clips) {
        for (const AnimTrack& track : clip.tracks)
            channelUsed[track.part * kChannels + static_cast<int>(track.channel)] = 1;
    }
    sums.assign(slots, {});
    cover.assign(slots, 0);
    blended.assign(slots, {});
    size_t mostPoints = 0;
    for (const AnimLayer& layer : graph.layers) {
        for (const AnimState& s : layer.states)
            mostPoints = std::max(mostPoints, s.points.size());
    }
    // Sized for the state with the most points, since blendWeights fills this one buffer for
    // whichever state is being handled.
    weights.assign(mostPoints, 0);
    passed.clear();
    passed.reserve(16);
    rootMotion = {};
}

void AnimationPlayer::enter(LayerPlay& play, int state, float blendSeconds) {
    // Must run before state and phase are overwritten. Without a blend time nothing fades out and
    // the change is a cut. Entering during a running fade drops the state that was still fading.
    play.previous = blendSeconds > 0 ? play.state : -1;
    play.previousPhase = play.phase;
    play.state = state;
    play.phase = 0;
    play.isEntered = true;
    play.fade = 0;
    play.fadeSeconds = blendSeconds;
}

bool AnimationPlayer::play(const AnimGraph& graph, size_t layer, std::string_view stateName,
                           float blendSeconds) {
    if (!isStarted(graph)) start(graph);
    if (layer >= layers.size()) return false;
    const std::vector<AnimState>& states = graph.layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        // Unlike a transition, this may name the state already playing: it restarts and fades over
        // from its own old phase. The pose changes only at the next step.
        enter(layers[layer], static_cast<int>(i), blendSeconds);
        return true;
    }
    return false;
}

bool AnimationPlayer::takeTransition(const AnimGraph& graph, size_t layer, Animator& parameters) {
    LayerPlay& play = layers[layer];
    for (const AnimTransition& t : graph.layers[layer].transitions) {
        // A transition into the current state is skipped. Otherwise one from any state would
        // restart its target on every step while its conditions hold.
        if (t.to == play.state || (t.from >= 0 && t.from != play.state)) continue;
        if (t.atEnd && !hasPlayedOnce(play.phase)) continue;
        // An empty condition list counts as holding, so such a transition is taken at once, or as
        // soon as atEnd allows.
        if (!std::all_of(t.when.begin(), t.when.end(),
                         [&](const AnimCondition& c) { return holds(c, parameters); }))
            continue;
        for (const AnimCondition& c : t.when) {
            if (c.test == AnimTest::Set) parameters.consumeTrigger(c.parameter);
        }
        enter(play, t.to, t.blendSeconds);
        return true;
    }
    return false;
}

// Leaves weights that sum to 1, or all 0 for a state without points. advance and accumulate read
// them, so call this for the same state just before either.
void AnimationPlayer::blendWeights(const AnimState& state, const Animator& parameters) {
    const std::vector<AnimBlendPoint>& points = state.points;
    std::fill(weights.begin(), weights.end(), 0.0f);
    if (points.empty()) return;
    float at = 0;
    for (NameId p : state.blendBy) {
        const float v = parameters.getFloat(p);
        // Squares drop the sign, so only the length counts: 0.6 and -0.8 give 1. Without
        // parameters the length is 0.
        at += v * v;
    }
    at = std::sqrt(at);
    if (at <= points.front().at) {
        weights[0] = 1;
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // With points at 0, 1 and 3, a length of 1.5 lies a quarter of the way from 1 to 3:
        // weights 0.75 and 0.25. The length is never below points[i].at here, so the divisor is
        // above 0.
        if (at < points[i + 1].at) {
            const float t = (at - points[i].at) / (points[i + 1].at - points[i].at);
            weights[i] = 1 - t;
            weights[i + 1] = t;
            return;
        }
    }
    weights[points.size() - 1] = 1;
}

void AnimationPlayer::advance(const AnimGraph& graph, const AnimState& state, float& phase,
                              bool isEntered, float seconds, bool passesEvents) {
    // The cycle is the weighted mean of the clip lengths, and all clips share one phase, so their
    // steps stay aligned. Clips of 1 s and 0.6 s at half weight each give 0.8 s, and 0.04 s moves
    // the phase by 0.05.
    float cycleSeconds = 0;
    for (size_t i = 0; i < state.points.size(); ++i)
        cycleSeconds += weights[i] * graph.clips[state.points[i].clip].length;
    // Also leaves for a state without points, so points.front() below has an element.
    if (cycleSeconds <= 0 || seconds <= 0) return;
    const float before = phase;
    phase += seconds / cycleSeconds;
    for (size_t i = 0; passesEvents && i < state.points.size(); ++i) {
        if (weights[i] <= 0) continue;
        const AnimClip& clip = graph.clips[state.points[i].clip];
        for (const AnimEvent& e : clip.events) {
            const float at = e.time / clip.length;
            // The number of times the phase passed the event (or its repeats, for a loop).
            const float from = isEntered && at == 0 ? -1e-6f : before;
            // For a loop going from 0.9 to 1.3, an event at 0.25 gives floor(1.05) = 1 against
            // floor(0.65) = 0, so it is passed. Several repeats in one step still report it once.
            const bool isPassed = clip.loop ? std::floor(phase - at) > std::floor(from - at)
                                            : from < at && at <= phase;
            if (isPassed) passed.push_back(e.name);
        }
    }
    // A long-playing loop keeps its phase small, so float steps stay fine; an integer shift
    // changes neither the pose nor which events are due.
    if (phase >= 2 && graph.clips[state.points.front().clip].loop) phase -= std::floor(phase) - 1;
}

void AnimationPlayer::accumulate(const AnimGraph& graph, const AnimState& state, float phase,
                                 float weight) {
    for (size_t i = 0; i < state.points.size(); ++i) {
        const float w = weights[i] * weight;
        if (w <= 0) continue;
        const AnimClip& clip = graph.clips[state.points[i].clip];
        const float seconds = clipSeconds(clip, phase);
        // Motion adds up over all layers, whereas in the pose a later layer covers an earlier one.
        rootMotion += clip.motion * w;
        for (const AnimTrack& track : clip.tracks) {
            const size_t slot = track.part * kChannels + static_cast<int>(track.channel);
            std::array<float, 4> v = sample(track, seconds);
            // Rotations add up on the same side of the sphere as the rest pose.
            if (track.channel == AnimChannel::Rotation && v[3] < 0) {
                // Without the flip, w values of 0.9 and -0.9 at equal weight would cancel out.
                for (float& c : v)
                    c = -c;
            }
            for (int c = 0; c < 4; ++c)
                sums[slot][c] += v[c] * w;
            // Counted per slot: a clip that lacks this track adds no cover, and poseLayers lets
            // what lies below show through by that share.
            cover[slot] += w;
        }
    }
}

void AnimationPlayer::poseLayers(const AnimGraph& graph, const Animator& parameters) {
    rootMotion = {};
    const size_t slots = blended.size();
    // Starts from no change at all: offset 0, identity turn, factor 1. Slots that no playing clip
    // moves keep this.
    for (size_t s = 0; s < slots; ++s) {
        const int channel = static_cast<int>(s % kChannels);
        if (channel == static_cast<int>(AnimChannel::Position))
            blended[s] = {0, 0, 0, 0};
        else if (channel == static_cast<int>(AnimChannel::Rotation))
            blended[s] = {0, 0, 0, 1};
        else
            blended[s] = {1, 1, 1, 0};
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        const LayerPlay& play = layers[l];
        const AnimLayer& layer = graph.layers[l];
        std::fill(sums.begin(), sums.end(), std::array<float, 4>{});
        std::fill(cover.begin(), cover.end(), 0.0f);
        // 0.1 s into a fade of 0.4 s, the new state weighs 0.25 and the old one 0.75.
        const float inWeight = play.previous >= 0 && play.fadeSeconds > 0
                                   ? std::min(1.0f, play.fade / play.fadeSeconds)
                                   : 1.0f;
        if (play.previous >= 0 && inWeight < 1) {
            blendWeights(layer.states[play.previous], parameters);
            accumulate(graph, layer.states[play.previous], play.previousPhase, 1 - inWeight);
        }
        blendWeights(layer.states[play.state], parameters);
        accumulate(graph, layer.states[play.state], play.phase, inWeight);
        for (size_t s = 0; s < slots; ++s) {
            if (cover[s] <= 0) continue;
            // With a cover of 0.25, a scale of 1 below and 2 in the clip gives 1 * 0.75 + 2 * 0.25
            // = 1.25. The limit at 0 keeps a cover above 1 from subtracting the layers below.
            const float keep = std::max(0.0f, 1 - cover[s]);
            for (int c = 0; c < 4; ++c)
                blended[s][c] = blended[s][c] * keep + sums[s][c];
        }
    }
    for (size_t p = 0; p < parts.size(); ++p) {
        const std::array<float, 4>& pos = blended[p * kChannels];
        const std::array<float, 4>& rot = blended[p * kChannels + 1];
        const std::array<float, 4>& scl = blended[p * kChannels + 2];
        parts[p].offset = {pos[0], pos[1], pos[2]};
        // Weighted sums of rotations are generally not of unit length, and sample leaves its
        // blends unnormalised too.
        parts[p].turn = normalized(Quat{rot[0], rot[1], rot[2], rot[3]});
        parts[p].factor = {scl[0], scl[1], scl[2]};
    }
}

void AnimationPlayer::step(const AnimGraph& graph, Animator& parameters, float seconds) {
    if (!isStarted(graph)) start(graph);
    passed.clear();
    for (size_t l = 0; l < layers.size(); ++l) {
        // Decided before time moves on, so atEnd sees the phase of the last step and a newly
        // entered state already plays for `seconds`.
        takeTransition(graph, l, parameters);
        LayerPlay& play = layers[l];
        const AnimLayer& layer = graph.layers[l];
        if (play.previous >= 0) {
            blendWeights(layer.states[play.previous], parameters);
            // The state fading out keeps moving but raises no events.
            advance(graph, layer.states[play.previous], play.previousPhase, false, seconds, false);
            play.fade += seconds;
            // Dropped before poseLayers runs, so the step that completes the fade shows only the
            // new state.
            if (play.fade >= play.fadeSeconds) play.previous = -1;
        }
        blendWeights(layer.states[play.state], parameters);
        advance(graph, layer.states[play.state], play.phase, play.isEntered, seconds, true);
        // A step of 0 s returns early from advance, so the events at time 0 stay due for the next
        // one.
        if (seconds > 0) play.isEntered = false;
    }
    poseLayers(graph, parameters);
}

} // namespace engine
