// Test helpers for the store: a scratch folder and a capture of logged error lines.
#pragma once

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace robocity_test {

// Removed with everything in it, even after a test made parts of it read-only.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "store_test.XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
        EXPECT_FALSE(path.empty()) << "mkdtemp failed for " << pattern;
    }
    ~TempFolder() {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            chmod(it->path().c_str(), 0700);
        chmod(path.c_str(), 0700);
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

using testsupport::LogCapture;

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace robocity_test
