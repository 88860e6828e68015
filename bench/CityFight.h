// The full fight of "The City 1" at level index 19, shared by M2 (headless) and R1 (in the
// window): every enemy gun firing as fast as its launcher allows, rounds topped up to 200 in
// flight over the city, and a traffic car blown up every tenth frame so that wrecks are always
// flying. The player's form is kept alive and the kill count at 0, so that neither dialog freezes
// the fight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "game/combat/DamageManager.h"
#include "game/combat/RocketColisionChecker.h"
#include "game/mission/WeaponLauncher.h"

namespace engine {
class SceneManager;
}

namespace bench {

class Run;

// What the fight drives each frame: the enemy guns, the rounds, the traffic to blow up.
class Fight {
  public:
    explicit Fight(engine::World& world);
    bool isArmed() const { return roundTemplate && !traffic.empty() && form.get(); }
    size_t gunCount() const { return guns.size(); }
    // The fight's part of frame `index`, before the world steps.
    void frame(int index);

  private:
    void collectGuns(engine::SceneObject& o);
    void topUpRounds();
    void wreckNext();

    engine::World& world;
    struct Shooter {
        engine::Ref<DamageManager> receiver;
        int32_t fullHP;
    };
    std::vector<engine::Ref<WeaponLauncher>> guns;
    std::vector<Shooter> shooters;
    const engine::Template* roundTemplate = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> traffic;
    RocketColisionChecker* destruction = nullptr;
    engine::Ref<engine::SceneObject> form;
    size_t nextCar = 0;
};

// The city loaded at level index 19 and its mission started, a second into play. False, with the
// run failed saying why, when that does not happen.
bool startFight(engine::World& world, engine::SceneManager& scenes, Run& run);

} // namespace bench
