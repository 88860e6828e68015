// A scene or template file as read and checked, before any object exists: what the builder creates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/math/Vec3.h"

namespace engine {

class Template;
struct FieldInfo;
struct TypeInfo;

namespace detail {

// One value of a field. References to objects of the same file cannot be
// handles yet: they name the target by its place in SceneDescription::objects.
struct BoundValue {
    Value value;
    std::string refId;    // the id written in the file; empty when not a reference
    int objectIndex = -1; // the target, once the ids are resolved
};

struct CallDesc {
    BoundValue target; // always a reference
    std::string component;
    std::string operation;
    BoundValue argument;
};

struct FieldDesc {
    const FieldInfo* field = nullptr;
    std::vector<BoundValue> values; // one for a plain field, each entry for an array
    std::vector<CallDesc> calls;    // instead of values, for call binding fields
};

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldDesc> fields;
};

// An object's own keys. Unset optionals keep the default (a plain object) or the
// template's value (an instance, an override).
struct ObjectSettings {
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<Vec3> position; // local
    std::optional<Vec3> rotation; // local, Euler degrees
    std::optional<Vec3> scale;    // local
    bool isEmpty() const { return !tag && !active && !position && !rotation && !scale; }
};

// What an instance changes on an object inside its template's copy: the object's own
// keys (a child's only), and field values of its first component of `type`.
struct OverrideDesc {
    std::string path;              // as written, for messages
    std::vector<size_t> childPath; // child indices from the copy's root; empty is the root
    ObjectSettings settings;
    const TypeInfo* type = nullptr; // none when the override sets no fields
    std::vector<FieldDesc> fields;
};

struct ObjectDesc {
    int parent = -1; // an index into SceneDescription::objects, always lower than this one's
    const Template* instanceOf = nullptr;
    std::optional<std::string> name;
    ObjectSettings settings;
    std::vector<ComponentDesc> components;
    std::vector<OverrideDesc> overrides;
};

// Objects in hierarchy order (each parent before its children, roots in file order).
struct SceneDescription {
    std::vector<ObjectDesc> objects;
};

} // namespace detail
} // namespace engine
