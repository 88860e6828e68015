// Lookups that raise the missing-reference error for what the scene files must provide.
#include "engine/core/Require.h"

#include <string>

#include "engine/core/World.h"

namespace engine {

SceneObject& arrayEntry(const std::vector<Ref<SceneObject>>& list, size_t index) {
    if (index < list.size()) return *list[index];
    // With no entry to point at, the error carries the address of the list itself, from which the
    // field can be named; pass the field, not a copy of it.
    throw MissingReference(&list, "scene object");
}

SceneObject& requireByTag(const World& world, std::string_view tag) {
    SceneObject* found = world.findByTag(tag);
    // No field is involved, so the address is null and the text alone tells which tag was sought.
    if (!found) throw MissingReference(nullptr, "scene object tagged \"" + std::string(tag) + "\"");
    return *found;
}

SceneObject& requireByName(const World& world, std::string_view name) {
    SceneObject* found = world.findByName(name);
    if (!found) throw MissingReference(nullptr, "object named \"" + std::string(name) + "\"");
    return *found;
}

} // namespace engine
