// A button binding: a call of a named operation of a component on a scene object.
#pragma once

#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class SceneObject;
struct OperationInfo;

struct CallBinding {
    Ref<SceneObject> target;
    std::string component; // the registered type name
    std::string operation;
    Value argument; // monostate when the operation takes none

    // Calls it; a missing target, component or operation is a logged error, and
    // a fault inside the operation is caught and logged like a hook's.
    void invoke() const;
    // What a call of `op` passes: nothing, or the bound argument.
    std::span<const Value> passedArguments(const OperationInfo& op) const;
    // "GameDialogs.Dia_Success(3)" for messages and scenario matching.
    std::string describe() const;
};

} // namespace engine
