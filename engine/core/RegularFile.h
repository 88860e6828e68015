// Reading a file the game was given: only a regular file, and only up to a size, so a pipe, a
// device or a folder in a file's place gets a message instead of a hang or endless memory. Content
// files go through one reader that the platform may replace (SDL's streams read a phone's APK).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Scene, template, build-list, sound-recipe and material files: far above the biggest city.
constexpr size_t kMaxContentFileBytes = 64u << 20;

struct FileText {
    std::optional<std::string> text; // the whole file, when it could be read
    bool isMissing = false;          // there is no such file
    // Why there is no text, as the end of "FILE: cannot read: ...": "it is a folder",
    // "it is not a regular file (a pipe, a device or a socket)", "it is larger than 16 MB",
    // or the system's words.
    std::string problem;
};

// Opens without waiting (a pipe with no writer does not block) and reads at most maxBytes.
FileText readRegularFile(const std::filesystem::path& file, size_t maxBytes);
// Only the checks of readRegularFile, nothing read: `text` stays empty and `problem` is empty when
// the file is a regular one within maxBytes.
FileText checkRegularFile(const std::filesystem::path& file, size_t maxBytes);

// Every file of the content folder (scenes, templates, the build list, materials, sound recipes,
// fonts) is read through this: readRegularFile until the platform installs its own reader.
FileText readContentFile(const std::filesystem::path& file, size_t maxBytes);
using ContentReader = std::function<FileText(const std::filesystem::path& file, size_t maxBytes)>;
// Main thread, before any content is read; an empty reader puts readRegularFile back.
void setContentReader(ContentReader reader);

// "16 MB", "64 KB", "300 bytes": a limit as messages and documents state it.
std::string describeBytes(size_t bytes);

} // namespace engine
