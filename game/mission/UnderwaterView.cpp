// UnderwaterView: where the water is, the camera kept under its surface with the form, the tint.
#include "game/mission/UnderwaterView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/BikeCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/mission/SmoothFollow.h"

namespace {
// Metres kept between the camera and scenery it is moved in front of, as the follow camera does.
constexpr float kWallGap = 0.5f;
} // namespace

// Takes the first active box in list order whose footprint holds the point, so where boxes overlap
// the earlier one gives the surface. Only the top bounds the height, and `surface` is left
// unwritten when the result is false.
bool UnderwaterView::surfaceAbove(engine::Vec3 point, float& surface) const {
    for (const auto& ref : waters) {
        const engine::SceneObject* water = ref.get();
        if (!water || !water->isActiveInScene()) continue;
        const engine::Vec3 c = water->position();
        const engine::Vec3 size = water->lossyScale();
        // The scale is the full edge length: centre 3 and height 4 put the surface at 5. The abs
        // lets a mirrored box with negative scale work too.
        const float top = c.y + std::abs(size.y) / 2;
        if (std::abs(point.x - c.x) <= std::abs(size.x) / 2 &&
            std::abs(point.z - c.z) <= std::abs(size.z) / 2 && point.y < top) {
            surface = top;
            return true;
        }
    }
    return false;
}

// An enabled SmoothFollow with a target wins over BikeCamera; null when neither has one.
engine::SceneObject* UnderwaterView::followed() const {
    if (const auto* follow = object().getComponent<SmoothFollow>();
        follow && follow->isEnabled() && follow->target.get())
        return follow->target.get();
    if (const auto* bike = object().getComponent<engine::BikeCamera>();
        bike && bike->isEnabled() && bike->target.get())
        return bike->target.get();
    return nullptr;
}

void UnderwaterView::onOverlay() {
    engine::SceneObject& camera = object();
    float surface = 0;
    if (const engine::SceneObject* target = followed();
        target && surfaceAbove(target->position(), surface) && camera.position().y >= surface)
        keepInView(camera, target->position(), surface);
    // Tested after the possible move, so the tint matches where the camera ends up this frame.
    isUnderWater = surfaceAbove(camera.position(), surface);
    if (engine::SceneObject* image = tint.get(); image && image->activeSelf() != isUnderWater)
        image->setActive(isUnderWater);
}

void UnderwaterView::keepInView(engine::SceneObject& camera, engine::Vec3 target,
                                float surface) const {
    engine::Vec3 place = camera.position();
    // A scene file's bad depth must not send the camera to NaN.
    const float depth = std::isfinite(depthBelowSurface) ? std::max(depthBelowSurface, 0.0f) : 0.6f;
    place.y = surface - depth;
    if (auto* physics = world().findSystem<engine::PhysicsWorld>()) {
        const engine::SceneObject* form = followed();
        // The target may be a child, so the climb to the root leaves the whole form out of the
        // cast.
        while (form && form->parent())
            form = form->parent();
        if (const auto hit = physics->linecast(target, place, form)) {
            const engine::Vec3 line = place - target;
            // Stops short of the hit by the gap: a hit at 3 on a line of 5 gives 2.5 / 5, halfway
            // along. A hit closer than the gap puts the camera on the target.
            place = target + line * (std::max(0.0f, hit->distance - kWallGap) / length(line));
        }
    }
    camera.setPosition(place);
    // The move changed the angle to the target, so the earlier rotation no longer fits.
    camera.lookAt(target);
}

void UnderwaterView::describe(engine::TypeBuilder<UnderwaterView>& b) {
    b.field("waters", &UnderwaterView::waters)
        .field("tint", &UnderwaterView::tint)
        .field("depthBelowSurface", &UnderwaterView::depthBelowSurface)
        .privateField("isUnderWater", &UnderwaterView::isUnderWater);
}
