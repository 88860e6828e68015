// The materials file: good entries load, bad ones are named in the log and skipped, missing names
// fall back.
#include <gtest/gtest.h>

#include "TestCity.h"

namespace rendertest {
namespace {

using namespace engine;

// Feeds small JSON texts, and at the end the game's own file, to a fresh MaterialLibrary and
// checks what it holds and what it logs. Loading answers for the file as a whole, so it succeeds
// even when an entry is refused. After that, find looks a name up and gives -1 for none, while
// resolve gives an index that can be drawn with, logging a missing name. LogCapture is made before
// the library so that its errors are counted from the start.
TEST(MaterialLibraryTest, EachEntryLoadsOrIsRefusedWithItsName) {
    struct Case {
        const char* entry;
        bool loads;
        Color color;
        SurfacePattern pattern;
    };
    // Hex pairs are divided by 255, so 80 becomes 128 / 255, and a fourth pair is the alpha.
    // Without one, or with a list of three numbers, alpha is 1. A field left out keeps the value
    // of a plain Material. An unknown key refuses the entry, so a misspelt field cannot pass
    // unnoticed.
    const Case cases[] = {
        {R"({"color": "#ff8000"})", true, {1, 128 / 255.0f, 0, 1}, SurfacePattern::None},
        {R"({"color": "#00000080"})", true, {0, 0, 0, 128 / 255.0f}, SurfacePattern::None},
        {R"({"color": [0.25, 0.5, 1]})", true, {0.25f, 0.5f, 1, 1}, SurfacePattern::None},
        {R"({"color": [0.2, 0.4, 0.6], "pattern": "windows"})",
         true,
         {0.2f, 0.4f, 0.6f, 1},
         SurfacePattern::Windows},
        {R"({"pattern": "road"})", true, Material{}.color, SurfacePattern::Road},
        {R"({})", true, Material{}.color, SurfacePattern::None},
        {R"({"color": "#ff80"})", false, {}, {}},
        {R"({"color": "#gg0000"})", false, {}, {}},
        {R"({"color": [1, 2, 3]})", false, {}, {}},
        {R"({"color": [0.5, 0.5]})", false, {}, {}},
        {R"({"color": 7})", false, {}, {}},
        {R"({"pattern": "stripes"})", false, {}, {}},
        {R"({"colour": "#ffffff"})", false, {}, {}},
        {R"("#ffffff")", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        MaterialLibrary library;
        ASSERT_TRUE(library.loadText(std::string(R"({"Paint": )") + c.entry + "}", "test.json"));
        const int index = library.find("Paint");
        if (c.loads) {
            // Index 0 is what resolve gives for missing names, so a loaded material must lie above
            // it.
            ASSERT_GT(index, 0);
            EXPECT_EQ(library.at(index).color, c.color);
            EXPECT_EQ(library.at(index).pattern, c.pattern);
            EXPECT_TRUE(log.errors().empty());
        } else {
            EXPECT_EQ(index, -1);
            // Exactly one error an entry, naming both the file and the material, so that whoever
            // edits the file can find it.
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_NE(log.errors()[0].find("test.json"), std::string::npos);
            EXPECT_NE(log.errors()[0].find("\"Paint\""), std::string::npos);
        }
    }
}

TEST(MaterialLibraryTest, ABadEntryDoesNotStopTheOthers) {
    LogCapture log;
    MaterialLibrary library;
    ASSERT_TRUE(library.loadText(
        R"({"A": {"color": "#112233"}, "B": {"color": "red"}, "C": {"emission": [1, 1, 0]}})",
        "mixed.json"));
    EXPECT_GT(library.find("A"), 0);
    EXPECT_EQ(library.find("B"), -1);
    ASSERT_GT(library.find("C"), 0);
    EXPECT_EQ(library.at(library.find("C")).emission, (Color{1, 1, 0, 1}));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(MaterialLibraryTest, UnreadableOrMalformedFilesAreRefused) {
    LogCapture log;
    MaterialLibrary library;
    EXPECT_FALSE(library.loadFile("/nonexistent/materials.json"));
    EXPECT_FALSE(library.loadText("{ not json", "broken.json"));
    EXPECT_FALSE(library.loadText("[1, 2]", "array.json"));
    // One error for each of the three refusals. The array is valid JSON but not an object of named
    // entries.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(log.countContaining("broken.json"), 1);
}

TEST(MaterialLibraryTest, ResolveFallsBackOnceAndEmptyMeansDefault) {
    LogCapture log;
    MaterialLibrary library;
    EXPECT_EQ(library.resolve("Ghost"), 0);
    EXPECT_EQ(library.resolve("Ghost"), 0);
    EXPECT_EQ(library.resolve("Other ghost"), 0);
    // Three lookups but two errors: a missing name is logged the first time only, so a material
    // asked for again does not flood the log.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(library.resolve(""), library.find("Default"));
    EXPECT_EQ(library.at(0).color, (Color{1, 0, 1, 1}));

    // A file may redefine the built-in default.
    ASSERT_TRUE(library.loadText(R"({"Default": {"color": "#000000"}})", "dark.json"));
    // The empty name follows the new definition, black in place of the built-in colour.
    EXPECT_EQ(library.at(library.resolve("")).color, (Color{0, 0, 0, 1}));
}

TEST(MaterialLibraryTest, TheGamesMaterialsFileLoadsCleanly) {
    LogCapture log;
    MaterialLibrary library;
    ASSERT_TRUE(library.loadFile(ROBOCITY_SOURCE_DIR "/content/materials.json"));
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    for (const char* used : {"Road", "BuildingCream", "Yellow", "Red", "Green", "Blue"})
        EXPECT_GT(library.find(used), 1) << used;
}

} // namespace
} // namespace rendertest
