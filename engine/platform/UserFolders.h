// Where the game keeps the player's data and settings, by the XDG base directory rules.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/robocity, else $HOME/.local/share/robocity; the override wins over both.
// Absolute, or empty when no home folder is known. Not created here. On Android all three are the
// app's internal storage, which no other app reads and which goes with the app.
std::filesystem::path userDataDir();
// $XDG_CONFIG_HOME/robocity, else $HOME/.config/robocity. Absolute, or empty as above.
std::filesystem::path userConfigDir();
// $XDG_STATE_HOME/robocity, else $HOME/.local/state/robocity: the game's own log files.
std::filesystem::path userStateDir();
// For the --data-dir command-line option; relative to the working folder now. Empty clears it.
void setUserDataDirOverride(std::filesystem::path dir);

} // namespace engine
