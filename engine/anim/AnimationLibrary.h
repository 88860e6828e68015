// The animation graphs of the game's content, loaded once and shared by every Animator.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/anim/AnimationAsset.h"

namespace engine {

// Reads the graphs file. A file that cannot be read or holds a fault leaves no graph at all
// (every message logged, with the file and the place), so no model plays half a graph.
// No file at all is no graph and no message. Returns whether the file was taken.
bool loadAnimations(const std::filesystem::path& file);
// The same for a text in hand (tests, tools).
bool loadAnimationText(std::string_view text, std::string_view fileName);
// Drops every graph.
void clearAnimations();

// The graph of that name, or null. Stays valid until the next load or clear.
const AnimGraph* findAnimGraph(std::string_view name);
// Counts loads and clears, so a holder of a graph knows when to look it up again.
unsigned animationGeneration();

} // namespace engine
