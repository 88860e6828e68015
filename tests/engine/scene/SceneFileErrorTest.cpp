// Broken scene files: each is refused whole with one exact message, and the running scene goes on
// untouched.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

// Feeds broken scene and template files to the fixture's SceneManager and checks both the message
// and that nothing of the refused file stays behind. Small helpers build the JSON and the expected
// text from the same object layout, so a table row needs just the faulty part. One test walks the
// table with the scene Menu running; the others cover broken and self-holding templates, the two
// nesting limits, and paths that are missing or are no regular file. Log captures are opened
// before the load they watch.
struct BrokenCase {
    // Labels the case in a failure report through SCOPED_TRACE; it plays no part in the check.
    const char* what;
    // The complete text of the scene file. An empty string is written as an empty file, which
    // gives a syntax error at 1:1 rather than a missing file.
    std::string file;
    // Includes the file name and, where there is one, the path to the object, component and field,
    // so the wording of the loader's messages is fixed here.
    std::string message;
};

// A scene whose object Canvas/Panel (id "p") carries a Gauge with these fields.
std::string gaugeWith(const std::string& fields) {
    // The panel sits one level down so that messages must show a path and not just a name. Its id
    // "p" lets reference fields and call bindings point back at the same object. The argument is
    // the inside of the fields object, for example "goal": "five" with its quotes, and several
    // fields may be given separated by commas.
    return R"({"objects": [{"name": "Canvas", "children": [{"id": "p", "name": "Panel",
              "components": [{"type": "Gauge", "fields": {)" +
           fields + "}}]}]}]}";
}
// Takes the entries of the objects array without the brackets; two objects are passed as one
// string with a comma between them.
std::string objects(const std::string& list) {
    return R"({"objects": [)" + list + "]}";
}
// The counterpart of gaugeWith: the object path and component here must match the names in that
// JSON. For the "goal": "five" case the result ends in: component Gauge, field "goal": expected
// int, found string.
std::string onPanel(const std::string& what) {
    return R"(scenes/Broken.json: object "Canvas/Panel", component Gauge, )" + what;
}
// Matches the file name the table test writes, and has to change together with it.
const std::string kFile = "scenes/Broken.json: ";

// Rows on wrong kinds show that there is no quiet conversion: an int field refuses 2.5, a bool
// refuses 1, and an enum is bound by its number, so the name "Attack" is refused as a string. Rows
// on references tell apart an id nobody has from an object that exists but lacks the wanted
// component. Override rows use paths relative to the template's root, with an empty path meaning
// the root itself, whose tag, active flag and transform belong on the instance.
const std::vector<BrokenCase>& brokenCases() {
    // Built once, on the first call, when kFile is already initialised. Numbers out of range must
    // be refused and not wrapped or rounded: 3000000000 is above the int maximum of 2147483647,
    // 4294967298 would become 2 if cut to 32 bits, and 1e39 is above the largest float, about
    // 3.4e38. Objects without a name are reported by place, counted from 0, so
    // objects[1]/children[1] is the second child of the second object. In the syntax case, 3:20 is
    // the brace after the trailing comma on the third line.
    static const std::vector<BrokenCase> cases = {
        {"syntax", "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}",
         "scenes/Broken.json:3:20: syntax error: parsing object key - unexpected '}'; expected "
         "string literal"},
        {"empty file", "",
         "scenes/Broken.json:1:1: syntax error: parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {"not an object", "[1]",
         kFile + "expected an object holding \"objects\", found array of 1"},
        {"no objects", "{}", kFile + "missing \"objects\""},
        {"unknown top key", R"({"objects": [], "object": []})", kFile + "unknown key \"object\""},
        {"objects not an array", R"({"objects": {}})",
         kFile + "\"objects\": expected an array, found object"},
        {"unknown component type",
         objects(R"({"name": "Canvas", "components": [{"type": "Gauj"}]})"),
         kFile + "object \"Canvas\": unknown component type \"Gauj\""},
        {"component without type", objects(R"({"name": "Canvas", "components": [{"fields": {}}]})"),
         kFile + "object \"Canvas\": components[0]: missing \"type\""},
        {"unknown field", gaugeWith(R"("gaol": 5)"), onPanel("field \"gaol\": unknown field")},
        {"private field", gaugeWith(R"("secret": 1)"),
         onPanel("field \"secret\": private field, not bindable from a scene file")},
        {"int from string", gaugeWith(R"("goal": "five")"),
         onPanel("field \"goal\": expected int, found string")},
        {"int from float", gaugeWith(R"("goal": 2.5)"),
         onPanel("field \"goal\": expected int, found float")},
        {"int too big", gaugeWith(R"("goal": 3000000000)"),
         onPanel("field \"goal\": the number 3000000000 does not fit an int")},
        {"float too big", gaugeWith(R"("speed": 1e39)"),
         onPanel("field \"speed\": the number 1e+39 does not fit a float")},
        {"vector entry too big", gaugeWith(R"("offset": [0, 1e39, 0])"),
         onPanel("field \"offset\": the number 1e+39 does not fit a float")},
        {"position too big", objects(R"({"name": "Canvas", "position": [0, 0, -1e39]})"),
         kFile + "object \"Canvas\": key \"position\": the number -1e+39 does not fit a float"},
        {"call argument too big",
         gaugeWith(
             R"("onClick": [{"object": "p", "component": "Gauge", "operation": "add", "argument": 4294967298}])"),
         onPanel("field \"onClick\"[0]: the number 4294967298 does not fit an int")},
        {"call argument too big for a float",
         gaugeWith(
             R"("onRelease": {"object": "p", "component": "Gauge", "operation": "scale", "argument": 1e39})"),
         onPanel("field \"onRelease\": the number 1e+39 does not fit a float")},
        {"unnamed objects by their place",
         objects(R"({"name": "Canvas"}, {"children": [{}, {"components": [{"type": "Gauj"}]}]})"),
         kFile + "object \"objects[1]/children[1]\": unknown component type \"Gauj\""},
        {"duplicate top key", R"({"objects": [], "objects": [{"name": "A"}]})",
         kFile + "duplicate key \"objects\""},
        {"duplicate key in an object",
         objects(R"({"name": "A", "children": [{"name": "B", "tag": "x", "name": "C"}]})"),
         kFile + "objects[0].children[0]: duplicate key \"name\""},
        {"enum from name", gaugeWith(R"("mode": "Attack")"),
         onPanel("field \"mode\": expected int, found string")},
        {"float from string", gaugeWith(R"("speed": "fast")"),
         onPanel("field \"speed\": expected float, found string")},
        {"bool from int", gaugeWith(R"("isOn": 1)"),
         onPanel("field \"isOn\": expected bool, found int")},
        {"string from int", gaugeWith(R"("label": 7)"),
         onPanel("field \"label\": expected string, found int")},
        {"vector2 of three", gaugeWith(R"("anchor": [1, 2, 3])"),
         onPanel("field \"anchor\": expected vector2, found array of 3")},
        {"vector3 of two", gaugeWith(R"("offset": [1, 2])"),
         onPanel("field \"offset\": expected vector3, found array of 2")},
        {"vector3 of strings", gaugeWith(R"("offset": ["a", "b", "c"])"),
         onPanel("field \"offset\": expected vector3, found array of 3")},
        {"rotation from string", gaugeWith(R"("turn": "up")"),
         onPanel("field \"turn\": expected rotation, found string")},
        {"color of five", gaugeWith(R"("tint": [1, 1, 1, 1, 1])"),
         onPanel("field \"tint\": expected color, found array of 5")},
        {"object reference from int", gaugeWith(R"("paused": 3)"),
         onPanel("field \"paused\": expected object reference, found int")},
        {"component reference from bool", gaugeWith(R"("health": true)"),
         onPanel("field \"health\": expected component reference, found bool")},
        {"template from int", gaugeWith(R"("rocket": 4)"),
         onPanel("field \"rocket\": expected template, found int")},
        {"asset from int", gaugeWith(R"("buttonSound": 4)"),
         onPanel("field \"buttonSound\": expected asset, found int")},
        {"call binding from string", gaugeWith(R"("onRelease": "hit")"),
         onPanel("field \"onRelease\": expected call binding, found string")},
        {"array from a single value", gaugeWith(R"("counts": 3)"),
         onPanel("field \"counts\": expected array of int, found int")},
        {"array entry of the wrong kind", gaugeWith(R"("points": [[1, 2, 3], [1, 2]])"),
         onPanel("field \"points\"[1]: expected vector3, found array of 2")},
        {"reference to a missing id", gaugeWith(R"("paused": "ghost")"),
         onPanel("field \"paused\": no object with id \"ghost\"")},
        {"array reference to a missing id", gaugeWith(R"("players": ["p", "ghost"])"),
         onPanel("field \"players\"[1]: no object with id \"ghost\"")},
        {"component reference to an object without it", gaugeWith(R"("health": "p")"),
         onPanel("field \"health\": object \"Canvas/Panel\" (id \"p\") has no component Health")},
        {"missing template in a field", gaugeWith(R"("rocket": "Nope")"),
         onPanel("field \"rocket\": template \"Nope\" cannot be loaded: templates/Nope.json: "
                 "cannot read the file: No such file or directory")},
        {"missing template instance", objects(R"({"template": "Nope"})"),
         kFile + "object \"Nope\": template \"Nope\" cannot be loaded: templates/Nope.json: cannot "
                 "read the file: No such file or directory"},
        {"broken template instance", objects(R"({"template": "Broken", "name": "B"})"),
         kFile + "object \"B\": template \"Broken\" cannot be loaded: templates/Broken.json:3:1: "
                 "syntax error: parsing object key - unexpected '}'; expected string literal"},
        {"template holding itself", objects(R"({"template": "Loop"})"),
         kFile + "object \"Loop\": template \"Loop\" cannot be loaded: templates/Loop.json: "
                 "template Loop holds an instance of itself"},
        {"duplicate ids",
         objects(
             R"({"id": "a", "name": "First"}, {"name": "Second", "children": [{"id": "a", "name": "Child"}]})"),
         kFile + "object \"Second/Child\": duplicate id \"a\" (also on object \"First\")"},
        {"unknown key in an object", objects(R"({"name": "Canvas", "postion": [0, 0, 0]})"),
         kFile + "object \"Canvas\": unknown key \"postion\""},
        {"unknown key in a component",
         objects(R"({"name": "Canvas", "components": [{"type": "Health", "feilds": {}}]})"),
         kFile + "object \"Canvas\", component Health: unknown key \"feilds\""},
        {"name not a string", objects(R"({"name": 5})"),
         kFile + "objects[0]: key \"name\": expected string, found int"},
        {"position of two", objects(R"({"name": "Canvas", "position": [0, 1]})"),
         kFile + "object \"Canvas\": key \"position\": expected [x, y, z], found array of 2"},
        {"active not a bool", objects(R"({"name": "Canvas", "active": "yes"})"),
         kFile + "object \"Canvas\": key \"active\": expected bool, found string"},
        {"child not an object", objects(R"({"name": "Canvas", "children": [3]})"),
         kFile + "object \"Canvas\": children[0]: expected an object, found int"},
        {"override path that matches nothing",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "Turret/Gunn", "component": "Shooter"}]})"),
         kFile + "object \"Enemy\", override \"Turret/Gunn\": no object at this path in template "
                 "Enemy"},
        {"override of a component the object lacks",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "Turret", "component": "Shooter"}]})"),
         kFile + "object \"Enemy\", override \"Turret\": no component Shooter on that object"},
        {"override of the wrong kind",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "", "component": "Health", "fields": {"hitPoints": "many"}}]})"),
         kFile + "object \"Enemy\", override \"\", component Health, field \"hitPoints\": expected "
                 "int, found string"},
        {"override of a child's active flag of the wrong kind",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turret", "active": "no"}]})"),
         kFile + "object \"Enemy\", override \"Turret\": key \"active\": expected bool, found "
                 "string"},
        {"override of a child's tag of the wrong kind",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turret/Gun", "tag": 3}]})"),
         kFile + "object \"Enemy\", override \"Turret/Gun\": key \"tag\": expected string, "
                 "found int"},
        {"override of a child's position of two",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turret", "position": [1, 2]}]})"),
         kFile + "object \"Enemy\", override \"Turret\": key \"position\": expected [x, y, z], "
                 "found array of 2"},
        {"override of a child's rotation from a string",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turret", "rotation": "up"}]})"),
         kFile + "object \"Enemy\", override \"Turret\": key \"rotation\": expected [x, y, z], "
                 "found string"},
        {"override of a child's scale at a path that matches nothing",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turet", "scale": [2, 2, 2]}]})"),
         kFile + "object \"Enemy\", override \"Turet\": no object at this path in template Enemy"},
        {"override of the root's own keys",
         objects(R"({"template": "Enemy", "overrides": [{"path": "", "active": false}]})"),
         kFile + "object \"Enemy\", override \"\": the root's tag, active flag and transform are "
                 "the instance's own keys"},
        {"override of fields without a component",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "Turret", "fields": {"target": "x"}}]})"),
         kFile + "object \"Enemy\", override \"Turret\": key \"fields\" needs \"component\""},
        {"override that changes nothing",
         objects(R"({"template": "Enemy", "overrides": [{"path": "Turret"}]})"),
         kFile + "object \"Enemy\", override \"Turret\": missing \"component\", or a child's "
                 "\"active\", \"tag\", \"position\", \"rotation\" or \"scale\""},
        {"override reference to a missing id",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "Turret/Gun", "component": "Shooter", "fields": {"target": "ghost"}}]})"),
         kFile + "object \"Enemy\", override \"Turret/Gun\", component Shooter, field \"target\": "
                 "no object with id \"ghost\""},
        {"unknown key in an override",
         objects(
             R"({"template": "Enemy", "overrides": [{"path": "", "component": "Health", "field": {}}]})"),
         kFile + "object \"Enemy\": overrides[0]: unknown key \"field\""},
        {"components on an instance", objects(R"({"template": "Enemy", "components": []})"),
         kFile + "object \"Enemy\": key \"components\" is not allowed on a template instance (use "
                 "\"overrides\")"},
        {"overrides on a plain object", objects(R"({"name": "Canvas", "overrides": []})"),
         kFile + "object \"Canvas\": key \"overrides\" is only for template instances"},
        {"call of an unknown component type",
         gaugeWith(R"("onClick": [{"object": "p", "component": "Gage", "operation": "hit"}])"),
         onPanel("field \"onClick\"[0]: call binding: unknown component type \"Gage\"")},
        {"call of a missing operation",
         gaugeWith(R"("onClick": [{"object": "p", "component": "Gauge", "operation": "hitt"}])"),
         onPanel("field \"onClick\"[0]: call binding: Gauge has no operation \"hitt\"")},
        {"call with the wrong argument kind",
         gaugeWith(
             R"("onClick": [{"object": "p", "component": "Gauge", "operation": "add", "argument": "three"}])"),
         onPanel("field \"onClick\"[0]: call binding: Gauge.add takes int, found string")},
        {"call without its argument",
         gaugeWith(R"("onClick": [{"object": "p", "component": "Gauge", "operation": "add"}])"),
         onPanel("field \"onClick\"[0]: call binding: Gauge.add takes int, found no argument")},
        {"call with an argument it does not take",
         gaugeWith(
             R"("onRelease": {"object": "p", "component": "Gauge", "operation": "hit", "argument": 1})"),
         onPanel("field \"onRelease\": call binding: Gauge.hit takes no argument, found int")},
        {"call with an object argument that is no object",
         gaugeWith(
             R"("onRelease": {"object": "p", "component": "Gauge", "operation": "aim", "argument": "p"})"),
         onPanel("field \"onRelease\": call binding: Gauge.aim takes object, found string")},
        {"call of an operation taking several arguments",
         gaugeWith(
             R"("onRelease": {"object": "p", "component": "Gauge", "operation": "place", "argument": 2})"),
         onPanel("field \"onRelease\": call binding: Gauge.place takes 2 arguments, a binding "
                 "passes one at most")},
        {"call without its object",
         gaugeWith(R"("onRelease": {"component": "Gauge", "operation": "hit"})"),
         onPanel("field \"onRelease\": call binding without \"object\"")},
        {"unknown key in a call binding",
         gaugeWith(
             R"("onRelease": {"target": "p", "object": "p", "component": "Gauge", "operation": "hit"})"),
         onPanel("field \"onRelease\": unknown key \"target\" in call binding")},
        {"call on a missing id",
         gaugeWith(R"("onClick": [{"object": "ghost", "component": "Gauge", "operation": "hit"}])"),
         onPanel("field \"onClick\"[0]: no object with id \"ghost\"")},
        {"call argument naming a missing id",
         gaugeWith(
             R"("onRelease": {"object": "p", "component": "Gauge", "operation": "aim", "argument": {"object": "ghost"}})"),
         onPanel("field \"onRelease\": no object with id \"ghost\"")},
    };
    return cases;
}

