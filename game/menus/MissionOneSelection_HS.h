// MissionOneSelection_HS: the first world's mission selection (level indices 0-9, "Tank1").
#pragma once

#include "game/menus/MissionSelection.h"

// A stored "Tank1" of 10 or more opens all ten missions; slide-ins wait 1 s at first.
class MissionOneSelection_HS : public MissionSelection {
  public:
    MissionOneSelection_HS();
    static void describe(engine::TypeBuilder<MissionOneSelection_HS>& b);
};
