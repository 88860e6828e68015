// B2: 10,000 components turning their objects about x for 1,000 frames, beside a bare virtual
// loop that turns each plain object about x with one sine and cosine per call.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace {

constexpr int kObjectCount = 10000;
constexpr int kFrameCount = 1000;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kDegreesPerSecond = 50.0f;
// 1,000 frames of 50/60 degrees is 833.33 degrees, one full turn and 113.33 more.
constexpr double kExpectedDegrees = 113.33;
constexpr double kUpdateCount = double(kObjectCount) * kFrameCount;

// The angle of a rotation about x alone, in [0, 360).
double xAngleDegrees(engine::Quat q) {
    double degrees = 2.0 * std::atan2(double(q.x), double(q.w)) * 180.0 / 3.14159265358979323846;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// An angle printed to two decimals must read 113.33.
void checkAngle(bench::Run& run, const char* side, double degrees) {
    if (std::fabs(degrees - kExpectedDegrees) >= 0.005) {
        char line[96];
        std::snprintf(line, sizeof line, "%s final x angle %.2f degrees, expected %.2f", side,
                      degrees, kExpectedDegrees);
        run.fail(line);
    }
}

class XSpinner : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<XSpinner>&) {}
    void onUpdate() override { object().rotate({kDegreesPerSecond * time().deltaTime, 0, 0}); }
};

void runEngine(bench::Run& run) {
    engine::registry().add<XSpinner>("XSpinner", &XSpinner::describe);
    engine::World world;
    std::vector<engine::SceneObject*> objects;
    objects.reserve(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i) {
        engine::SceneObject& object = world.createObject("Spinner");
        object.addComponent<XSpinner>();
        world.start(object);
        objects.push_back(&object);
    }
    run.time(0, kUpdateCount, [&] {
        for (int frame = 0; frame < kFrameCount; ++frame)
            world.step(kFrameSeconds);
    });
    const double degrees = xAngleDegrees(objects.back()->localRotation());
    char line[64];
    std::snprintf(line, sizeof line, "final x angle: %.2f degrees", degrees);
    run.note(line);
    checkAngle(run, "engine", degrees);
}

} // namespace

// Outside the unnamed namespace, and update() kept out of line: otherwise the compiler proves
// Spinner the only override and inlines it into the loop, which is no virtual call at all.
namespace updatebench {

struct Body {
    virtual ~Body() = default;
    virtual void update(float frameSeconds) = 0;
    engine::Quat rotation;
};

// The same turn about its own x as the bare minimum makes it: one half-angle sine and cosine
// and a quaternion product per call.
struct Spinner : Body {
    [[gnu::noinline]] void update(float frameSeconds) override;
};

void Spinner::update(float frameSeconds) {
    const float halfAngle = engine::degToRad(kDegreesPerSecond * frameSeconds) * 0.5f;
    rotation = rotation * engine::Quat{std::sin(halfAngle), 0, 0, std::cos(halfAngle)};
}

} // namespace updatebench

namespace {

using updatebench::Body;
using updatebench::Spinner;

void runReference(bench::Run& run) {
    std::vector<std::unique_ptr<Body>> bodies;
    bodies.reserve(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i)
        bodies.push_back(std::make_unique<Spinner>());
    run.time(0, kUpdateCount, [&] {
        for (int frame = 0; frame < kFrameCount; ++frame) {
            for (const std::unique_ptr<Body>& body : bodies)
                body->update(kFrameSeconds);
        }
    });
    checkAngle(run, "reference", xAngleDegrees(bodies.back()->rotation));
}

const bench::Registration registration{
    {"B2", {{"update", "update", 1.5}}, runEngine, runReference}};

} // namespace