class SceneFileErrorTest : public SceneTest {};

TEST_F(SceneFileErrorTest, EachBrokenFileIsRefusedWholeWithItsMessageAndTheRunningSceneGoesOn) {
    // A scene has to be running first, otherwise there would be nothing that a refused load could
    // damage.
    ASSERT_TRUE(manager.loadNow("Menu"));
    // Taken once, before the first case, so objects leaked by an earlier case would also show up
    // in later ones.
    const size_t objectsBefore = world.objectCount();
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, which is why the expected messages can share one
        // file name.
        content.write("scenes/Broken.json", c.file);
        // Emptied before the load, so that anything found in it afterwards was caused by the
        // refused file.
        journal().clear();
        // A new capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        EXPECT_FALSE(manager.loadFileNow("scenes/Broken.json"));
        // Looks for the message among the lines and not for it alone, because a broken template
        // logs a line of its own besides the scene's refusal.
        EXPECT_TRUE(log.has(c.message)) << "expected: " << c.message << "\nlogged:\n"
                                        << ::testing::PrintToString(log.errors);
        // No component of the refused scene may have run, even when the fault comes after parts
        // that are valid, as with a duplicate id on a later object.
        EXPECT_TRUE(journal().empty()) << ::testing::PrintToString(journal());
        EXPECT_EQ(world.objectCount(), objectsBefore);
        EXPECT_EQ(manager.activeSceneName(), "Menu");
        // The object count alone could hide a swap of old objects for new ones, so an object of
        // Menu is looked up too.
        EXPECT_NE(world.findByName("Canvas"), nullptr);
    }
    stepFrames(1);
    // The journal was cleared before the last load and found empty after it, so this one entry
    // comes from the frame just stepped: Menu still updates, and nothing from the broken files
    // updates with it.
    EXPECT_EQ(journal(), std::vector<std::string>{"Camera:update"});
}

