// FlashLight: the light's fading.
#include "game/mission/FlashLight.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"

void FlashLight::onUpdate() {
    // A flash fades out and stays out: below 0 a light would darken what it lit.
    if (auto* light = object().getComponent<engine::Light>())
        light->intensity = std::max(0.0f, light->intensity - LightMult * time().deltaTime);
}

void FlashLight::describe(engine::TypeBuilder<FlashLight>& b) {
    b.field("LightMult", &FlashLight::LightMult);
}
