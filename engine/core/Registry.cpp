// The registry's lookups and the static fields.
#include "engine/core/Registry.h"

#include "engine/core/Log.h"

namespace engine {

// Answers lookups by name over the registered types, their members and the static fields. Member
// lookups walk from a type through its bases, so the most derived match wins. The registry itself
// keeps types by name and in order of registration, and owns the static field records. The kind
// names are words for messages.
const char* fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec2:
        return "vector2";
    case FieldKind::Vec3:
        return "vector3";
    case FieldKind::Quat:
        return "rotation";
    case FieldKind::Color:
        return "color";
    case FieldKind::Object:
        return "object reference";
    case FieldKind::Component:
        return "component reference";
    case FieldKind::Template:
        return "template";
    case FieldKind::Asset:
        return "asset";
    case FieldKind::Call:
        return "call binding";
    }
    return "?";
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    }
    return "?";
}

std::string paramKindName(const ParamInfo& param) {
    // A parameter that wants a particular component type is named by that type, which says more
    // than the kind would.
    return param.componentType ? param.componentType->name : std::string(argKindName(param.kind));
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view opName) const {
    // The index is built on the first lookup and then reused, so operations must all be registered
    // before it: a later one would not be found by name.
    if (operationIndex.empty()) {
        // Derived operations first, so an override hides its base's.
        for (const TypeInfo* t = this; t; t = t->base) {
            // try_emplace keeps the entry already there, which is what lets the derived operation
            // win.
            for (const OperationInfo& op : t->operations)
                operationIndex.try_emplace(op.name, &op);
        }
    }
    auto it = operationIndex.find(opName);
    return it == operationIndex.end() ? nullptr : it->second;
}

// An exact parameter count beats closeness: if a derived type has Show with one parameter and its
// base has Show with none, asking for 0 gives the base's.
const OperationInfo* TypeInfo::findOperation(std::string_view opName, size_t paramCount) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == opName && op.params.size() == paramCount) return &op;
        }
    }
    // No overload has that count, so one with another count is returned; callers must check the
    // parameters before calling it.
    return findOperation(opName);
}

const SequenceInfo* TypeInfo::findSequence(std::string_view sequenceName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const SequenceInfo& s : t->sequences) {
            if (s.name == sequenceName) return &s;
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // Types are compared by address, so this relies on each type having a single TypeInfo. A
        // type counts as its own kind.
        if (t == &other) return true;
    }
    return false;
}

void Registry::addType(TypeInfo& info, std::string_view name) {
    // The first type keeps the name; the second enters neither the map nor the list.
    if (byName.contains(name)) {
        logError(cat("registry: two component types named ", name));
        return;
    }
    byName.emplace(std::string(name), &info);
    registered.push_back(&info);
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void Registry::addStatic(std::unique_ptr<StaticFieldInfo> info) {
    // A repeated registration of the same class and field is dropped silently and its record
    // freed, so reset() runs once per field.
    if (findStatic(info->className, info->field.name)) return;
    statics.push_back(std::move(info));
}

const StaticFieldInfo* Registry::findStatic(std::string_view className,
                                            std::string_view fieldName) const {
    for (const auto& s : statics) {
        if (s->className == className && s->field.name == fieldName) return s.get();
    }
    return nullptr;
}

void Registry::resetStatics() {
    for (const auto& s : statics)
        s->reset();
}

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace engine
