// The desktop game: the first scene of the build list, played in the window until it closes.
#pragma once

namespace app {

class GameWindow;
struct AppOptions;

// Plays build index 0 with the player's store, sound on the device unless muted, and the desktop
// services. The exit status: 0 when the window closed or the game quit, 2 when the store or the
// first scene cannot be opened (said in one line on stderr).
int runDesktopGame(GameWindow& window, const AppOptions& options);

} // namespace app
