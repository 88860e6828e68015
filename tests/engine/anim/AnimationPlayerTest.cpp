// Animation graphs played: blend weights, transitions on each parameter kind, triggers, blend
// times, clip events, looping, and an Animator posing the parts below it.
#include "engine/anim/Anim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Clips hold a part at one offset, so a pose reads as the weights that made it: idle at x 0,
// walk at x 1, run at x 2; "dash" goes from x 0 to 4 over its second and moves the object.
const char* kGraph = R"({"graphs": {"test": {
  "parameters": {"speed": "float", "side": "float", "flying": "bool", "dash": "trigger",
                 "fire": "trigger"},
  "clips": {
    "idle": {"length": 1, "tracks": {"Leg": {"position": [[0, 0, 0, 0]]}}},
    "walk": {"length": 1, "tracks": {"Leg": {"position": [[0, 1, 0, 0]]}},
             "events": [{"time": 0.25, "name": "step"}]},
    "run":  {"length": 0.5, "tracks": {"Leg": {"position": [[0, 2, 0, 0]]}}},
    "fly":  {"length": 1, "tracks": {"Leg": {"position": [[0, 0, 5, 0]]},
                                     "Arm": {"rotation": [[0, 0, 0, 90]]}}},
    "dash": {"length": 1, "loop": false, "motion": [0, 0, 6],
             "tracks": {"Leg": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}},
             "events": [{"time": 0, "name": "go"}, {"time": 1, "name": "stop"}]},
    "aim":  {"length": 0.5, "loop": false, "tracks": {"Arm": {"rotation": [[0, -90, 0, 0]]}}}
  },
  "layers": [
    {"name": "body", "entry": "move", "states": {
       "move": {"blend": ["speed", "side"], "points": [[0, "idle"], [0.5, "walk"], [1, "run"]]},
       "fly": {"clip": "fly"}, "dash": {"clip": "dash"}},
     "transitions": [
       {"from": "move", "to": "fly", "when": [{"parameter": "flying", "is": true}]},
       {"from": "fly", "to": "move", "when": [{"parameter": "flying", "is": false}], "blend": 0.5},
       {"from": "move", "to": "dash", "when": [{"parameter": "dash"}]},
       {"from": "dash", "to": "move", "atEnd": true}]},
    {"name": "arms", "entry": "none", "states": {"none": {}, "aim": {"clip": "aim"}},
     "transitions": [
       {"from": "none", "to": "aim", "when": [{"parameter": "fire"}]},
       {"from": "aim", "to": "none", "when": [{"parameter": "speed", "above": 2}]},
       {"from": "aim", "to": "none", "when": [{"parameter": "side", "below": -2}]}]}
  ]}}})";

// Holds one parsed copy of kGraph with the parameters and the player that step it. GoogleTest
// builds a new fixture object for every test, so a trigger or a state left by one test does not
// reach the next.
class AnimationPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The message reads errors.front() only when the assertion fails, so an empty error list
        // is not touched. A failure here also keeps the test body from running on an empty graph.
        AnimParseResult parsed = parseAnimations(kGraph, "test.json");
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
        graph = std::move(parsed.graphs.front());
        leg = part("Leg");
        arm = part("Arm");
    }
    // Poses are indexed in the order of graph.parts, so a name is looked up once here and its
    // index kept. ASSERT macros need a void function, so a missing name is recorded with
    // ADD_FAILURE and 0 is returned to let the test go on.
    size_t part(const std::string& name) const {
        for (size_t i = 0; i < graph.parts.size(); ++i) {
            if (graph.parts[i] == name) return i;
        }
        ADD_FAILURE() << "no part " << name;
        return 0;
    }
    // The player reports a state as an index within its layer, and the graph turns it into a name.
    // Layer 0 is "body", layer 1 is "arms".
    const std::string& state(size_t layer = 0) const {
        return graph.layers[layer].states[player.state(layer)].name;
    }
    // Total time is seconds times frames. Clip events are read after every single step, so tests
    // that gather them call step themselves instead of this.
    void run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i)
            player.step(graph, params, seconds);
    }
    Vec3 legOffset() const { return player.pose()[leg].offset; }

    AnimGraph graph;
    Animator params; // made outside a world: parameters only
    AnimationPlayer player;
    size_t leg = 0, arm = 0;
};