TEST_F(SceneFileErrorTest, ABrokenTemplateIsNamedInItsOwnMessage) {
    LogCapture log;
    // The scene itself is well formed; the fault lies in the template file it names, which is part
    // of the fixture's content.
    content.write("scenes/Broken.json", objects(R"({"template": "Broken"})"));
    EXPECT_FALSE(manager.loadFileNow("scenes/Broken.json"));
    // Shared by both checks, because the scene's message must repeat the template's reason word
    // for word behind its own prefix.
    const std::string reason = "templates/Broken.json:3:1: syntax error: parsing object key - "
                               "unexpected '}'; expected string literal";
    // The first of two lines expected from one load: this one stands by itself and begins with the
    // template's file.
    EXPECT_TRUE(log.has(reason)) << ::testing::PrintToString(log.errors);
    EXPECT_TRUE(log.has(
        "scenes/Broken.json: object \"Broken\": template \"Broken\" cannot be loaded: " + reason))
        << "the scene's own refusal carries the reason: " << ::testing::PrintToString(log.errors);
}

TEST_F(SceneFileErrorTest, ATemplateHoldingItselfIsRefusedNotRecursedInto) {
    LogCapture log;
    // Asked for directly, without a scene around it. Following the instance without a check would
    // load the same file again and again.
    EXPECT_EQ(manager.findTemplate("Loop"), nullptr);
    EXPECT_TRUE(log.has("templates/Loop.json: template Loop holds an instance of itself"))
        << ::testing::PrintToString(log.errors);
    // The inner refusal also fails the object that holds the instance, so the outer load of the
    // same template reports it once more with the object's name in front.
    EXPECT_TRUE(log.has("templates/Loop.json: object \"Loop\": template \"Loop\" cannot be loaded: "
                        "templates/Loop.json: template Loop holds an instance of itself"));
}

