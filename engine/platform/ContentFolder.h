// Finding the content folder at run time, so a built or installed program runs from anywhere.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ContentFolderSearch {
    std::filesystem::path folder; // empty when none serves
    std::string problem;          // one line naming the places tried, when folder is empty
};

// `named` (--content DIR) when not empty; else content/ in `programDir`, else ../share/robocity
// from it (the installed data folder). A folder serves when it holds the build list.
ContentFolderSearch findContentFolder(const std::filesystem::path& named,
                                      const std::filesystem::path& programDir);
// The folder of the running program, absolute; empty when the system does not say.
std::filesystem::path programFolder();

} // namespace engine
