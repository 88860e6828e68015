// Delivering a physics event to the components of one object.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

// Calls `call` with each component `target` had when delivery began that is still there, active
// and enabled. A hook may add or remove components, or set off a delivery to another object, so
// the handles wait on `stack`, which is left as it was found.
template <typename Call>
void forEachHookTarget(SceneObject& target, std::vector<ComponentHandle>& stack, Call&& call) {
    const size_t first = stack.size();
    for (size_t i = 0; i < target.componentCount(); ++i)
        stack.push_back(target.component(i).handle());
    const size_t last = stack.size();
    for (size_t i = first; i < last; ++i) {
        Component* component = componentTable().resolve(stack[i].handle);
        if (component && component->isActiveAndEnabled()) call(*component);
    }
    stack.resize(first);
}

} // namespace engine::detail
