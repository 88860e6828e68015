// Reading animation graphs from JSON, with the place of every fault.
#include "engine/anim/AnimationAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A graph is states, clips, tracks, keys and a vector: far below this.
constexpr int kMaxAnimJsonDepth = 12;
// Longer than the longest change; a typo of 3000 seconds would be a frozen robot.
constexpr float kMaxClipSeconds = 60;
// Upper end of a transition's "blend", in seconds. The lower end is 0, which is accepted, unlike a
// clip's length.
constexpr float kMaxBlendSeconds = 10;
// Limit on each component of a clip's "motion", in either direction: (100, 0, -100) passes, (0, 0,
// 100.5) is a fault.
constexpr float kMaxMotion = 100;
// Counted per channel of one part in one clip, so a part's position, rotation and scale may each
// have this many keys.
constexpr size_t kMaxKeys = 1024;

// Reads one file's graphs; every fault is written with its JSON path and the reading goes on,
// so one run names every fault of the file.
class Reader {
  public:
    // Keeps a view of the file name and a reference to the caller's list, copying neither, so both
    // must outlive the reader.
    Reader(std::string_view file, std::vector<std::string>& errors)
        : fileName(file), errors(errors) {}

    // Adds one line such as "animations.json: graphs.Robot.layers: expected a list of at least one
    // layer". It neither throws nor stops anything; the caller decides what to leave out, and
    // parseAnimations looks at the list once at the end.
    void fail(const std::string& place, std::string_view what) {
        errors.push_back(cat(fileName, ": ", place, ": ", what));
    }

    // Writes the fault itself when it returns false, so callers just return or skip the entry
    // without adding a second message.
    bool isObject(const Json& j, const std::string& place) {
        if (j.is_object()) return true;
        fail(place, cat("expected an object, found ", j.type_name()));
        return false;
    }

