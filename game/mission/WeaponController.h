// WeaponController: the player's weapon switcher on "controls": picks one of four weapons,
// puts it at the current form's rocket nozzle and fires it while the fire button is held.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Needs RoboTransformControler on its own object. WeaponLists, roboweaponlist and
// images hold four entries each: the switch cycles through 0-3.
class WeaponController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> WeaponLists;    // each carries a WeaponLauncher
    std::vector<ObjectRef> roboweaponlist; // the weapon models on the robot
    int32_t CurrentWeapon = 0;
    std::vector<engine::Asset<engine::SpriteAsset>> images; // each weapon's icon
    ObjectRef weaponsbuttons; // the switch button; its Image shows the selected weapon

    // The fire button's press (true) and release (false).
    void onfireweapon(bool setcheckfire);
    void fireweapon();
    void changeweaponsystem();
    void LaunchWeapon(int32_t index);
    void LaunchWeapon();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<WeaponController>& b);

  private:
    void shootEntry(int32_t index);

    bool checkfire = false;
};
