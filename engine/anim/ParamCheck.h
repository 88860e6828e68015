// The scenario check of an animation parameter: `expect param SELECTOR NAME VALUE`.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Animator;

struct ParamCheck {
    bool holds = false;
    std::string message; // when it does not hold: what was expected and what was found
};

// `expected` is a number for a float, true or false for a bool, set or unset for a
// trigger; floats match within `tolerance`. A parameter never written fails the check,
// except that `unset`, `false` and 0 hold for it, as the controller reads it so.
ParamCheck checkParam(const Animator& animator, std::string_view name, std::string_view expected,
                      float tolerance = 1e-4f);

} // namespace engine