    // Catches misspelt optional fields, which the lookups by name would otherwise pass over in
    // silence: "lop" for "loop" is named here. The known fields of the same object are still read
    // afterwards.
    void knownKeys(const Json& o, const std::string& place,
                   std::initializer_list<std::string_view> keys) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                fail(cat(place, ".", it.key()), "unknown field");
        }
    }

    // Both bounds are inclusive, so a caller that must exclude one tests it afterwards, as clip()
    // does for a length of 0. An empty result means the fault is already written.
    std::optional<float> number(const Json& j, const std::string& place, float min, float max) {
        if (!j.is_number()) {
            fail(place, cat("expected a number, found ", j.type_name()));
            return std::nullopt;
        }
        // Compared as a double before narrowing, so a number too large for a float is reported
        // with the value the file gave instead of turning into infinity in the cast.
        const double v = j.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            fail(place, cat(v, " is out of range ", min, "..", max));
            return std::nullopt;
        }
        return static_cast<float>(v);
    }

    std::optional<Vec3> vector(const Json& j, const std::string& place, float limit) {
        if (!j.is_array() || j.size() != 3) {
            fail(place, "expected three numbers");
            return std::nullopt;
        }
        // All three components are read before any is tested, so a vector with two bad numbers
        // yields two faults in one run.
        const auto x = number(j[0], cat(place, "[0]"), -limit, limit);
        const auto y = number(j[1], cat(place, "[1]"), -limit, limit);
        const auto z = number(j[2], cat(place, "[2]"), -limit, limit);
        if (!x || !y || !z) return std::nullopt;
        return Vec3{*x, *y, *z};
    }

    // An empty string is refused like a value of another type, so the name lookups below never
    // search for an empty name.
    std::optional<std::string> text(const Json& j, const std::string& place) {
        if (!j.is_string() || j.get<std::string>().empty()) {
            fail(place, "expected a name");
            return std::nullopt;
        }
        return j.get<std::string>();
    }

    // The order matters: layers refer to clips and parameters by name and are resolved at once
    // against what g already holds, so both must be read first. In the file itself the fields may
    // come in any order. Parameters and clips may be missing, but at least one layer is required.
    void graph(const std::string& name, const Json& j, const std::string& place, AnimGraph& g) {
        g.name = name;
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"parameters", "clips", "layers"});
        parameters(j, place, g);
        if (auto clips = j.find("clips"); clips != j.end() && isObject(*clips, place + ".clips")) {
            for (auto it = clips->begin(); it != clips->end(); ++it)
                clip(it.key(), it.value(), cat(place, ".clips.", it.key()), g);
        }
        auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array() || layers->empty()) {
            fail(place + ".layers", "expected a list of at least one layer");
            return;
        }
        for (size_t i = 0; i < layers->size(); ++i)
            layer((*layers)[i], cat(place, ".layers[", i, "]"), g);
    }

  private:
    // Leaving out "parameters" is no fault, but then a state cannot blend by a parameter and a
    // transition can only use "atEnd".
    void parameters(const Json& j, const std::string& place, AnimGraph& g) {
        auto params = j.find("parameters");
        if (params == j.end() || !isObject(*params, place + ".parameters")) return;
        for (auto it = params->begin(); it != params->end(); ++it) {
            const std::string at = cat(place, ".parameters.", it.key());
            const std::string kind = it->is_string() ? it->get<std::string>() : "";
            AnimParameter p{internName(it.key()), AnimatorParamKind::Float};
            if (kind == "float") {
                p.kind = AnimatorParamKind::Float;
            } else if (kind == "bool") {
                p.kind = AnimatorParamKind::Bool;
            } else if (kind == "trigger") {
                p.kind = AnimatorParamKind::Trigger;
            } else {
                fail(at, "expected \"float\", \"bool\" or \"trigger\"");
                // The parameter is left out of the graph, so a condition or blend that names it
                // adds a "no parameter" fault of its own. The first fault in the list is the one
                // to mend.
                continue;
            }
            g.parameters.push_back(p);
        }
    }

    // Returns the part's place in g.parts, adding it on first use. The list is shared by all clips
    // of the graph and only grows at its end, so indices already stored in tracks stay right: if
    // "Body" gets 0 and "Head" 1 in the first clip, "Body" in the second is 0 again.
    int partIndex(AnimGraph& g, const std::string& part) {
        auto it = std::find(g.parts.begin(), g.parts.end(), part);
        if (it != g.parts.end()) return static_cast<int>(it - g.parts.begin());
        g.parts.push_back(part);
        return static_cast<int>(g.parts.size() - 1);
    }

    // Reads the length before tracks and events because their times are checked against it.
    // Without a usable length the clip is dropped whole, and a state that plays it then reports
    // "no clip" as well.
    void clip(const std::string& name, const Json& j, const std::string& place, AnimGraph& g) {
        AnimClip c;
        c.name = name;
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"length", "loop", "tracks", "events", "motion"});
        auto length = j.find("length");
        if (length == j.end()) {
            fail(place + ".length", "missing");
            return;
        }
        const auto seconds = number(*length, place + ".length", 0, kMaxClipSeconds);
        if (!seconds) return;
        // number() lets 0 through, and a tiny positive value such as 1e-50 becomes 0 when narrowed
        // to float, so the test is made on the float that will be stored.
        if (*seconds <= 0) {
            fail(place + ".length", "must be more than 0");
            return;
        }
        c.length = *seconds;
        if (auto loop = j.find("loop"); loop != j.end()) {
            if (loop->is_boolean())
                c.loop = loop->get<bool>();
            else
                fail(place + ".loop", "expected true or false");
        }
        if (auto motion = j.find("motion"); motion != j.end()) {
            if (auto v = vector(*motion, place + ".motion", kMaxMotion)) c.motion = *v;
        }
        if (auto tracks = j.find("tracks");
            tracks != j.end() && isObject(*tracks, place + ".tracks")) {
            for (auto it = tracks->begin(); it != tracks->end(); ++it)
                partTracks(it.key(), it.value(), cat(place, ".tracks.", it.key()), c, g);
        }
        if (auto events = j.find("events"); events != j.end()) clipEvents(*events, place, c);
        g.clips.push_back(std::move(c));
    }

    // Adds up to three tracks for one part, one for each channel present. A channel that is absent
    // gets no track at all, and a part with no channels is not entered in g.parts.
    void partTracks(const std::string& part, const Json& j, const std::string& place, AnimClip& c,
                    AnimGraph& g) {
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"position", "rotation", "scale"});
        const std::pair<const char*, AnimChannel> channels[] = {{"position", AnimChannel::Position},
                                                                {"rotation", AnimChannel::Rotation},
                                                                {"scale", AnimChannel::Scale}};
        for (const auto& [key, channel] : channels) {
            auto keys = j.find(key);
            if (keys == j.end()) continue;
            AnimTrack t{partIndex(g, part), channel, {}};
            const std::string at = cat(place, ".", key);
            if (!keys->is_array() || keys->empty() || keys->size() > kMaxKeys) {
                fail(at, cat("expected a list of 1 to ", kMaxKeys, " keys [time, x, y, z]"));
                continue;
            }
            for (size_t i = 0; i < keys->size(); ++i) {
                if (auto k = key4((*keys)[i], cat(at, "[", i, "]"), c.length)) {
                    // Strictly ascending, so two keys of a track never share a time. The
                    // comparison is with the last key accepted: of the times 0, 0.8, 0.5, 0.6,
                    // both 0.5 and 0.6 are reported because each is below 0.8.
                    if (!t.keys.empty() && k->time <= t.keys.back().time) {
                        fail(cat(at, "[", i, "]"), "times must ascend");
                        continue;
                    }
                    // Rotation keys are written as three angles. The quaternion is worked out once
                    // here, at load, and the angles stay in value beside it; keys of the other
                    // channels keep the identity from key4().
                    if (channel == AnimChannel::Rotation) k->turn = Quat::fromEuler(k->value);
                    t.keys.push_back(*k);
                }
            }
            c.tracks.push_back(std::move(t));
        }
    }

    // Reads one [time, x, y, z] list; a clip of 2 seconds takes times from 0 to 2. The turn is
    // left at identity because the channel is not known here.
    std::optional<AnimKey> key4(const Json& j, const std::string& place, float length) {
        if (!j.is_array() || j.size() != 4) {
            fail(place, "expected [time, x, y, z]");
            return std::nullopt;
        }
        const auto time = number(j[0], place + "[0]", 0, length);
        const auto x = number(j[1], place + "[1]", -1e4f, 1e4f);
        const auto y = number(j[2], place + "[2]", -1e4f, 1e4f);
        const auto z = number(j[3], place + "[3]", -1e4f, 1e4f);
        if (!time || !x || !y || !z) return std::nullopt;
        return AnimKey{*time, {*x, *y, *z}, Quat::identity()};
    }

    void clipEvents(const Json& j, const std::string& place, AnimClip& c) {
        if (!j.is_array()) {
            fail(place + ".events", "expected a list of {\"time\", \"name\"}");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = cat(place, ".events[", i, "]");
            if (!isObject(j[i], at)) continue;
            knownKeys(j[i], at, {"time", "name"});
            auto time = j[i].find("time");
            auto name = j[i].find("name");
            if (time == j[i].end() || name == j[i].end()) {
                fail(at, "needs \"time\" and \"name\"");
                continue;
            }
            auto t = number(*time, at + ".time", 0, c.length);
            auto n = text(*name, at + ".name");
            if (!t || !n) continue;
            // Unlike keys, events may share a time: 0.5 followed by 0.5 is accepted, and both keep
            // the order of the file. Only a step back is a fault.
            if (!c.events.empty() && *t < c.events.back().time) {
                fail(at + ".time", "times must ascend");
                continue;
            }
            c.events.push_back({*t, *n});
        }
    }

    // Turns a clip's name into its index in g.clips, which is complete by the time layers are
    // read. Returns -1 with the fault written, so callers test the sign and add no message.
    int clipIndex(const AnimGraph& g, const Json& j, const std::string& place) {
        auto name = text(j, place);
        if (!name) return -1;
        for (size_t i = 0; i < g.clips.size(); ++i) {
            if (g.clips[i].name == *name) return static_cast<int>(i);
        }
        fail(place, cat("no clip \"", *name, "\" in this graph"));
        return -1;
    }

    // The pointer leads into g.parameters and holds only while that vector does not grow. Layers
    // are read after the last parameter is added and take the graph as const here, so it stays
    // good for the caller's use.
    const AnimParameter* parameter(const AnimGraph& g, const Json& j, const std::string& place) {
        auto name = text(j, place);
        if (!name) return nullptr;
        const NameId id = internName(*name);
        for (const AnimParameter& p : g.parameters) {
            if (p.name == id) return &p;
        }
        fail(place, cat("no parameter \"", *name, "\" in this graph's \"parameters\""));
        return nullptr;
    }

    // A state plays one clip, or blends the clips at several points by float parameters. Both
    // forms end up in s.points: a single clip becomes one point at place 0, with no parameters in
    // blendBy. A state with neither "clip" nor "points" is accepted and has no points.
    void state(const std::string& name, const Json& j, const std::string& place, const AnimGraph& g,
               AnimLayer& layer) {
        AnimState s;
        s.name = name;
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"clip", "blend", "points"});
        if (auto clip = j.find("clip"); clip != j.end()) {
            if (j.contains("points") || j.contains("blend"))
                fail(place, "a state has either \"clip\" or \"blend\" with \"points\"");
            if (int c = clipIndex(g, *clip, place + ".clip"); c >= 0) s.points.push_back({0, c});
        } else if (auto points = j.find("points"); points != j.end()) {
            auto blend = j.find("blend");
            if (blend == j.end() || !blend->is_array() || blend->empty()) {
                fail(place + ".blend", "expected a list of float parameters");
            } else {
                for (size_t i = 0; i < blend->size(); ++i) {
                    const std::string at = cat(place, ".blend[", i, "]");
                    const AnimParameter* p = parameter(g, (*blend)[i], at);
                    if (p && p->kind != AnimatorParamKind::Float)
                        fail(at, "a blend takes float parameters only");
                    else if (p)
                        s.blendBy.push_back(p->name);
                }
            }
            blendPoints(*points, place + ".points", g, s);
        }
        // The state is kept even when its clip or points had faults, so that transitions naming it
        // do not raise "no state" faults on top of the real one.
        layer.states.push_back(std::move(s));
    }

    // Each entry pairs a place from 0 to 1000 with a clip's name, as in [[0, "Idle"], [0.5,
    // "Walk"], [1, "Run"]]. Places must strictly ascend, compared with the last point accepted, so
    // s.points comes out sorted without two points at one place.
    void blendPoints(const Json& j, const std::string& place, const AnimGraph& g, AnimState& s) {
        if (!j.is_array() || j.empty()) {
            fail(place, "expected a list of [place, clip]");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = cat(place, "[", i, "]");
            if (!j[i].is_array() || j[i].size() != 2) {
                fail(at, "expected [place, clip]");
                continue;
            }
            const auto where = number(j[i][0], at + "[0]", 0, 1e3f);
            const int clip = clipIndex(g, j[i][1], at + "[1]");
            if (!where || clip < 0) continue;
            if (!s.points.empty() && *where <= s.points.back().at) {
                fail(at + "[0]", "places must ascend");
                continue;
            }
            s.points.push_back({*where, clip});
        }
    }

    // Searches this layer alone, so transitions and "entry" cannot reach a state of another layer.
    // Returns -1 with the fault written.
    int stateIndex(const AnimLayer& layer, const Json& j, const std::string& place) {
        auto name = text(j, place);
        if (!name) return -1;
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == *name) return static_cast<int>(i);
        }
        fail(place, cat("no state \"", *name, "\" in this layer"));
        return -1;
    }

    void layer(const Json& j, const std::string& place, AnimGraph& g) {
        AnimLayer l;
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"name", "entry", "states", "transitions"});
        if (auto name = j.find("name"); name != j.end()) {
            if (auto n = text(*name, place + ".name")) l.name = *n;
        }
        auto states = j.find("states");
        if (states == j.end() || !states->is_object() || states->empty()) {
            fail(place + ".states", "expected an object of at least one state by name");
            return;
        }
        // All states go in before "entry" and the transitions are resolved, so a transition may
        // name a state that stands later in the file.
        for (auto it = states->begin(); it != states->end(); ++it)
            state(it.key(), it.value(), cat(place, ".states.", it.key()), g, l);
        if (auto entry = j.find("entry"); entry != j.end())
            l.entry = std::max(0, stateIndex(l, *entry, place + ".entry"));
        if (auto transitions = j.find("transitions"); transitions != j.end()) {
            if (!transitions->is_array()) {
                fail(place + ".transitions", "expected a list");
            } else {
                for (size_t i = 0; i < transitions->size(); ++i)
                    transition((*transitions)[i], cat(place, ".transitions[", i, "]"), g, l);
            }
        }
        g.layers.push_back(std::move(l));
    }

    // Both ends are stored as indices into l.states, so the order of that vector must not change
    // once transitions are read.
    void transition(const Json& j, const std::string& place, const AnimGraph& g, AnimLayer& l) {
        AnimTransition t;
        if (!isObject(j, place)) return;
        knownKeys(j, place, {"from", "to", "when", "atEnd", "blend"});
        auto from = j.find("from");
        auto to = j.find("to");
        if (from == j.end() || to == j.end()) {
            fail(place, "needs \"from\" (a state or \"*\") and \"to\"");
            return;
        }
        // With "*", t.from keeps the value AnimTransition starts with, and no lookup is made. A
        // state that was itself named "*" could therefore be given in "to" but not in "from".
        if (!(from->is_string() && from->get<std::string>() == "*")) {
            t.from = stateIndex(l, *from, place + ".from");
            if (t.from < 0) return;
        }
        t.to = stateIndex(l, *to, place + ".to");
        if (t.to < 0) return;
        if (auto blend = j.find("blend"); blend != j.end()) {
            if (auto s = number(*blend, place + ".blend", 0, kMaxBlendSeconds)) t.blendSeconds = *s;
        }
        if (auto atEnd = j.find("atEnd"); atEnd != j.end()) {
            if (atEnd->is_boolean())
                t.atEnd = atEnd->get<bool>();
            else
                fail(place + ".atEnd", "expected true or false");
        }
        if (auto when = j.find("when"); when != j.end()) {
            if (!when->is_array()) {
                fail(place + ".when", "expected a list of conditions");
            } else {
                for (size_t i = 0; i < when->size(); ++i) {
                    if (auto c = condition((*when)[i], cat(place, ".when[", i, "]"), g))
                        t.when.push_back(*c);
                }
            }
        }
        // Tested on the conditions that were read without fault: a "when" whose single condition
        // is wrong brings this message too, unless "atEnd" is true. Conditions and "atEnd" may be
        // given together, and both are kept.
        if (t.when.empty() && !t.atEnd) {
            fail(place, "needs a condition in \"when\" or \"atEnd\": true");
            return;
        }
        l.transitions.push_back(std::move(t));
    }

    // The parameter's kind decides which fields are allowed: {"parameter": "Speed", "above": 0.5}
    // for a float, {"parameter": "Armed", "is": true} for a bool, and the parameter alone for a
    // trigger.
    std::optional<AnimCondition> condition(const Json& j, const std::string& place,
                                           const AnimGraph& g) {
        if (!isObject(j, place)) return std::nullopt;
        knownKeys(j, place, {"parameter", "above", "below", "is"});
        auto name = j.find("parameter");
        if (name == j.end()) {
            fail(place, "needs \"parameter\"");
            return std::nullopt;
        }
        const AnimParameter* p = parameter(g, *name, place + ".parameter");
        if (!p) return std::nullopt;
        AnimCondition c{p->name, AnimTest::Set, 0, false};
        const bool above = j.contains("above"), below = j.contains("below"), is = j.contains("is");
        switch (p->kind) {
        case AnimatorParamKind::Float:
            // above == below holds when both are present and when neither is, so past this test
            // exactly one exists. The lookup below depends on that, since operator[] on a const
            // JSON object requires the key to be there.
            if (above == below || is) {
                fail(place, "a float parameter is tested with one of \"above\" or \"below\"");
                return std::nullopt;
            }
            c.test = above ? AnimTest::Above : AnimTest::Below;
            if (auto v = number(j[above ? "above" : "below"], place + (above ? ".above" : ".below"),
                                -1e6f, 1e6f)) {
                c.value = *v;
                return c;
            }
            return std::nullopt;
        case AnimatorParamKind::Bool:
            // !is must come first: it ends the test before j["is"] is looked up on an object that
            // has no such key.
            if (!is || above || below || !j["is"].is_boolean()) {
                fail(place, "a bool parameter is tested with \"is\": true or false");
                return std::nullopt;
            }
            c.test = AnimTest::Is;
            c.flag = j["is"].get<bool>();
            return c;
        case AnimatorParamKind::Trigger:
            if (above || below || is) {
                fail(place, "a trigger is tested by its name alone");
                return std::nullopt;
            }
            c.test = AnimTest::Set;
            return c;
        }
        // Each case above returns by itself, so this is reached only by a kind outside the three.
        return std::nullopt;
    }

    std::string_view fileName;
    std::vector<std::string>& errors;
};

} // namespace

