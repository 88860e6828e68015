// The content reader on SDL's streams keeps the plain reader's answers, and the content folder is
// found beside the program.
#include "engine/platform/ContentFolder.h"
#include "engine/platform/ContentStreams.h"
#include "engine/platform/LogFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the content reader, the content folder search and the log rotation against real files in a
// temporary folder made afresh for each test. The first test reads the same paths with
// readRegularFile and readContentStream and compares the answers. The next swaps the reader behind
// readContentFile, which is state shared by the whole process, so TearDown puts the default back.
// The remaining two build up a folder tree step by step and check which path the engine picks
// after each step.
class ContentReader : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "robocity-content-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own writable
        // buffer, and the folder is known only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        engine::setContentReader({});
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code error;
        fs::remove_all(dir, error);
    }
    fs::path dir;
};

TEST_F(ContentReader, StreamsGiveThePlainReadersTextsAndReasons) {
    std::ofstream(dir / "scene.json") << "{\"objects\": []}";
    std::ofstream(dir / "empty.json").flush();
    // The reads below allow 16 bytes: this file sits exactly on the limit and the next is one byte
    // over.
    std::ofstream(dir / "limit.json") << std::string(16, 'x');
    std::ofstream(dir / "big.json") << std::string(17, 'x');
    fs::create_directory(dir / "folder");
    // Nothing ever writes to this pipe, so a reader that simply opened and waited would hang the
    // test.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The link leads to a device that never reaches an end, so a reader cannot rely on finding
    // one.
    fs::create_symlink("/dev/zero", dir / "zero");
    for (const char* name : {"scene.json", "empty.json", "limit.json", "big.json", "folder", "pipe",
                             "zero", "missing"}) {
        const engine::FileText plain = engine::readRegularFile(dir / name, 16);
        const engine::FileText stream = engine::readContentStream(dir / name, 16);
        EXPECT_EQ(stream.text, plain.text) << name;
        EXPECT_EQ(stream.problem, plain.problem) << name;
        EXPECT_EQ(stream.isMissing, plain.isMissing) << name;
    }
}

TEST_F(ContentReader, ContentFilesGoThroughTheInstalledReader) {
    std::ofstream(dir / "build.json") << "[]";
    EXPECT_EQ(engine::readContentFile(dir / "build.json", 16).text, "[]");
    fs::path asked;
    engine::setContentReader([&](const fs::path& file, size_t) {
        asked = file;
        return engine::FileText{"from the stream", false, {}};
    });
    EXPECT_EQ(engine::readContentFile(dir / "build.json", 16).text, "from the stream");
    EXPECT_EQ(asked, dir / "build.json");
    engine::setContentReader({});
    EXPECT_EQ(engine::readContentFile(dir / "build.json", 16).text, "[]");
}

TEST_F(ContentReader, TheContentFolderIsNamedOrBesideTheProgramOrInstalled) {
    const fs::path bin = dir / "tree" / "bin";
    const fs::path installed = dir / "tree" / "share" / "robocity";
    fs::create_directories(bin);
    fs::create_directories(installed);
    std::ofstream(dir / "notafolder").flush();

    // An empty first argument means that no folder was named, which leaves the two places derived
    // from bin.
    engine::ContentFolderSearch none = engine::findContentFolder({}, bin);
    EXPECT_TRUE(none.folder.empty());
    // The installed place is reached from the program's parent: tree/bin gives
    // tree/share/robocity.
    EXPECT_EQ(none.problem, "no content folder with a build.json in " + (bin / "content").string() +
                                " or " + installed.string() + " (--content DIR names one)");

    std::ofstream(installed / "build.json") << "[]";
    EXPECT_EQ(engine::findContentFolder({}, bin).folder, installed);
    fs::create_directories(bin / "content");
    EXPECT_EQ(engine::findContentFolder({}, bin).folder, installed)
        << "a folder without a build list does not serve";
    std::ofstream(bin / "content" / "build.json") << "[]";
    EXPECT_EQ(engine::findContentFolder({}, bin).folder, bin / "content");

    // This folder has no build.json of its own, yet it is taken: a named folder goes ahead of the
    // search and is not held to the build list.
    EXPECT_EQ(engine::findContentFolder(dir, bin).folder, dir);
    EXPECT_EQ(engine::findContentFolder(dir / "nowhere", bin).problem,
              "the content folder " + (dir / "nowhere").string() +
                  " does not exist (--content DIR names it)");
    EXPECT_EQ(engine::findContentFolder(dir / "notafolder", bin).problem,
              "the content folder " + (dir / "notafolder").string() +
                  " is not a folder (--content DIR names it)");
}

// Four runs' logs in the state folder: the fifth run's start drops the oldest and moves the rest.
TEST_F(ContentReader, TheLogFilesKeepTheLastRuns) {
    // Neither level of this path exists yet, so the first rotation has to create them for the log
    // to be written.
    const fs::path folder = dir / "state" / "robocity";
    for (int run = 1; run <= 5; ++run) {
        const fs::path log = engine::rotateLogFiles(folder);
        ASSERT_EQ(log, folder / "robocity.log");
        std::ofstream(log) << "run " << run;
    }
    const std::pair<const char*, const char*> kept[] = {{"robocity.log", "run 5"},
                                                        {"robocity.1.log", "run 4"},
                                                        {"robocity.2.log", "run 3"},
                                                        {"robocity.3.log", "run 2"}};
    for (const auto& [name, text] : kept) {
        std::ifstream in(folder / name);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, text) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "robocity.4.log"));
    std::ofstream(dir / "file").flush();
    // An empty path is how the caller learns that there is no log file to open.
    EXPECT_EQ(engine::rotateLogFiles(dir / "file"), fs::path()) << "a file where the folder goes";
}

} // namespace
