// Checks of the transform: world and local position and rotation, by literal or against another
// object.
#include "app/detail/BuiltinCommands.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace app::detail {

using engine::cat;
using engine::Vec3;

namespace {

// Says which of an object's four transform values a check looks at. Registration binds one to each
// check name, and transformCheck passes it on to measure, rotationOf and referenceOf, so both
// sides of a comparison are read in the same space.
enum class Measure { Position, Rotation, LocalPosition, LocalRotation };

// Rotations take a wider default tolerance, compare axes modulo 360, and have no offset form after
// "at".
bool isRotation(Measure m) {
    return m == Measure::Rotation || m == Measure::LocalRotation;
}
bool isLocal(Measure m) {
    return m == Measure::LocalPosition || m == Measure::LocalRotation;
}

const char* nameOf(Measure m) {
    switch (m) {
    case Measure::Position:
        return "position";
    case Measure::Rotation:
        return "rotation";
    case Measure::LocalPosition:
        return "local-position";
    case Measure::LocalRotation:
        return "local-rotation";
    }
    return "?";
}

// The value as three numbers, for axis comparison and for messages. Rotations come out as Euler
// angles in degrees, world or local to match the measure.
Vec3 measure(const engine::SceneObject& o, Measure m) {
    switch (m) {
    case Measure::Position:
        return o.position();
    case Measure::Rotation:
        return o.eulerAngles();
    case Measure::LocalPosition:
        return o.localPosition();
    case Measure::LocalRotation:
        return o.localEulerAngles();
    }
    return {};
}

// Position measures get the world rotation here. referenceOf asks for it whatever the measure is,
// and transformCheck reads it only for rotations.
engine::Quat rotationOf(const engine::SceneObject& o, Measure m) {
    return m == Measure::LocalRotation ? o.localRotation() : o.rotation();
}

// Angles compare modulo 360: -90 and 270 are the same heading.
double axisError(float expected, float found, bool isAngle) {
    // fmod keeps the sign of d and leaves it between -360 and 360, so one fold either way is
    // enough. Expected 179 and found -179 give -358, which folds to 2 degrees.
    double d = static_cast<double>(found) - static_cast<double>(expected);
    if (isAngle) {
        d = std::fmod(d, 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
    }
    return std::fabs(d);
}

std::string describe(Vec3 v) {
    return cat(v.x, " ", v.y, " ", v.z);
}

// Reads X Y Z, each a number or *.
std::optional<Outcome> readAxes(CommandArgs args, Vec3& value, bool skip[3]) {
    // A skipped axis stays 0, so as an offset it adds nothing. value is written only when all
    // three tokens were read.
    float axes[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        // Only a bare * skips its axis; a quoted one goes on to be read as a number.
        skip[i] = !args[i].isQuoted && args[i].text == "*";
        if (skip[i]) continue;
        std::optional<double> n = parseNumber(args[i].text);
        if (!n) return Outcome::bad(cat("expected a number or *, found \"", args[i].text, "\""));
        axes[i] = static_cast<float>(*n);
    }
    value = {axes[0], axes[1], axes[2]};
    return std::nullopt;
}

// OTHER of "at OTHER": an object's own measure, or a vector field's value.
Outcome referenceOf(ScenarioContext& context, const Token& token, Measure m, Vec3& value,
                    engine::Quat& rotation) {
    Resolution r = context.resolve(token);
    if (!r.isFound()) return fromResolution(r);
    // An object is measured the same way as the one under test: for a local measure, each side is
    // relative to its own parent.
    if (r.target.object) {
        value = measure(*r.target.object, m);
        rotation = rotationOf(*r.target.object, m);
        return Outcome::ok();
    }
    // The local copy must outlive the get_if pointers below, which point into it.
    const engine::Value v = r.target.slot->read();
    // A vector is taken as it stands for any measure. For a rotation its numbers are Euler angles,
    // so the quaternion is built from them.
    if (const auto* v3 = std::get_if<Vec3>(&v)) {
        value = *v3;
        rotation = engine::Quat::fromEuler(*v3);
        return Outcome::ok();
    }
    // A quaternion field can only stand for a rotation; for a position it falls through to the
    // "not a vector" answer.
    if (const auto* q = std::get_if<engine::Quat>(&v); q && isRotation(m)) {
        value = q->toEuler();
        rotation = *q;
        return Outcome::ok();
    }
    // An unbound reference is a state of the game, so the check fails. A field of an unsuitable
    // kind is a mistake in the line, so that is Bad.
    if (std::holds_alternative<engine::ObjectHandle>(v) ||
        std::holds_alternative<engine::ComponentHandle>(v)) {
        return Outcome::failed(
            cat("no match for ", token.text, " (", r.target.slot->label, " is unbound)"));
    }
    return Outcome::bad(cat(token.text, " holds a ", engine::valueKindName(v), ", not a vector"));
}

Outcome transformCheck(ScenarioContext& context, CommandArgs args, Measure m) {
    const std::string usage =
        isRotation(m) && !isLocal(m)
            ? cat("expect ", nameOf(m), " SELECTOR X Y Z [~TOL] | SELECTOR at OTHER [~TOL]")
            : cat("expect ", nameOf(m),
                  " SELECTOR X Y Z [~TOL] | SELECTOR at OTHER [X Y Z] [~TOL]");
    // Used when the line has no ~TOL: a hundredth of a degree for rotations, a thousandth of a
    // unit for positions.
    double tolerance = isRotation(m) ? 0.01 : 1e-3;
    // Must come before the counts below, which are those of a line without its ~TOL.
    if (auto bad = takeTolerance(args, tolerance)) return *bad;
    // The size is tested first, so args[1] exists when it is read. A quoted "at" is not the
    // keyword.
    const bool isAt = args.size() >= 3 && args[1].text == "at" && !args[1].isQuoted;
    // Three arguments are SELECTOR at OTHER, six add an offset X Y Z and are taken for positions
    // only, and four are SELECTOR X Y Z.
    if (!(isAt && (args.size() == 3 || (args.size() == 6 && !isRotation(m)))) &&
        !(!isAt && args.size() == 4)) {
        return Outcome::bad(cat("wrong arguments; usage: ", usage));
    }
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, args[0], object); !o.isOk()) return o;

