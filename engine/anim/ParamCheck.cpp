// Comparing an animation parameter with the text of a scenario check.
#include "engine/anim/ParamCheck.h"

#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Decimal.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string describe(const AnimatorParam& p) {
    switch (p.kind) {
    case AnimatorParamKind::Float:
        return cat(p.floatValue);
    case AnimatorParamKind::Bool:
        return p.boolValue ? "true" : "false";
    case AnimatorParamKind::Trigger:
        return p.boolValue ? "set" : "unset";
    }
    return {};
}

ParamCheck failedCheck(std::string_view name, std::string_view expected, std::string_view found) {
    return {false, cat("expected parameter \"", name, "\" at ", expected, ", found ", found)};
}

} // namespace

ParamCheck checkParam(const Animator& animator, std::string_view name, std::string_view expected,
                      float tolerance) {
    const bool wantsTrigger = expected == "set" || expected == "unset";
    const bool wantsBool = expected == "true" || expected == "false";
    const std::optional<float> number = parseDecimalFloat(expected);
    if (!wantsTrigger && !wantsBool && !number) {
        return {false, cat("\"", expected,
                           "\" is not a parameter value (a number, true, false, set or unset)")};
    }

    const std::optional<AnimatorParam> p = animator.param(name);
    if (!p) {
        const bool readsAsDefault = expected == "unset" || expected == "false" ||
                                    (number && std::fabs(*number) <= tolerance);
        if (readsAsDefault) return {true, {}};
        return failedCheck(name, expected, "no such parameter");
    }

    bool holds = false;
    switch (p->kind) {
    case AnimatorParamKind::Float:
        holds = number && std::fabs(p->floatValue - *number) <= tolerance;
        break;
    case AnimatorParamKind::Bool:
        holds = wantsBool && p->boolValue == (expected == "true");
        break;
    case AnimatorParamKind::Trigger:
        holds = wantsTrigger && p->boolValue == (expected == "set");
        break;
    }
    if (holds) return {true, {}};
    const char* kind = p->kind == AnimatorParamKind::Float  ? "float"
                       : p->kind == AnimatorParamKind::Bool ? "bool"
                                                            : "trigger";
    return failedCheck(name, expected, cat(describe(*p), " (a ", kind, ")"));
}

} // namespace engine
