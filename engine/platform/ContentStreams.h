// The content reader on SDL's file streams: a phone's APK assets, plain files on desktop.
#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/core/RegularFile.h"

namespace engine {

// Reads `file` through an SDL stream, at most maxBytes, with readRegularFile's messages. On desktop
// the plain-file checks come first, since SDL would wait forever on a pipe in a file's place.
FileText readContentStream(const std::filesystem::path& file, size_t maxBytes);
// Makes readContentStream the reader of every content file (engine::readContentFile).
void installContentStreams();

} // namespace engine
