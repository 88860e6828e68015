// Reading a file the game was given: regular files under a limit, and the reason for the rest.
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::readRegularFile;

// Gives each test a fresh folder of its own, so fixed names such as "a.json" cannot collide
// between tests or parallel runs.
class RegularFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "robocity-file-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so `pattern` holds the real
        // folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code error;
        // The error_code form does not throw for file system errors, so failed cleanup does not
        // fail the test.
        fs::remove_all(dir, error);
    }
    fs::path dir;
};

// The text is exactly 8 characters, equal to the limit, which is therefore inclusive. An empty
// file gives an empty string, which is different from no text at all.
TEST_F(RegularFile, ReadsARegularFileWholeUpToItsLimit) {
    std::ofstream(dir / "a.json") << "{\"a\": 1}";
    const engine::FileText read = readRegularFile(dir / "a.json", 8);
    ASSERT_TRUE(read.text) << read.problem;
    EXPECT_EQ(*read.text, "{\"a\": 1}");
    std::ofstream(dir / "empty.json").flush();
    EXPECT_EQ(readRegularFile(dir / "empty.json", 8).text, std::string());
}

TEST_F(RegularFile, EverythingElseGivesItsReasonAtOnce) {
    fs::create_directory(dir / "folder");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not guard against it would hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The device never ends, and it is reached through a link, so the check must apply to what the
    // link points at.
    fs::create_symlink("/dev/zero", dir / "zero");
    // Nine bytes, one more than the limit of 8 used below.
    std::ofstream(dir / "big") << std::string(9, 'x');
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "it is a folder"},
        {"pipe", "it is not a regular file (a pipe, a device or a socket)"},
        {"zero", "it is not a regular file (a pipe, a device or a socket)"},
        {"big", "it is larger than 8 bytes"},
        {"missing", "No such file or directory"},
    };
    for (const auto& [name, why] : cases) {
        const engine::FileText read = readRegularFile(dir / name, 8);
        EXPECT_FALSE(read.text) << name;
        EXPECT_EQ(read.problem, why) << name;
        EXPECT_EQ(read.isMissing, std::string(name) == "missing") << name;
    }
}

// The largest unit that divides evenly is used: 16 << 20 is 16 times 1024 * 1024, 64 << 10 is 64
// times 1024, and 1000 is no multiple of 1024, so it stays in bytes.
TEST(DescribeBytes, NamesTheUnitALimitIsWholeIn) {
    EXPECT_EQ(engine::describeBytes(16u << 20), "16 MB");
    EXPECT_EQ(engine::describeBytes(64u << 10), "64 KB");
    EXPECT_EQ(engine::describeBytes(1000), "1000 bytes");
}

} // namespace
