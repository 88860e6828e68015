// The robocity program: the game's components, then the command line and the game (app/App.h).
// Everything else is in the game's library, which Android loads as libmain.so; SDL_main.h names
// this main SDL_main there, the entry SDL's Java side calls.
#ifdef __ANDROID__
#include <SDL_main.h>
#endif

#include "app/App.h"
#include "app/GameComponents.h"

int main(int argc, char** argv) {
    registerGameComponents();
    return runApp(argc, argv);
}