// Objects LEVELS deep, each the only child of the one above.
std::string nested(int levels) {
    // For nested(3) the result is {"objects": [{"children": [{"children": [{}]}]}]}, which is
    // three objects.
    std::string text = R"({"objects": [)";
    // Starts at 1 because the innermost {} is a level of its own; nested(1) is a single bare
    // object.
    for (int i = 1; i < levels; ++i)
        text += R"({"children": [)";
    text += "{}";
    // Must run as often as the opening loop, or the text is no longer valid JSON and the test
    // would meet a syntax error instead of the limit.
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

TEST_F(SceneFileErrorTest, ObjectsNestedPastTheLimitAreRefusedBeforeTheyAreRead) {
    // Exactly at the limit, so this load has to succeed; objects without names or components are
    // valid.
    content.write("scenes/Deep.json", nested(64));
    EXPECT_TRUE(manager.loadFileNow("scenes/Deep.json"));
    // 65 is the first depth past the limit and pins the boundary. 7000 checks that a very deep
    // file also ends in the same message and is not followed down to its end.
    for (int levels : {65, 7000}) {
        content.write("scenes/Deep.json", nested(levels));
        LogCapture log;
        EXPECT_FALSE(manager.loadFileNow("scenes/Deep.json"));
        // Matched by two fragments, since the long path of the nested object stands between them.
        // An empty result means that no line held both.
        EXPECT_NE(log.errorWith({"scenes/Deep.json: object \"", "key \"children\": objects nest "
                                                                "deeper than 64 levels"}),
                  "")
            << ::testing::PrintToString(log.errors);
    }
}

// Writes templates PREFIX0 .. PREFIX(count-1), each holding an instance of the next.
void writeChain(ContentFolder& content, const std::string& prefix, int count) {
    // With prefix A and count 3, A0 holds A1, A1 holds A2, and A2 holds nothing.
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        // The last template gets no children, so the chain ends in a file that can be loaded and
        // depth is the only thing that can fail.
        const std::string child =
            i + 1 < count ? engine::cat(R"(, "children": [{"template": ")", prefix, i + 1, R"("}])")
                          : std::string();
        // Name, file name and instance reference are all made from the same prefix and number, so
        // each link finds its file.
        content.write("templates/" + name + ".json",
                      engine::cat(R"({"root": {"name": ")", name, "\"", child, "}}"));
    }
}

