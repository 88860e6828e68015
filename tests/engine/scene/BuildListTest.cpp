// The build list: names, indices, and a broken list that stops every load by name or index with one
// message.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

// Checks how a SceneManager takes in build.json and what it then allows to be loaded. The first
// test uses the fixture's manager; the others rewrite build.json in the fixture's content folder
// and build a fresh World and SceneManager over it, so the file must be written before the manager
// is made. Loads by name or index depend on a valid list, while a load by file path does not.
class BuildListTest : public SceneTest {};

TEST_F(BuildListTest, TheBuildIndexIsThePlaceInTheList) {
    ASSERT_TRUE(manager.isValid());
    // Fatal, because entry 1 is read next.
    ASSERT_EQ(manager.buildList().size(), 4u);
    EXPECT_EQ(manager.buildList()[1].name, "Level");
    EXPECT_EQ(manager.buildList()[1].file, "scenes/Level.json");
    EXPECT_EQ(manager.buildIndexOf("Menu"), 0);
    EXPECT_EQ(manager.buildIndexOf("Extra"), 2);
    EXPECT_EQ(manager.buildIndexOf("Nowhere"), -1);

    LogCapture log;
    // Valid indices run from 0 to 3, so 4 is the first one past the end. The -1 tried below is
    // also what buildIndexOf returns for an unknown name, and it has to be refused like any other
    // bad index.
    EXPECT_FALSE(manager.loadNow(4));
    EXPECT_TRUE(log.has("build index 4 is not in the build list (4 scenes)"));
    EXPECT_FALSE(manager.loadNow(-1));
    EXPECT_TRUE(log.has("build index -1 is not in the build list (4 scenes)"));
    // Nothing was loaded before, so the refused loads must leave the name empty.
    EXPECT_EQ(manager.activeSceneName(), "");
}

TEST_F(BuildListTest, AByNameSceneLoadsByItsNameAndHasNoBuildIndex) {
    // Menu gets index 0; Extra stands only in the by-name list, which gives no indices.
    content.write("build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}],
        "byName": [{"name": "Extra", "file": "scenes/Extra.json"}]})");
    engine::World other;
    engine::SceneManager listed(other, content.dir);
    ASSERT_TRUE(listed.isValid());
    ASSERT_EQ(listed.buildList().size(), 1u);
    EXPECT_EQ(listed.buildIndexOf("Extra"), -1);
    ASSERT_TRUE(listed.loadNow("Extra"));
    EXPECT_EQ(listed.activeSceneName(), "Extra");
    EXPECT_EQ(listed.activeSceneBuildIndex(), -1);
    LogCapture log;
    // With one indexed scene, 1 would be Extra's place if the two lists were numbered together.
    EXPECT_FALSE(listed.loadNow(1));
    EXPECT_TRUE(log.has("build index 1 is not in the build list (1 scenes)"));
}

struct BrokenList {
    const char* what;
    std::string text; // empty: no build.json at all
    std::string message;
};

TEST_F(BuildListTest, ABrokenBuildListIsOneMessageAndNothingLoadsByName) {
    const std::vector<BrokenList> cases = {
        {"missing file", "",
         "build.json: cannot read the file (content folder " + content.dir.string() +
             "): No such file or directory"},
        {"syntax", "{\"scenes\": [}",
         "build.json:1:13: syntax error: parsing value - unexpected '}'; expected '[', '{', or a "
         "literal"},
        {"not an object", "[]",
         "build.json: expected an object holding \"scenes\", found array of 0"},
        {"unknown key", R"({"scenes": [], "scene": []})", "build.json: unknown key \"scene\""},
        {"no scenes", "{}", "build.json: missing \"scenes\""},
        {"scenes not an array", R"({"scenes": {}})",
         "build.json: \"scenes\": expected an array, found object"},
        {"entry not an object", R"({"scenes": [3]})",
         "build.json: scenes[0]: expected an object, found int"},
        {"entry without a file", R"({"scenes": [{"name": "A"}]})",
         "build.json: scenes[0]: missing \"file\""},
        {"entry without a name", R"({"scenes": [{"file": "a.json"}]})",
         "build.json: scenes[0]: missing \"name\""},
        {"typo in an entry", R"({"scenes": [{"name": "A", "flie": "a.json"}]})",
         "build.json: scenes[0]: unknown key \"flie\""},
        {"empty name", R"({"scenes": [{"name": "", "file": "a.json"}]})",
         "build.json: scenes[0]: key \"name\": expected a non-empty string, found an empty string"},
        {"duplicate names",
         R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "build.json: scenes[1]: duplicate scene name \"A\" (also scenes[0])"},
        {"by-name list not an array", R"({"scenes": [], "byName": 1})",
         "build.json: \"byName\": expected an array, found int"},
        {"by-name entry without a file", R"({"scenes": [], "byName": [{"name": "A"}]})",
         "build.json: byName[0]: missing \"file\""},
        {"a name in both lists",
         R"({"scenes": [{"name": "A", "file": "a.json"}], "byName": [{"name": "A", "file": "b.json"}]})",
         "build.json: byName[0]: duplicate scene name \"A\" (also scenes[0])"},
        {"a name twice by name",
         R"({"scenes": [], "byName": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "build.json: byName[1]: duplicate scene name \"A\" (also byName[0])"},
    };
    for (const BrokenList& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty text stands for a missing file, so the file in the folder is deleted instead of
        // being overwritten with nothing.
        if (c.text.empty())
            std::filesystem::remove(content.dir / "build.json");
        else
            content.write("build.json", c.text);
        // Must exist before the manager, whose constructor logs the error.
        LogCapture log;
        engine::World other;
        engine::SceneManager broken(other, content.dir);
        EXPECT_FALSE(broken.isValid());
        // Comparing the whole list also fails on a second, follow-up error.
        EXPECT_EQ(log.errors, std::vector<std::string>{c.message});
        EXPECT_TRUE(broken.buildList().empty());
        // No case lists Menu, yet the refusal must blame the broken list, not an unknown name.
        EXPECT_FALSE(broken.loadNow("Menu"));
        EXPECT_TRUE(
            log.has("scene \"Menu\" cannot be loaded: the build list is broken: " + c.message))
            << "every refused load says why the list is broken";
        EXPECT_TRUE(broken.loadFileNow("scenes/Extra.json"))
            << "a file outside the list still loads";
    }
}

} // namespace
} // namespace scenetest
