// Droid: an enemy droid that patrols its path, notices its quarry within a range, turns to it,
// closes in, fires its own weapon and stops for good when its health runs out.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;
struct FieldInfo;
struct OperationInfo;
template <typename T> class TypeBuilder;

// The states in order; scene files and scenarios read them as integers.
enum class DroidState { Patrol, Notice, Turn, CloseIn, Fire, Dead };

// The patrol is the PathFollower on the same object (paused while the droid is busy with its
// quarry, resumed when it loses it). The droid knows nothing of the game: it fires by calling
// the operation `fireOperation` of the component `fireComponent` on `weapon` every frame it
// fires (the weapon's own rate decides what leaves), and it reads its health from the field
// `healthField` of the component `healthComponent` on its own object: at 0 or less it is dead,
// whatever then happens to its object is the health component's business. A component or
// operation the registry does not know is logged once, and the droid goes on unarmed.
class Droid : public Component {
  public:
    std::string targetTag = "Player"; // the quarry: the nearest object active with this tag
    float noticeRange = 40;           // metres: noticed within, lost beyond
    float noticeSeconds = 0.5f;       // the pause between noticing and turning
    float turnDegreesPerSecond = 120;
    float facingDegrees = 10; // facing the quarry within this angle
    float fireRange = 20;     // metres: fires within, closes in beyond
    float chaseSpeed = 4;     // metres a second while closing in
    Ref<SceneObject> weapon;  // what carries the fire operation; the droid itself when unset
    std::string fireComponent = "WeaponLauncher";
    std::string fireOperation = "Shoot";
    std::string healthComponent = "DamageManager";
    std::string healthField = "HP";

    DroidState state() const { return current; }
    // Stops it for good: no patrol, no turning, no fire.
    void die();

    void onUpdate() override;

    static void describe(TypeBuilder<Droid>& b);

  private:
    SceneObject* findQuarry() const;
    bool isOutOfHealth();
    bool turnTo(const SceneObject& quarry, float dt);
    void fire();
    void patrol(bool isWalking);

    DroidState current = DroidState::Patrol;
    float stateSeconds = 0; // time in the current state
    bool isUnarmed = false; // the fire call could not be found: logged once
    Ref<SceneObject> quarry;
    // Found by name once, not every frame; found again once the component goes away.
    Ref<Component> healthFound;
    const FieldInfo* healthValue = nullptr;
    Ref<Component> gunFound;
    const OperationInfo* gunFire = nullptr;
};

} // namespace engine
