// JoystickEvent: keeps the flying player within its height band while a stick moves it.
#pragma once

#include "game/control/detail/JoystickSubscription.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
struct JoystickMove;
template <typename T> class TypeBuilder;
} // namespace engine

// The band is enforced on moves of "RightJoy", the stick that climbs and dives,
// and, while the player flies, every frame once the player is inside it (so no
// stick, key or gamepad takes the form under the ground); releasing "LeftJoy"
// stops the player's clip animation.
class JoystickEvent : public engine::Component {
  public:
    engine::Ref<engine::Text> HeliSpeeed; // bound in the scene files; nothing reads it
    float maxlowlevel = 0;                // lowest local height of Player
    float maxHeight = 0;                  // highest local height of Player

    void onEnable() override;
    void onFirstRun() override;
    void onLateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<JoystickEvent>& b);

  private:
    void onJoystickMove(const engine::JoystickMove& move);
    void onJoystickMoveEnd(const engine::JoystickMove& move);
    void keepInBand();

    // The object tagged "Player" when this first ran; it is not looked up again.
    engine::Ref<engine::SceneObject> Player;
    bool hasReachedBand = false; // in this flight, the player has been at or above the floor
    controldetail::JoystickSubscription subscription;
};