// The blend position is the length of the vector (speed, side), placed between the points at 0,
// 0.5 and 1. Leg x then reads as the mixed weights of idle (0), walk (1) and run (2).
TEST_F(AnimationPlayerTest, BlendsTheStatesClipsByTheLengthOfItsParameters) {
    struct Case {
        float speed, side, legX;
    };
    // Speed 0.3 with side 0.4 has length 0.5, which is walk alone, x 1. Speed 0.25 lies halfway
    // from idle to walk, x 0.5. Speed -0.5 counts by its length, so it walks too, and 3 lies past
    // the last point and stays at run, x 2.
    const Case cases[] = {
        {0, 0, 0}, {0.25f, 0, 0.5f}, {0.5f, 0, 1},    {0.75f, 0, 1.5f},
        {1, 0, 2}, {3, 0, 2},        {0.3f, 0.4f, 1}, {-0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        params.setFloat("speed", c.speed);
        params.setFloat("side", c.side);
        // One step is enough, as the blend follows the parameters at once. No transition out of
        // "move" tests speed or side, so the same player can serve the whole table.
        run(0.1f, 1);
        EXPECT_NEAR(legOffset().x, c.legX, 1e-4f) << "speed " << c.speed << ", side " << c.side;
    }
}

TEST_F(AnimationPlayerTest, BlendedClipsKeepOnePhaseWhateverTheirLengths) {
    // Walk (1 s) and run (0.5 s) half and half: one cycle takes 0.75 s, and walk's step at a
    // quarter of its cycle is passed once per cycle.
    params.setFloat("speed", 0.75f);
    // 75 frames of 0.01 s make up the 0.75 s cycle. The step event falls at a quarter of it, about
    // 0.19 s in, and would next come at about 0.94 s, so rounding at the cycle's end cannot change
    // the count.
    int steps = 0;
    for (int i = 0; i < 75; ++i) {
        player.step(graph, params, 0.01f);
        steps += static_cast<int>(player.events().size());
    }
    EXPECT_EQ(steps, 1);
}

TEST_F(AnimationPlayerTest, TakesTransitionsOnEachParameterKind) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which lets a row carry
        // its own setup.
        void (*set)(Animator&);
        size_t layer;
        const char* state;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, 0, "move"},
        {"bool true", [](Animator& a) { a.setBool("flying", true); }, 0, "fly"},
        {"trigger", [](Animator& a) { a.setTrigger("dash"); }, 0, "dash"},
        {"other trigger", [](Animator& a) { a.setTrigger("fire"); }, 1, "aim"},
        {"float above",
         [](Animator& a) {
             // The trigger takes the arms layer into "aim", and speed 3, over the limit of 2,
             // takes it out again. The row below does the same with side -3 under the limit of -2.
             a.setTrigger("fire");
             a.setFloat("speed", 3);
         },
         1, "none"},
        {"float below",
         [](Animator& a) {
             a.setTrigger("fire");
             a.setFloat("side", -3);
         },
         1, "none"},
    };
    for (const Case& c : cases) {
        // A new Animator and player for each row: a trigger or state left from the row before
        // would decide the next one.
        Animator fresh;
        AnimationPlayer p;
        c.set(fresh);
        // Two frames: the float tests leave "aim" only after "fire" has entered it.
        p.step(graph, fresh, 0.01f);
        p.step(graph, fresh, 0.01f);
        EXPECT_EQ(graph.layers[c.layer].states[p.state(c.layer)].name, c.state) << c.what;
    }
}

TEST_F(AnimationPlayerTest, ATriggerIsConsumedOnceByTheTransitionThatTakesIt) {
    params.setTrigger("dash");
    run(0.1f, 1);
    EXPECT_EQ(state(), "dash");
    EXPECT_FALSE(params.isTriggerSet("dash"));
    // With the frame above this makes 1.3 s, past the dash's length of 1 s, so its "atEnd"
    // transition has been taken.
    run(0.1f, 12); // the dash ends and the layer goes back to moving
    EXPECT_EQ(state(), "move");
    // Two more seconds in "move", the state whose transition tests "dash": a trigger left set
    // would start the dash again.
    run(0.1f, 20);
    EXPECT_EQ(state(), "move");

    // While flying no transition tests the trigger: it stays set until one does.
    params.setBool("flying", true);
    // The layer must be in "fly" before the trigger is set, because "move" does have a transition
    // that would consume it.
    run(0.1f, 1);
    params.setTrigger("dash");
    run(0.1f, 5);
    EXPECT_EQ(state(), "fly");
    EXPECT_TRUE(params.isTriggerSet("dash"));
}

