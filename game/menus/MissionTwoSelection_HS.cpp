// MissionTwoSelection_HS: the second world's values.
#include "game/menus/MissionTwoSelection_HS.h"

#include "game/menus/detail/MissionSelectionFields.h"

namespace {
// Supplies the second world's values to the shared MissionSelection; a stored 9 already counts as
// complete and is raised to 10.
constexpr MissionWorld kSecondWorld{"Tank2", 9, "Open Truck2 Level: ", "Mission2"};
}

MissionTwoSelection_HS::MissionTwoSelection_HS() : MissionSelection(kSecondWorld, 2) {}

void MissionTwoSelection_HS::describe(engine::TypeBuilder<MissionTwoSelection_HS>& b) {
    describeFields(b);
}
