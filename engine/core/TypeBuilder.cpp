// Value conversions behind the registry's type-erased fields and operations.
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace detail {

// An object handle passes through unresolved, so a stale one still counts as ok. A component
// handle stands for its owner, and an empty value gives a null handle with ok true. Other kinds,
// such as an int, set ok to false.
Handle objectFromValue(const Value& v, bool& ok) {
    ok = true;
    if (const auto* o = std::get_if<ObjectHandle>(&v)) return o->handle;
    if (const auto* c = std::get_if<ComponentHandle>(&v)) return componentOwner(c->handle);
    if (std::holds_alternative<std::monostate>(v)) return {};
    ok = false;
    return {};
}

// An empty value is a valid null reference, but an object that is gone or lacks the component sets
// ok to false, so callers can tell unbound from mismatched.
Handle componentFromValue(const Value& v, const TypeInfo& type, bool& ok) {
    ok = true;
    if (std::holds_alternative<std::monostate>(v)) return {};
    Handle object;
    if (const auto* c = std::get_if<ComponentHandle>(&v)) {
        Component* component = componentTable().resolve(c->handle);
        // A component that already fits is kept exactly as named. Otherwise the search moves to
        // its owner, so a handle to one component can bind a sibling on the same object.
        if (component && component->type().isA(type)) return c->handle;
        object = componentOwner(c->handle);
    } else if (const auto* o = std::get_if<ObjectHandle>(&v)) {
        object = o->handle;
    } else {
        ok = false;
        return {};
    }
    SceneObject* target = objectTable().resolve(object);
    Component* found = target ? target->findComponent(type) : nullptr;
    ok = found != nullptr;
    return found ? found->handle().handle : Handle{};
}

Handle componentOwner(Handle component) {
    Component* c = componentTable().resolve(component);
    return c ? c->object().handle().handle : Handle{};
}

} // namespace detail

// The ok flag is dropped on purpose: a value of the wrong kind ends as a null handle, just like
// none.
SceneObject* objectArgument(const Value& v) {
    bool ok = false;
    return objectTable().resolve(detail::objectFromValue(v, ok));
}

Component* componentArgument(const Value& v, const TypeInfo& type) {
    bool ok = false;
    return componentTable().resolve(detail::componentFromValue(v, type, ok));
}

bool argumentFits(const ParamInfo& param, const Value& value) {
    switch (param.kind) {
    case ArgKind::None:
        return std::holds_alternative<std::monostate>(value);
    case ArgKind::Int:
        return std::holds_alternative<int>(value);
    case ArgKind::Float:
        return std::holds_alternative<float>(value) || std::holds_alternative<int>(value);
    case ArgKind::Bool:
        return std::holds_alternative<bool>(value);
    case ArgKind::String:
        return std::holds_alternative<std::string>(value);
    case ArgKind::Object: {
        if (std::holds_alternative<std::monostate>(value)) return true;
        bool ok = false;
        const Handle object = detail::objectFromValue(value, ok);
        if (!ok) return false;
        // A gone target passes none, as a missing reference reads; a live one must carry the
        // component.
        if (!param.componentType || !objectTable().resolve(object)) return true;
        // Called for its ok result alone; the handle it finds is looked up again when the argument
        // is read.
        detail::componentFromValue(value, *param.componentType, ok);
        return ok;
    }
    }
    return false;
}

bool argumentsFit(const OperationInfo& op, std::span<const Value> arguments) {
    // The count must match before the loop indexes both lists, so an operation without parameters
    // fits an empty list alone.
    if (arguments.size() != op.params.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!argumentFits(op.params[i], arguments[i])) return false;
    }
    return true;
}

} // namespace engine
