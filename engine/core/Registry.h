// The component registry: every component type's name, fields, operations,
// timed sequences and static fields, so that scene files, button bindings,
// delayed calls and scenarios can reach them by name.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Component;
class Sequence;
class SceneObject;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Quat,
    Color,
    Object,    // a scene object (or its transform)
    Component, // a component of `componentType` on some object
    Template,  // a template to spawn copies of
    Asset,     // a named asset of `assetKind`
    Call,      // a button binding
};
const char* fieldKindName(FieldKind kind);

struct HandleRemap;

// Accessors are type-erased over `void* owner`: the component for instance
// fields, ignored for static fields.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    bool isPublic = true;                           // public fields are bindable from scene files
    const struct TypeInfo* componentType = nullptr; // for FieldKind::Component
    std::string assetKind;                          // for FieldKind::Asset

    std::function<size_t(const void* owner)> count;        // 1 for plain fields
    std::function<void(void* owner, size_t n)> resize;     // arrays only
    std::function<Value(const void* owner, size_t i)> get; // Call fields read as monostate
    // False when the value's kind does not fit the field.
    std::function<bool(void* owner, size_t i, const Value& v)> set;
    // Whether set() would take this value (a mesh field, only the names of its meshes): the scene
    // check asks before anything is built. Not for references, which are bound by id.
    std::function<bool(const Value& v)> accepts;
    std::function<void(void* owner, size_t i, const CallBinding& call)> setCall; // Call fields
    std::function<const CallBinding*(const void* owner, size_t i)> getCall;      // Call fields
    // Whether `address` is this field's storage (or one of its entries): names the
    // field of a MissingReference.
    std::function<bool(const void* owner, const void* address)> holds;
    // Rewrites references to template objects into references to their copies.
    std::function<void(void* owner, const HandleRemap& remap)> remap;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };
// For messages: "no argument", "int", "float", "bool", "string", "object".
const char* argKindName(ArgKind kind);

// One parameter of an operation. An Object parameter takes a scene object (or its
// transform), or, when `componentType` is set, the component of that type on it.
struct ParamInfo {
    ArgKind kind = ArgKind::None;
    const TypeInfo* componentType = nullptr;
};
// For messages: the kind's name, or the component type's name for a component parameter.
std::string paramKindName(const ParamInfo& param);

struct OperationInfo {
    std::string name;
    std::vector<ParamInfo> params; // in call order; empty when it takes none
    // One argument per parameter, each fitting it (argumentFits); an Object
    // argument is an ObjectHandle, a ComponentHandle or monostate (none).
    std::function<void(Component& self, std::span<const Value> arguments)> invoke;

    // Button bindings and delayed calls pass none or one argument.
    bool takesAtMostOne() const { return params.size() <= 1; }
    // The kind of its one parameter (None when it takes none), for those.
    ArgKind singleKind() const { return params.empty() ? ArgKind::None : params.front().kind; }
};

struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component& self)> start;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// Which hooks a type overrides: the others cost nothing per frame.
struct HookSet {
    bool update = false;
    bool lateUpdate = false;
    bool physicsStep = false;
    bool overlay = false;
};

struct TypeInfo {
    std::string name; // empty until registered
    HookSet hooks;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<SequenceInfo> sequences;
    const TypeInfo* base = nullptr; // fields and operations of the base type are inherited

    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view opName) const;
    // Operations may share a name when they take different numbers of parameters: the one
    // taking `paramCount`, else the first of that name (for the caller's message), else nullptr.
    const OperationInfo* findOperation(std::string_view opName, size_t paramCount) const;
    const SequenceInfo* findSequence(std::string_view sequenceName) const;
    bool isA(const TypeInfo& other) const;

    // Built on first lookup; registration is finished by then.
    mutable StringMap<const OperationInfo*> operationIndex;
};

struct StaticFieldInfo {
    std::string className;
    FieldInfo field;
    std::function<void()> reset; // back to the value it had when registered
};

template <typename T> class TypeBuilder;

class Registry {
  public:
    // Registers T under `name`; `describe` lists its fields and operations.
    // Registering a type twice keeps the first registration. Defined in TypeBuilder.h.
    template <typename T> void add(std::string_view name, void (*describe)(TypeBuilder<T>&));
    // A type whose TypeInfo is already filled in (add<T> ends here).
    void addType(TypeInfo& info, std::string_view name);

    const TypeInfo* find(std::string_view name) const;
    const std::vector<const TypeInfo*>& types() const { return registered; }

    void addStatic(std::unique_ptr<StaticFieldInfo> info);
    const StaticFieldInfo* findStatic(std::string_view className, std::string_view fieldName) const;
    // Every static field back to its registered start value (a fresh application state).
    void resetStatics();

  private:
    StringMap<const TypeInfo*> byName;
    std::vector<const TypeInfo*> registered;
    std::vector<std::unique_ptr<StaticFieldInfo>> statics;
};

Registry& registry();

} // namespace engine
