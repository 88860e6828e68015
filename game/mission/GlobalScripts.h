// GlobalScripts: the values shared by every scene for the whole run of the game.
#pragma once

#include <cstdint>

// Never instantiated. Only static values and the persistent store survive a
// scene load, so the mission chosen on a selection screen travels here.
class GlobalScripts {
  public:
    enum class GameState : int32_t { GameReady = 0, GamePlaying = 1 };

    GlobalScripts() = delete;

    static int32_t mainmenu_checkbt;
    static GameState gameState;
    static float damage_player;
    static bool HeadShot;
    static int32_t DimndCount;
    // 0-based mission: 0-9 the first world, 10-19 the second. Written by the
    // mission selection screens just before the mission scene loads.
    static int32_t CurrLevelIndex;
    static bool currIndex;

    // Makes the values readable as static:GlobalScripts.NAME, with their present
    // values as start values; calling it again does nothing.
    static void registerStatics();
};
