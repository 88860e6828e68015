// MissionTwoSelection_HS: the second world's mission selection (level indices 10-19, "Tank2").
#pragma once

#include "game/menus/MissionSelection.h"

// A stored "Tank2" of 9 or more opens all ten missions, so winning the eighth opens the ninth
// and the tenth; slide-ins wait 2 s at first.
class MissionTwoSelection_HS : public MissionSelection {
  public:
    MissionTwoSelection_HS();
    static void describe(engine::TypeBuilder<MissionTwoSelection_HS>& b);
};
