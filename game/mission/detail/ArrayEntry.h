// ArrayEntry: an entry of a scene-object array field, as the scene files must provide it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace mission_detail {

// A short or unbound array is a fault of the scene files: it raises the
// engine's missing-reference error naming the field, never an out-of-range read.
inline engine::SceneObject& arrayEntry(const std::vector<engine::Ref<engine::SceneObject>>& list,
                                       size_t index) {
    if (index < list.size()) return *list[index];
    throw engine::MissingReference(&list, "scene object");
}

} // namespace mission_detail