AnimParseResult parseAnimations(std::string_view text, std::string_view fileName) {
    AnimParseResult result;
    // Looks at the raw text before parsing. A valid file is nine levels deep at most, for instance
    // top, graphs, graph, layers, layer, transitions, transition, when, condition, which leaves
    // three to spare. The + 1 makes the position count from one, as the parser's e.byte does, so
    // placeInText gets both in the same form.
    if (const std::optional<size_t> at = findNestingPast(text, kMaxAnimJsonDepth)) {
        result.errors.push_back(cat(fileName, ": ", placeInText(text, *at + 1),
                                    ": nested deeper than ", kMaxAnimJsonDepth, " levels"));
        return result;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The library's text starts with its own error id and position, up to the first ": ". That
        // part is cut because placeInText already gives the place.
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        result.errors.push_back(cat(fileName, ": ", placeInText(text, e.byte), ": ", what));
        // After a syntax error there is no tree to read, so this is the one fault reported, unlike
        // faults of content, which are gathered.
        return result;
    } catch (const Json::out_of_range& e) {
        // Thrown for a number that does not fit a double, such as 1e999. This exception has no
        // byte position, so the message names only the file, and just the bracketed id is cut.
        std::string what = e.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos)
            what = what.substr(bracket + 2);
        result.errors.push_back(cat(fileName, ": ", what));
        return result;
    }
    Reader reader(fileName, result.errors);
    // The order of the tests matters: contains() is asked only of an object, and root["graphs"] is
    // used only once the key is known to exist, because operator[] on a non-const object would
    // insert a missing one.
    if (!root.is_object() || !root.contains("graphs") || !root["graphs"].is_object()) {
        reader.fail("graphs", "the file must be an object holding \"graphs\", graphs by name");
        return result;
    }
    reader.knownKeys(root, "(top)", {"graphs"});
    for (auto it = root["graphs"].begin(); it != root["graphs"].end(); ++it) {
        AnimGraph g;
        reader.graph(it.key(), it.value(), cat("graphs.", it.key()), g);
        result.graphs.push_back(std::move(g));
    }
    if (!result.errors.empty()) result.graphs.clear();
    return result;
}

} // namespace engine
