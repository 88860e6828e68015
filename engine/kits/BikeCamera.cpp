// BikeCamera: following the bike from behind.
#include "engine/kits/BikeCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vec3.h"

namespace engine {
namespace {
// Keeps a NaN or infinite tuning value from spreading into the camera's position, where later
// easing would carry it on.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

void BikeCamera::onLateUpdate() {
    const SceneObject* bike = target.get();
    if (!bike) return;
    SceneObject& self = object();
    Vec3 heading = bike->forward();
    heading.y = 0;
    // A target pointing almost straight up or down has no level heading to normalise, so the
    // world's forward stands in. The limit is on the squared length: 1e-8 means a length of
    // 0.0001.
    heading = lengthSquared(heading) > 1e-8f ? normalized(heading) : Vec3::forward();
    const Vec3 anchor = bike->position();
    const Vec3 wanted = anchor - heading * finiteOr(distance, 0) + Vec3::up() * finiteOr(height, 0);
    const float sharpness = finiteOr(followSharpness, 0);
    if (sharpness <= 0) {
        self.setPosition(wanted);
    } else {
        // Frame-rate independent easing: the same share of the gap closes per second.
        const float share = 1 - std::exp(-sharpness * time().deltaTime);
        // At sharpness 6 and a step of 1/60 s the share is 1 - e^-0.1, about 0.095 of the gap. A
        // zero step moves nothing.
        self.setPosition(lerp(self.position(), wanted, share));
    }
    // Aimed after the move, since the direction depends on where the camera now stands.
    self.lookAt(anchor + Vec3::up() * finiteOr(lookHeight, 0));
}

void BikeCamera::describe(TypeBuilder<BikeCamera>& b) {
    b.field("target", &BikeCamera::target)
        .field("distance", &BikeCamera::distance)
        .field("height", &BikeCamera::height)
        .field("lookHeight", &BikeCamera::lookHeight)
        .field("followSharpness", &BikeCamera::followSharpness);
}

} // namespace engine
