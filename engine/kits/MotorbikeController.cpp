// MotorbikeController: easing the lean toward what the steering and the speed ask.
#include "engine/kits/MotorbikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Scalar.h"

namespace engine {

void MotorbikeController::onUpdate() {
    const float share =
        fullSteerSpeed > 0 ? std::min(1.0f, std::abs(forwardSpeed()) / fullSteerSpeed) : 1.0f;
    const float limit = std::isfinite(maxLeanDegrees) ? clamp(maxLeanDegrees, 0, 80) : 0;
    // A right turn (steer > 0) leans right, which is a negative turn about forward.
    const float wanted = -steerInput() * limit * share;
    const float rate =
        std::isfinite(leanDegreesPerSecond) ? std::max(0.0f, leanDegreesPerSecond) : 0;
    lean = moveTowards(lean, wanted, rate * time().deltaTime);
    if (SceneObject* model = leanObject.get()) {
        Vec3 euler = model->localEulerAngles();
        euler.z = lean;
        model->setLocalEulerAngles(euler);
    }
}

void MotorbikeController::describe(TypeBuilder<MotorbikeController>& b) {
    b.base<CarController>()
        .field("leanObject", &MotorbikeController::leanObject)
        .field("maxLeanDegrees", &MotorbikeController::maxLeanDegrees)
        .field("leanDegreesPerSecond", &MotorbikeController::leanDegreesPerSecond)
        .privateField("leanAngle", &MotorbikeController::lean);
}

} // namespace engine
