package com.silkstrike.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL's activity does the work (surface, touch, audio, lifecycle); this
 * names the native libraries it loads, in order. The last one holds the game and its SDL_main.
 */
public class SilkStrikeActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "silkstrike"};
    }
}