// Leg y is 5 in "fly" and 0 in idle, so its height tells how far the crossover has come.
TEST_F(AnimationPlayerTest, CrossesOverForTheTransitionsBlendTime) {
    params.setBool("flying", true);
    run(0.1f, 3);
    EXPECT_NEAR(legOffset().y, 5, 1e-4f);
    params.setBool("flying", false); // back to idle over 0.5 s
    // The step that takes the transition also counts towards its blend: 0.25 s of 0.5 s leaves
    // half of 5, which is 2.5. The state already reads "move", since the target becomes current as
    // the blend begins.
    run(0.25f, 1);
    EXPECT_EQ(state(), "move");
    EXPECT_NEAR(legOffset().y, 2.5f, 1e-3f);
    run(0.25f, 1);
    EXPECT_NEAR(legOffset().y, 0, 1e-4f);
}

// Both layers change state here: "fly" has tracks for Leg and Arm, while "aim" on the later layer
// has one for Arm alone.
TEST_F(AnimationPlayerTest, LaterLayersCoverOnlyThePartsTheirClipsMove) {
    params.setBool("flying", true);
    params.setTrigger("fire");
    run(0.1f, 2);
    // The arm takes the aim over the flight's turn; the leg keeps the flight's pose.
    EXPECT_TRUE(approximatelyEqual(player.pose()[arm].turn, Quat::fromEuler(-90, 0, 0), 0.01f));
    EXPECT_NEAR(legOffset().y, 5, 1e-4f);
}

TEST_F(AnimationPlayerTest, ClipEventsPassAtTheirTimesInLoopsAndOnce) {
    params.setFloat("speed", 0.5f); // walk only: its step a quarter into each second
    std::vector<float> at;
    for (int i = 1; i <= 300; ++i) {
        player.step(graph, params, 0.01f);
        for (std::string_view e : player.events()) {
            EXPECT_EQ(e, "step");
            // The time noted is that of the frame's end, so an event can be seen up to one frame
            // of 0.01 s late; the tolerance of 0.011 below allows for that.
            at.push_back(i * 0.01f);
        }
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.25f, 0.011f);
    EXPECT_NEAR(at[1], 1.25f, 0.011f);
    EXPECT_NEAR(at[2], 2.25f, 0.011f);

    // A clip played once: its event at 0 as it starts, the one at its end once.
    params.setFloat("speed", 0);
    params.setTrigger("dash");
    std::vector<std::string> dash;
    // 1.5 s runs past the dash's end, so the list would also show an event passed twice. "stop"
    // sits at the very time the layer leaves the state and must still be reported.
    for (int i = 0; i < 150; ++i) {
        player.step(graph, params, 0.01f);
        for (std::string_view e : player.events())
            dash.emplace_back(e);
    }
    // Comparing whole lists checks the order and the number of events together.
    EXPECT_EQ(dash, (std::vector<std::string>{"go", "stop"}));
}

TEST_F(AnimationPlayerTest, ALoopStartsOverAndAOnceClipHoldsItsEnd) {
    params.setTrigger("dash");
    run(0.25f, 1);
    // The frame that starts the dash also advances it: 0.25 s into a track from 0 to 4 over 1 s
    // gives x 1.
    EXPECT_NEAR(legOffset().x, 1, 1e-4f);
    // This is the clip's "motion" as written, not multiplied by the frame's 0.25 s.
    EXPECT_NEAR(player.motion().z, 6, 1e-4f);

    // Once played, the dash's end pose holds in the frame that ends it, then the layer moves on.
    AnimationPlayer held;
    // A graph with a single state and no transition, so nothing can move the layer on when the
    // clip ends. With no "entry" given, that state is still the one played. Thirty frames of 0.1 s
    // go 2 s past the end.
    const char* once = R"({"graphs": {"g": {"clips": {"c": {"length": 1, "loop": false,
        "tracks": {"P": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}}}},
        "layers": [{"states": {"s": {"clip": "c"}}}]}}})";
    AnimParseResult parsed = parseAnimations(once, "once.json");
    ASSERT_TRUE(parsed.errors.empty());
    Animator none;
    for (int i = 0; i < 30; ++i)
        held.step(parsed.graphs[0], none, 0.1f);
    EXPECT_NEAR(held.pose()[0].offset.x, 4, 1e-4f);

    // The same clip without "loop": false, which shows that a clip loops unless told otherwise.
    const char* loop = R"({"graphs": {"g": {"clips": {"c": {"length": 1,
        "tracks": {"P": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}}}},
        "layers": [{"states": {"s": {"clip": "c"}}}]}}})";
    parsed = parseAnimations(loop, "loop.json");
    ASSERT_TRUE(parsed.errors.empty());
    // A separate player, since the first one holds its place in the other graph. The offset
    // expected is 4 times 0.25, and the tolerance leaves room for rounding summed over 1000
    // frames.
    AnimationPlayer looping;
    for (int i = 0; i < 1000; ++i)
        looping.step(parsed.graphs[0], none, 0.01225f); // 12.25 s: a quarter into a cycle
    EXPECT_NEAR(looping.pose()[0].offset.x, 1, 1e-3f);
}

