// The command line: options, their values and the one-line errors.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Checks parseCommandLine through the parse helper, which supplies "content" as the content
// folder. An accepted command line fills options; a refused one leaves it empty and puts the
// message in error, so the tests look at options before reading through it. Together they cover
// values given separately or joined by "=", the defaults, the exact text of each refusal, and the
// help and version texts.
CommandLineParse parse(std::vector<std::string> args) {
    return parseCommandLine(args, "content");
}

TEST(CommandLine, readsEveryOption) {
    CommandLineParse r =
        parse({"--headless", "--scenario", "a.scn", "b.scn", "--scenario", "c.scn", "--data-dir",
               "/tmp/d", "--log", "out.log", "--seed", "42", "--content", "/c"});
    // ASSERT rather than EXPECT: the lines below read through options, so the test has to stop
    // here when parsing failed, and the streamed error says why.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->isHeadless);
    // One --scenario takes file after file up to the next option, and a second one adds to the
    // list: a.scn and b.scn come from the first, c.scn from the second.
    EXPECT_EQ(r.options->scenarioFiles, (std::vector<std::string>{"a.scn", "b.scn", "c.scn"}));
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_EQ(r.options->logFile, "out.log");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->contentDir, "/c");
}

TEST(CommandLine, takesAValueJoinedByAnEqualsSign) {
    CommandLineParse r = parse({"--headless", "--scenario=a.scn", "b.scn", "--seed=42",
                                "--log=--odd.log", "--content=/c=d", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(r.options) << r.error;
    // The joined form does not close the list: b.scn, standing alone after --scenario=a.scn, is
    // still taken as a second file.
    EXPECT_EQ(r.options->scenarioFiles, (std::vector<std::string>{"a.scn", "b.scn"}));
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->logFile, "--odd.log"); // joined, a value may look like an option
    EXPECT_EQ(r.options->contentDir, "/c=d");   // only the first "=" splits
    EXPECT_EQ(r.options->dataDir, "/tmp/d");

    CommandLineParse size = parse({"--size=800x600"});
    ASSERT_TRUE(size.options) << size.error;
    EXPECT_EQ(size.options->windowWidth, 800);
}

TEST(CommandLine, versionNamesTheGameAndItsVersion) {
    CommandLineParse r = parse({"--version"});
    // --version is accepted alone, with neither --headless nor a scenario.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->showVersion);
    // Only the start of the text is fixed, the blank included, so a new version number does not
    // break the test.
    EXPECT_TRUE(versionText().starts_with("robocity ")) << versionText();
    EXPECT_NE(helpText().find("--version"), std::string::npos);
}

TEST(CommandLine, readsTheWindowOptions) {
    CommandLineParse r =
        parse({"--gles", "--mute", "--fullscreen", "--settings", "s.json", "--size", "800x600"});
    ASSERT_TRUE(r.options) << r.error;
    // These options need a window, so --headless is left out here; giving both is among the
    // refusals tested below.
    EXPECT_FALSE(r.options->isHeadless);
    EXPECT_TRUE(r.options->isEs);
    EXPECT_TRUE(r.options->isMuted);
    EXPECT_TRUE(r.options->isFullscreen);
    EXPECT_EQ(r.options->settingsFile, "s.json");
    EXPECT_EQ(r.options->windowWidth, 800);
    EXPECT_EQ(r.options->windowHeight, 600);
}

TEST(CommandLine, defaults) {
    CommandLineParse r = parse({"--headless", "--scenario", "a.scn"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->seed, 1u);
    // This default is the second argument that parse hands to parseCommandLine; a different folder
    // there would change the expected value.
    EXPECT_EQ(r.options->contentDir, "content");
    EXPECT_EQ(r.options->dataDir, "");
    EXPECT_FALSE(r.options->showHelp);
    EXPECT_FALSE(r.options->isEs);
    EXPECT_FALSE(r.options->isMuted);
    EXPECT_EQ(r.options->windowWidth, 1280);
    EXPECT_EQ(r.options->windowHeight, 720);
}

TEST(CommandLine, refusesBadOptionsInOneLine) {
    // The common start of the size refusals; each case appends the value found, in quotes. Both
    // bounds are tried: 100x720 has a width under 160, 1280x99999 a height over 16384.
    const char* kBadSize =
        "--size needs WIDTHxHEIGHT, each from 160 to 16384 (such as 1280x720), found ";
    // Each case pairs the arguments with the exact message expected. An option is not taken as the
    // value of the one before it, so --scenario followed by --headless reads as a missing file. An
    // empty joined value counts as missing too: "--seed=" gives the same message as a bare --seed,
    // while "--seed=x" quotes what was found.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"stray.scn"}, "unexpected argument \"stray.scn\" (scenario files follow --scenario)"},
        {{"--scenario"}, "--scenario needs a file"},
        {{"--scenario", "--headless"}, "--scenario needs a file"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 up, found \"abc\""},
        {{"--seed", "1.5"}, "--seed needs a whole number from 0 up, found \"1.5\""},
        {{"--log"}, "--log needs a file"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--content", "--headless"}, "--content needs a folder"},
        {{"--settings"}, "--settings needs a file"},
        {{"--size"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280"}, kBadSize + std::string("\"1280\"")},
        {{"--size", "1280x"}, kBadSize + std::string("\"1280x\"")},
        {{"--size", "x720"}, kBadSize + std::string("\"x720\"")},
        {{"--size", "100x720"}, kBadSize + std::string("\"100x720\"")},
        {{"--size", "1280x99999"}, kBadSize + std::string("\"1280x99999\"")},
        {{"--size", "12.5x720"}, kBadSize + std::string("\"12.5x720\"")},
        {{"--headless", "--gles"}, "--gles is for the window, and --headless opens none"},
        {{"--fullscreen", "--headless"},
         "--fullscreen is for the window, and --headless opens none"},
        {{"--headless", "--size", "800x600", "--gles"},
         "--size is for the window, and --headless opens none"},
        {{"--seed="}, "--seed needs a number"},
        {{"--scenario="}, "--scenario needs a file"},
        {{"--seed=x"}, "--seed needs a whole number from 0 up, found \"x\""},
        {{"--mute=yes"}, "--mute takes no value, found \"--mute=yes\""},
        {{"--frobnicate=1"}, "unknown option --frobnicate"},
    };
    for (const auto& [args, message] : cases) {
        CommandLineParse r = parse(args);
        // EXPECT lets the loop go on to the remaining cases after a failure. args[0] labels the
        // failing case, so every case needs at least one argument.
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.error, message);
        // Not covered by the comparison above: an expected message that itself held a line break
        // would match there and fail only here.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, helpListsEveryOption) {
    CommandLineParse r = parse({"--help"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->showHelp);
    // The list is kept by hand, so a new option goes unchecked until it is added here. --version
    // is looked for in its own test.
    for (const char* option :
         {"--headless", "--scenario", "--data-dir", "--log", "--seed", "--content", "--gles",
          "--mute", "--fullscreen", "--size", "--settings", "--help"}) {
        EXPECT_NE(helpText().find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace app
