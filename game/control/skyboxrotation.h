// skyboxrotation: turns the scene's sky with the game clock.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Skybox;
template <typename T> class TypeBuilder;
} // namespace engine

// The sky's "_Rotation" is the game clock times speed, so the sky turns at
// speed degrees per second and stands still while the game is paused. A scene
// without a sky has nothing to turn.
class skyboxrotation : public engine::Component {
  public:
    float speed = 0; // degrees per second

    void onUpdate() override;

    static void describe(engine::TypeBuilder<skyboxrotation>& b);

  private:
    // The scene's sky, kept between frames because a search walks the whole
    // scene; searched for again only while there is none (a sky shown later).
    engine::Ref<engine::Skybox> sky;
};