TEST(AnimatorGraphTest, PosesEveryPartOfThatNameBelowItAndLeavesTheRestAlone) {
    // Unlike the fixture's tests, this goes through the shared library, where the Animator finds
    // its graph by the name set below.
    ASSERT_TRUE(loadAnimationText(kGraph, "test.json"));
    registerAnimComponents();
    World world;
    SceneObject& root = world.createObject("robot");
    Animator& animator = root.addComponent<Animator>();
    animator.graph.name = "test";
    // Two skins with the same parts, as the robot's bodies have them.
    for (const char* skin : {"Skin0", "Skin1"}) {
        SceneObject& body = world.createObject(skin, &root);
        SceneObject& leg = world.createObject("Leg", &body);
        // The resting position is not zero, so the test can tell an offset added to it from one
        // that replaces it.
        leg.setLocalPosition({0.3f, 1.2f, 0});
        world.createObject("Arm", &body).setLocalPosition({0.9f, 2, 0});
    }
    world.start(root);
    animator.setFloat("speed", 1);
    world.step(0.1f);
    world.step(0.1f);
    for (const char* skin : {"Skin0", "Skin1"}) {
        const SceneObject* body = root.findChild(skin);
        // Run's offset of 2 on top of the resting 0.3 gives 2.3. After two steps this also shows
        // that the offset is applied to the resting position and does not pile up from frame to
        // frame, which would give 4.3.
        EXPECT_NEAR(body->findChild("Leg")->localPosition().x, 2.3f, 1e-4f) << skin;
        // Only the flight and the aim move the arm: its own pose, blended with none, stays.
        EXPECT_NEAR(body->findChild("Arm")->localPosition().x, 0.9f, 1e-4f) << skin;
    }
    animator.setBool("flying", true);
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "fly");
    // The library outlives this test, so the graph is taken out again for those that run after it.
    clearAnimations();
}

TEST(AnimatorGraphTest, AGraphTheContentLacksIsLoggedOnceAndPosesNothing) {
    clearAnimations();
    registerAnimComponents();
    // Made before the world starts, so that an error logged at the start or in any later step is
    // caught.
    testsupport::LogCapture log;
    World world;
    SceneObject& root = world.createObject("robot");
    root.addComponent<Animator>().graph.name = "nowhere";
    world.createObject("Leg", &root).setLocalPosition({1, 2, 3});
    world.start(root);
    // Several frames, because the missing graph must be reported once and not in every frame.
    for (int i = 0; i < 5; ++i)
        world.step(0.1f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no animation graph \"nowhere\""), std::string::npos)
        << log.errors[0];
    EXPECT_NEAR(root.findChild("Leg")->localPosition().x, 1, 1e-6f);
}

// One row of the table below: a file's text and the place and fault its refusal must name.
struct BrokenFile {
    const char* text;
    const char* message; // how one of the messages starts, after "broken.json: "
};

