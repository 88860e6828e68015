// Building scene objects from a checked description.
#include "engine/scene/detail/SceneBuilder.h"

#include <cassert>

#include "engine/core/CallBinding.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine::detail {
namespace {

// Creates scene objects from a checked description in two passes. The first pass of buildObjects
// creates the objects with their components and own settings and notes each one in built, at the
// same index as in the description. The second binds the fields, when each index in built has its
// object, so a reference may point forward in the file. valueOf makes that step from index to
// handle, and bindFields writes the results through the type's field table.
Value valueOf(const BoundValue& bound, const std::vector<SceneObject*>& built) {
    if (bound.objectIndex >= 0) return built[static_cast<size_t>(bound.objectIndex)]->handle();
    return bound.value;
}

void bindFields(Component& component, const std::vector<FieldDesc>& fields,
                const std::vector<SceneObject*>& built) {
    void* owner = &component;
    for (const FieldDesc& f : fields) {
        const FieldInfo& info = *f.field;
        if (info.kind == FieldKind::Call) {
            // The array gets its final length first, since the entries are then set by index.
            if (info.isArray) info.resize(owner, f.calls.size());
            for (size_t i = 0; i < f.calls.size(); ++i) {
                const CallDesc& desc = f.calls[i];
                CallBinding call;
                call.target = built[static_cast<size_t>(desc.target.objectIndex)];
                call.component = desc.component;
                call.operation = desc.operation;
                call.argument = valueOf(desc.argument, built);
                info.setCall(owner, i, call);
            }
            continue;
        }
        if (info.isArray) info.resize(owner, f.values.size());
        for (size_t i = 0; i < f.values.size(); ++i) {
            // The call stands outside the assert, so the value is still set in builds where
            // asserts are compiled out.
            [[maybe_unused]] const bool fits = info.set(owner, i, valueOf(f.values[i], built));
            assert(fits && "the parser checked every value's kind");
        }
    }
}

// Unset settings are skipped, so a plain object keeps its defaults and a copy keeps what its
// template gave it.
void apply(SceneObject& object, const ObjectSettings& s) {
    if (s.tag) object.setTag(*s.tag);
    if (s.active) object.setActive(*s.active);
    if (s.position) object.setLocalPosition(*s.position);
    if (s.rotation) object.setLocalEulerAngles(*s.rotation);
    if (s.scale) object.setLocalScale(*s.scale);
}

// Follows child indices down from the copy's root: the path {1, 0} is the first child of the
// second child. The copy must have its template's children in the same order.
SceneObject& overridden(SceneObject& instance, const OverrideDesc& o) {
    SceneObject* target = &instance;
    for (size_t child : o.childPath)
        target = target->children()[child];
    return *target;
}

} // namespace

std::vector<SceneObject*> buildObjects(World& world, const SceneDescription& description) {
    std::vector<SceneObject*> built(description.objects.size());
    std::vector<SceneObject*> roots;
    for (size_t i = 0; i < description.objects.size(); ++i) {
        const ObjectDesc& d = description.objects[i];
        // A parent's index is lower than its child's, so the parent has been created by now.
        SceneObject* parent = d.parent >= 0 ? built[static_cast<size_t>(d.parent)] : nullptr;
        SceneObject* object;
        if (d.instanceOf) {
            object = &world.instantiate(*d.instanceOf, parent);
            if (d.name) object->setName(*d.name);
        } else {
            object = &world.createObject(d.name ? *d.name : std::string(), parent);
            for (const ComponentDesc& c : d.components) {
                Component& added = object->addComponent(*c.type);
                if (!c.enabled) added.setEnabled(false);
            }
        }
        apply(*object, d.settings);
        for (const OverrideDesc& o : d.overrides)
            apply(overridden(*object, o), o.settings);
        built[i] = object;
        if (!parent) roots.push_back(object);
    }
    // Overrides walk their child paths again here, when the file's own children are already
    // attached to the instance. Those must come after the template's children, or the indices
    // would miss.
    for (size_t i = 0; i < description.objects.size(); ++i) {
        const ObjectDesc& d = description.objects[i];
        SceneObject& object = *built[i];
        // An instance has no components of its own in the description, so this loop is for plain
        // objects, whose components were added in this order.
        for (size_t c = 0; c < d.components.size(); ++c)
            bindFields(object.component(c), d.components[c].fields, built);
        for (const OverrideDesc& o : d.overrides) {
            if (o.type) bindFields(*overridden(object, o).findComponent(*o.type), o.fields, built);
        }
    }
    return roots;
}

} // namespace engine::detail
