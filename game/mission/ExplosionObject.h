// ExplosionObject: a burst of debris copies thrown apart, each removed after its time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace engine {
template <typename T> class TypeBuilder;
}

class ExplosionObject : public engine::Component {
  public:
    engine::Vec3 Force; // each copy's push is drawn within plus or minus this, per axis
    engine::TemplateRef DebrisTemplate;
    int32_t Num = 0;
    int32_t Scale = 20; // a copy's scale; with RandomScale a whole number from 1 to Scale - 1
    std::vector<engine::Asset<engine::AudioClip>> Sounds;
    float LifeTimeObject = 2; // seconds
    bool RandomScale = false;

    void onFirstRun() override;

    static void describe(engine::TypeBuilder<ExplosionObject>& b);
};
