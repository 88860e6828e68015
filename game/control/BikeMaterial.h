// BikeMaterial: dresses the bike in the colour set of the robot chosen in the showroom.
#pragma once

#include "game/control/detail/SkinDressing.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Reads "Robot" from the store once, when it first runs: skin 0 wears Yellow,
// 1 Green, 2 Red; any other value leaves the bike as the scene made it.
class BikeMaterial : public engine::Component {
  public:
    controldetail::MaterialSet materials;   // bound in the scene files; nothing reads it
    controldetail::MaterialSet Yellow;      // skin 0
    controldetail::MaterialSet Red;         // skin 2
    controldetail::MaterialSet Green;       // skin 1
    controldetail::MaterialSet blue;        // bound in the scene files; nothing reads it
    engine::Ref<engine::SceneObject> head1; // the part whose renderers are re-dressed

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<BikeMaterial>& b);
};
