// Reading the build list, content/build.json (detail: used by SceneManager only).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine::detail {

// The build list's entries in order (the build index is the position), and under "byName" the
// scenes that are loaded by name only and have no build index (tools, benchmarks). False with
// `error` set to the one message that names the file and the place. Scene files are not
// opened here: a missing one is reported when it is loaded.
bool readBuildList(const std::filesystem::path& contentDir, std::vector<BuildEntry>& out,
                   std::vector<BuildEntry>& byName, std::string& error);

} // namespace engine::detail
