// MissionOneSelection_HS: the first world's values.
#include "game/menus/MissionOneSelection_HS.h"

#include "game/menus/detail/MissionSelectionFields.h"

namespace {
// Supplies the first world's values to the shared MissionSelection; they need static storage
// because the base keeps only a reference.
constexpr MissionWorld kFirstWorld{"Tank1", 10, "Open Tanks1 Level: ", "Mission1"};
}

MissionOneSelection_HS::MissionOneSelection_HS() : MissionSelection(kFirstWorld, 1) {}

void MissionOneSelection_HS::describe(engine::TypeBuilder<MissionOneSelection_HS>& b) {
    describeFields(b);
}
