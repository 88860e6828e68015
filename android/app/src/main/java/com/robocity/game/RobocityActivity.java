// The game's activity: SDL's, with the libraries it loads named.
package com.robocity.game;

import org.libsdl.app.SDLActivity;

public class RobocityActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }
}
