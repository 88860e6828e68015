// Animation assets: graphs of layered states, their transitions and clips of keyframed parts, as
// read from content/animations.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/NameTable.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// What a track moves on its part. Keys are changes from the part's own pose in the scene: an
// offset added to its position, a turn applied after its rotation, a factor on its scale.
enum class AnimChannel { Position, Rotation, Scale };
constexpr int kAnimChannelCount = 3;

struct AnimKey {
    float time = 0; // seconds into the clip
    Vec3 value;     // position and scale as they are; rotation as Euler degrees in the file
    Quat turn;      // rotation keys: the value as a rotation
};

struct AnimTrack {
    int part = 0; // index into AnimGraph::parts
    AnimChannel channel = AnimChannel::Position;
    std::vector<AnimKey> keys; // ascending times, at least one
};

struct AnimEvent {
    float time = 0; // seconds into the clip
    std::string name;
};

struct AnimClip {
    std::string name;
    float length = 1; // seconds, more than 0
    bool loop = true; // false: the clip holds its last pose once it has played
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events; // ascending times
    Vec3 motion;                   // metres per second, in the object's space, while it plays
};

// One clip, or clips blended by the length of a vector of float parameters ("horizontal" and
// "vertical" give how far the stick is pushed): each point's clip weighs most at its own place.
struct AnimBlendPoint {
    float at = 0;
    int clip = 0;
};
struct AnimState {
    std::string name;
    std::vector<NameId> blendBy;        // empty: the state plays its one clip
    std::vector<AnimBlendPoint> points; // ascending places; none: the state shows nothing
};

enum class AnimTest { Above, Below, Is, Set };
struct AnimCondition {
    NameId parameter = 0;
    AnimTest test = AnimTest::Set;
    float value = 0;   // Above, Below
    bool flag = false; // Is
};

// Taken when every condition holds; a trigger that a taken transition tests is consumed.
struct AnimTransition {
    int from = -1; // a state of the layer; -1: from any other state
    int to = 0;
    std::vector<AnimCondition> when;
    bool atEnd = false; // also waits for the state's clips to have played once
    float blendSeconds = 0;
};

// Layers are applied in order; a later layer covers the parts its playing clips move, by its
// states' weight, so a firing arm plays over walking legs.
struct AnimLayer {
    std::string name;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions; // tried in order, one taken per frame
    int entry = 0;
};

struct AnimParameter {
    NameId name = 0;
    AnimatorParamKind kind = AnimatorParamKind::Float;
};

struct AnimGraph {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<std::string> parts; // the scene objects, by name, that the clips move
    std::vector<AnimClip> clips;
    std::vector<AnimLayer> layers; // at least one
};

struct AnimParseResult {
    std::vector<AnimGraph> graphs;   // empty whenever errors is not
    std::vector<std::string> errors; // "FILE: PLACE: what is wrong"
};

// The whole text or nothing: one fault anywhere refuses every graph of the file.
AnimParseResult parseAnimations(std::string_view text, std::string_view fileName);

} // namespace engine
