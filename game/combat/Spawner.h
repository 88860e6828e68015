// Spawner: keeps the enemy cars topped up: drops a copy of its template from above its point
// at an interval while fewer than its cap are active.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// Counts the active objects tagged "Enemy"; times are the game clock's.
class Spawner : public engine::Component {
  public:
    engine::TemplateRef ObjectSpawn; // while unbound the spawner does nothing
    float TimeSpawn = 20;            // seconds between two spawns
    float ObjectCount = 0;           // the cap
    int32_t Radiun = 0;              // half-width of the square where copies appear, whole units

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<Spawner>& b);

  private:
    float timeSpawnTemp = 0;
};