    Vec3 expected;
    bool skip[3] = {false, false, false};
    std::string expectedText;
    if (isAt) {
        engine::Quat otherRotation;
        if (Outcome o = referenceOf(context, args[2], m, expected, otherRotation); !o.isOk())
            return o;
        // Both outcomes return here, so past this block an "at" check is always about a position.
        if (isRotation(m)) {
            // Equal rotations can have different Euler angles: compare the rotations themselves.
            const float error = engine::angle(rotationOf(*object, m), otherRotation);
            if (error <= tolerance) return Outcome::ok();
            return Outcome::failed(cat("expected ", args[0].text, " ", nameOf(m), " at ",
                                       args[2].text, " (", describe(expected), "), found ",
                                       describe(measure(*object, m)), ", ", error,
                                       " degrees apart"));
        }
        // The offset is added axis by axis, without turning it by the other object's rotation.
        // With OTHER at 1 2 3, the offset 0 1 * expects 1 3 on x and y and leaves z uncompared.
        if (args.size() == 6) {
            Vec3 offset;
            if (auto bad = readAxes(args.subspan(3), offset, skip)) return *bad;
            expected += offset;
        }
        expectedText = cat(args[2].text, " (", describe(expected), ")");
    } else {
        // The literal is printed back with * where an axis is skipped, since expected holds only a
        // 0 there.
        if (auto bad = readAxes(args.subspan(1), expected, skip)) return *bad;
        expectedText.clear();
        const float axes[3] = {expected.x, expected.y, expected.z};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) expectedText += ' ';
            expectedText += skip[i] ? std::string("*") : cat(axes[i]);
        }
    }
    const Vec3 found = measure(*object, m);
    const float e[3] = {expected.x, expected.y, expected.z};
    const float f[3] = {found.x, found.y, found.z};
    // A NaN or infinite axis fails even where * skips it: such an object is lost, whatever the
    // check looks at. Written as "holds" so a NaN error, which compares false, fails too.
    bool holds = std::isfinite(found.x) && std::isfinite(found.y) && std::isfinite(found.z);
    for (int i = 0; i < 3; ++i)
        holds = holds && (skip[i] || axisError(e[i], f[i], isRotation(m)) <= tolerance);
    if (holds) return Outcome::ok();
    return Outcome::failed(cat("expected ", args[0].text, " ", nameOf(m), " ", isAt ? "at " : "",
                               expectedText, ", found ", describe(found)));
}

} // namespace

void registerTransformChecks(CommandTable& checks) {
    const std::pair<const char*, Measure> forms[] = {{"position", Measure::Position},
                                                     {"rotation", Measure::Rotation},
                                                     {"local-position", Measure::LocalPosition},
                                                     {"local-rotation", Measure::LocalRotation}};
    // The lambda captures its own copy of m, because it is called long after this loop has ended.
    for (const auto& form : forms) {
        const Measure m = form.second;
        checks.add(form.first,
                   [m](ScenarioContext& c, CommandArgs a) { return transformCheck(c, a, m); });
    }
}

} // namespace app::detail
