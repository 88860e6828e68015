// WeaponLauncher: the lock-on markers drawn over the view of the main camera.
#include "game/mission/WeaponLauncher.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/ui/Overlay.h"

namespace {

// The main camera that draws the scene; null in a scene without one.
const engine::Camera* renderingCamera(const engine::World& world) {
    const engine::SceneObject* eye = world.findByTag("MainCamera");
    const engine::Camera* camera = eye ? eye->getComponent<engine::Camera>() : nullptr;
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

} // namespace

void WeaponLauncher::onOverlay() {
    if (!Seeker) return;
    if (const engine::SceneObject* locked = target.get()) drawMarker(*locked, true);
    for (const std::string& tag : TargetTag) {
        world().forEachByTag(tag, [&](const engine::SceneObject& candidate) {
            if (isLockable(candidate)) drawMarker(candidate, false);
        });
    }
}

void WeaponLauncher::drawMarker(const engine::SceneObject& marked, bool isLocked) {
    if (!ShowHUD) return;
    const engine::Camera* camera = renderingCamera(world());
    if (!camera) return;
    const engine::SceneObject& eye = camera->object();
    const engine::Vec3 seen = marked.position() - eye.position();
    if (!(engine::dot(engine::normalized(seen), eye.forward()) > 0.5f)) return;
    engine::Overlay& overlay = engine::overlay();
    const engine::Vec2 screen = overlay.screenSize();
    const engine::Mat4 viewProjection =
        engine::Mat4::perspective(camera->fieldOfView, screen.x / screen.y, camera->nearClip,
                                  camera->farClip) *
        engine::Mat4::view(eye.position(), eye.rotation());
    const engine::Vec3 ndc = viewProjection * marked.position();
    // Screen points count from the bottom left; the overlay's rectangles from the top left.
    const float x = (ndc.x + 1) * 0.5f * screen.x;
    const float top = screen.y - (ndc.y + 1) * 0.5f * screen.y;
    const float half = std::trunc(kMarkerPixels / 2);
    const engine::Rect box{x - half, top - half, kMarkerPixels, kMarkerPixels};
    // Our sprites carry no pixels: a whole box would hide what it marks, so each marker is
    // drawn as a frame of its sprite, the lock's frame heavier.
    if (!isLocked) {
        overlay.drawFrame(box, kLockableFramePixels, TargetLockOnTexture.name);
        return;
    }
    overlay.drawFrame(box, kLockedFramePixels, TargetLockedTexture.name);
    const float d = engine::distance(marked.position(), object().position());
    overlay.drawText({x + 40, top, 200, 30},
                     engine::cat(marked.name(), " ", static_cast<long long>(std::floor(d)), "m."),
                     16);
}