TEST_F(SceneFileErrorTest, TemplatesHoldingTemplatesPastTheLimitAreRefusedWithTheirChain) {
    // As many templates as the limit allows, Fits0 to Fits15 at a limit of 16; this chain must
    // load.
    writeChain(content, "Fits", engine::kMaxTemplateDepth);
    EXPECT_NE(manager.findTemplate("Fits0"), nullptr);

    // Far longer than the limit, while the refusal is still expected at Chain16, the seventeenth
    // template. The other prefix keeps these files apart from the chain that fits.
    writeChain(content, "Chain", 3000);
    LogCapture log;
    // The fault lies sixteen links down, yet the template asked for is refused as a whole.
    EXPECT_EQ(manager.findTemplate("Chain0"), nullptr);
    std::string chain;
    // Builds "Chain0 > Chain1 > " and so on up to Chain15; the expected text below adds Chain16,
    // the one that went too deep.
    for (int i = 0; i < engine::kMaxTemplateDepth; ++i)
        chain += engine::cat("Chain", i, " > ");
    // The file name, the 16 and the closing Chain16 are written out, so this text must be changed
    // along with kMaxTemplateDepth.
    EXPECT_TRUE(log.has(engine::cat(
        "templates/Chain16.json: templates nest deeper than 16 levels (", chain, "Chain16)")))
        << ::testing::PrintToString(log.errors);
}