TEST(AnimationAssetTest, ABrokenFileIsRefusedWholeWithItsPlace) {
    // Each row holds one kind of fault, and its message gives the path to it. Key time 2 lies
    // outside a clip of length 1, for example, and in the last row the thirteenth opening bracket,
    // at column 13, is the first beyond 12 levels.
    const BrokenFile cases[] = {
        {R"({"graphs": )", "line 1, column 11: syntax error while parsing value"},
        {R"([1])", "graphs: the file must be an object holding \"graphs\", graphs by name"},
        {R"({"graphs": {"g": {"layers": []}}})",
         "graphs.g.layers: expected a list of at least one layer"},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 0}}, "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.clips.c.length: must be more than 0"},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 1, "tracks": {"P": {"position":
            [[0.5, 0, 0, 0], [0.2, 1, 1, 1]]}}}}, "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.clips.c.tracks.P.position[1]: times must ascend"},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 1, "tracks": {"P": {"position":
            [[2, 0, 0, 0]]}}}}, "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.clips.c.tracks.P.position[0][0]: 2 is out of range 0..1"},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 1, "tracks": {"P": {"turn":
            [[0, 0, 0, 0]]}}}}, "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.clips.c.tracks.P.turn: unknown field"},
        {R"({"graphs": {"g": {"layers": [{"states": {"s": {"clip": "nothing"}}}]}}})",
         "graphs.g.layers[0].states.s.clip: no clip \"nothing\" in this graph"},
        {R"({"graphs": {"g": {"layers": [{"states": {"s": {}}, "entry": "t"}]}}})",
         "graphs.g.layers[0].entry: no state \"t\" in this layer"},
        {R"({"graphs": {"g": {"layers": [{"states": {"s": {}, "t": {}},
            "transitions": [{"from": "s", "to": "t"}]}]}}})",
         "graphs.g.layers[0].transitions[0]: needs a condition in \"when\" or \"atEnd\": true"},
        {R"({"graphs": {"g": {"layers": [{"states": {"s": {}, "t": {}},
            "transitions": [{"from": "s", "to": "t", "when": [{"parameter": "x"}]}]}]}}})",
         "graphs.g.layers[0].transitions[0].when[0].parameter: no parameter \"x\" in this "
         "graph's \"parameters\""},
        {R"({"graphs": {"g": {"parameters": {"f": "bool"}, "layers": [{"states": {"s": {}, "t": {}},
            "transitions": [{"from": "s", "to": "t", "when": [{"parameter": "f", "above": 1}]}]}]}}})",
         "graphs.g.layers[0].transitions[0].when[0]: a bool parameter is tested with \"is\": "
         "true or false"},
        {R"({"graphs": {"g": {"parameters": {"t": "trigger"}, "layers": [{"states": {"s": {}, "u": {}},
            "transitions": [{"from": "s", "to": "u", "when": [{"parameter": "t", "is": true}]}]}]}}})",
         "graphs.g.layers[0].transitions[0].when[0]: a trigger is tested by its name alone"},
        {R"({"graphs": {"g": {"parameters": {"b": "bool"}, "clips": {"c": {"length": 1}},
            "layers": [{"states": {"s": {"blend": ["b"], "points": [[0, "c"]]}}}]}}})",
         "graphs.g.layers[0].states.s.blend[0]: a blend takes float parameters only"},
        {R"({"graphs": {"g": {"parameters": {"v": "integer"}, "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.parameters.v: expected \"float\", \"bool\" or \"trigger\""},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 1, "motion": [0, 0, 1e400]}}}}})",
         "number overflow parsing '1e400'"},
        {R"({"graphs": {"g": {"clips": {"c": {"length": 1, "events": [{"time": 0.5}]}},
            "layers": [{"states": {"s": {}}}]}}})",
         "graphs.g.clips.c.events[0]: needs \"time\" and \"name\""},
        {"[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]",
         "line 1, column 13: nested deeper than 12 levels"},
    };
    for (const BrokenFile& c : cases) {
        const AnimParseResult r = parseAnimations(c.text, "broken.json");
        EXPECT_TRUE(r.graphs.empty()) << c.text;
        bool found = false;
        // The whole list is searched, so further errors beside the expected one do no harm.
        // Calling rfind with position 0 matches only at the start of the message, which leaves its
        // ending free.
        for (const std::string& e : r.errors)
            found = found || e.rfind(std::string("broken.json: ") + c.message, 0) == 0;
        // The check for an empty list comes before front(), which must not be called on an empty
        // vector.
        EXPECT_TRUE(found) << "expected: " << c.message << "\nfound: "
                           << (r.errors.empty() ? std::string("no error") : r.errors.front());
    }
}

TEST(AnimationAssetTest, OneFaultLeavesTheLibraryWithoutAnyGraph) {
    // A sound graph is loaded first, so its absence later shows that a failed load also drops what
    // the library held before.
    ASSERT_TRUE(loadAnimationText(kGraph, "test.json"));
    ASSERT_NE(findAnimGraph("test"), nullptr);
    testsupport::LogCapture log;
    // "good" has no fault of its own and "bad" names a clip it does not define; the refusal of one
    // must keep the other out as well.
    const std::string broken =
        std::string(R"({"graphs": {"good": {"layers": [{"states": {"s": {}}}]},
        "bad": {"layers": [{"states": {"s": {"clip": "x"}}}]}}})");
    EXPECT_FALSE(loadAnimationText(broken, "anims.json"));
    EXPECT_EQ(findAnimGraph("test"), nullptr);
    EXPECT_EQ(findAnimGraph("good"), nullptr);
    // This has to be an ASSERT: the next check reads errors[0], which an empty list does not have.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "animation: anims.json: graphs.bad.layers[0].states.s.clip: no clip \"x\" in this "
              "graph");
}

} // namespace
