// FlashLight: the light's fading.
#include "game/mission/FlashLight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"

void FlashLight::onUpdate() {
    if (auto* light = object().getComponent<engine::Light>())
        light->intensity -= LightMult * time().deltaTime;
}

void FlashLight::describe(engine::TypeBuilder<FlashLight>& b) {
    b.field("LightMult", &FlashLight::LightMult);
}