TEST_F(SceneFileErrorTest, AMissingSceneFileIsNamedAndRefused) {
    // Gives the failed load a running scene to leave alone, which the last check relies on.
    ASSERT_TRUE(manager.loadNow("Menu"));
    LogCapture log;
    // The expected message is about the file and not the name, so the name lookup succeeds and the
    // failure comes from reading.
    EXPECT_FALSE(manager.loadNow("Gone"));
    EXPECT_TRUE(log.has("scenes/Gone.json: cannot read the file: No such file or directory"))
        << ::testing::PrintToString(log.errors);
    // The old scene is given up only for one that can be read, so Menu is still the active one.
    EXPECT_EQ(manager.activeSceneName(), "Menu");
}

TEST_F(SceneFileErrorTest, AFolderOrADeviceInPlaceOfASceneFileIsNamedNotReadAsText) {
    // A folder can carry a .json name, so the name alone does not show that there is a file to
    // read.
    std::filesystem::create_directories(content.dir / "scenes/Folder.json");
    // The first path is relative to the content folder, the second is absolute and expected in the
    // message just as given. /dev/zero yields bytes without end, so reading it until the end of
    // the file would never finish; the kind of file has to be checked before any reading.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {"scenes/Folder.json", "scenes/Folder.json: cannot read the file: it is a folder"},
        {"/dev/zero", "/dev/zero: cannot read the file: it is not a regular file (a pipe, a "
                      "device or a socket)"},
    };
    for (const auto& [file, message] : cases) {
        // Opened anew for each path, so the folder's message cannot stand in for the device's.
        LogCapture log;
        EXPECT_FALSE(manager.loadFileNow(file));
        EXPECT_TRUE(log.has(message)) << ::testing::PrintToString(log.errors);
    }
}

} // namespace
} // namespace scenetest
