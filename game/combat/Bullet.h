// Bullet: a straight-flying bullet that lives two seconds of real time.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Moves 0.8 units a second of scaled time along its forward; a pause stops the motion but
// not the clock of its life.
class Bullet : public engine::Component {
  public:
    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<Bullet>& b);

  private:
    float startTime = 0; // real seconds since the start
};
