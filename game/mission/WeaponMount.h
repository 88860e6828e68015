// WeaponMount: a player's weapon that rides on the current form's nozzle while it is selected.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// On each of the four weapons of the WeaponController on "controls". Firing puts the
// selected weapon at the nozzle; this keeps it there between shots too, so a seeking
// launcher searches and keeps its lock from where the player aims, not from where it
// last fired. Its lock-on markers show only while it is the selected weapon and the
// HUD's weapon button is up in a running game (not paused, no dialog).
class WeaponMount : public engine::Component {
  public:
    void onLateUpdate() override;

    static void describe(engine::TypeBuilder<WeaponMount>& b);
};
