// The game's component types: each game module's registration is called from here.
#include "app/GameComponents.h"

#include "game/combat/CombatRegistration.h"
#include "game/control/ControlRegistration.h"
#include "game/mission/MissionRegistration.h"
#include "game/services/ServiceRegistration.h"

void registerGameComponents() {
    registerServiceComponents();
    registerMissionComponents();
    registerCombatComponents();
    registerControlComponents();
}
