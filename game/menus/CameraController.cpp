// CameraController: the showroom's robot count, its buttons and the camera glide.
#include "game/menus/CameraController.h"

#include <algorithm>

#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vec3.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/detail/MenuSteps.h"

// Steps through viewpoints by one shared number. The buttons change count, onUpdate turns it into
// currentView, and onLateUpdate then moves the camera part of the way there, so currentView must
// be set before the late step reads it. Confirming stores count for the scenes that follow.
int32_t CameraController::count = 0;
engine::Ref<CameraController> CameraController::instance;

void CameraController::onFirstRun() {
    instance = this;
    // The glide is scaled by frame time, so a time scale of 0 would hold the camera still.
    world().setTimeScale(1);
    // count is static and would otherwise keep the robot of an earlier visit.
    count = 0;
}

void CameraController::onUpdate() {
    // A negative count reads as an index past the end: raised, never read.
    currentView = &engine::arrayEntry(views, static_cast<size_t>(count));
    Playbtn->setActive(true);
}

void CameraController::onLateUpdate() {
    // At 0.02 s and a speed of 5, t is 0.1, a tenth of the way left. Without the clamp a long
    // frame would carry the camera past the view.
    const float t = std::clamp(time().deltaTime * transitionSpeed, 0.0f, 1.0f);
    engine::SceneObject& view = *currentView;
    engine::SceneObject& camera = object();
    camera.setPosition(engine::lerp(camera.position(), view.position(), t));
    const engine::Vec3 a = camera.eulerAngles();
    const engine::Vec3 b = view.eulerAngles();
    camera.setEulerAngles({engine::lerpAngle(a.x, b.x, t), engine::lerpAngle(a.y, b.y, t),
                           engine::lerpAngle(a.z, b.z, t)});
}

void CameraController::_next() {
    // With three views, 2 + 1 equals the size and wraps to 0.
    count = count + 1 == static_cast<int32_t>(views.size()) ? 0 : count + 1;
}

void CameraController::_previous() {
    // The 2 is the last of three views; unlike _next, this does not follow the size of views.
    count = count == 0 ? 2 : count - 1;
}

void CameraController::_Selected() {
    engine::store().setInt("Robot", count);
    engine::scenes().load(menus_detail::loadedBuildIndex() + 1);
}

void CameraController::nextScene() {
    engine::scenes().load(menus_detail::loadedBuildIndex() + 1);
}

void CameraController::_back() {
    engine::scenes().load("MainMenu3");
}

void CameraController::describe(engine::TypeBuilder<CameraController>& b) {
    using Self = CameraController;
    b.field("views", &Self::views)
        .field("transitionSpeed", &Self::transitionSpeed)
        .privateField("currentView", &Self::currentView)
        .field("Playbtn", &Self::Playbtn)
        .field("loadingSlider", &Self::loadingSlider)
        .field("loadingText", &Self::loadingText)
        .field("loading", &Self::loading)
        .staticField("count", &Self::count)
        .staticField("instance", &Self::instance)
        .op("_next", &Self::_next)
        .op("_previous", &Self::_previous)
        .op("_Selected", &Self::_Selected)
        .op("nextScene", &Self::nextScene)
        .op("_back", &Self::_back);
}
