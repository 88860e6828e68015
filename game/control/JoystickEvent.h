// JoystickEvent: keeps the flying player within its height band while "RightJoy" is held.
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

// The band is enforced only on moves of "RightJoy", the stick that climbs and
// dives; releasing "LeftJoy" stops the player's clip animation.
class JoystickEvent : public engine::Component {
  public:
    engine::Ref<engine::Text> HeliSpeeed; // bound in the scene files; nothing reads it
    float maxlowlevel = 0;                // lowest local height of Player
    float maxHeight = 0;                  // highest local height of Player

    void onEnable() override;
    void onFirstRun() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<JoystickEvent>& b);

  private:
    void onJoystickMove(const engine::JoystickMove& move);
    void onJoystickMoveEnd(const engine::JoystickMove& move);

    // The object tagged "Player" when this first ran; it is not looked up again.
    engine::Ref<engine::SceneObject> Player;
    controldetail::JoystickSubscription subscription;
};
