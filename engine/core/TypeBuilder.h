// Describing a component type to the registry: its fields, operations, timed
// sequences and static fields, each under its exact name.
#pragma once

#include <cassert>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CallBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/core/TypeInfoOf.h"
#include "engine/core/Value.h"

namespace engine {

// Maps template objects to their copies while a template is spawned.
struct HandleRemap {
    // Pairs of template handle first, copy handle second. Objects and components are kept apart
    // because a field holds one kind or the other and looks it up in its own list.
    std::vector<std::pair<Handle, Handle>> objects;
    std::vector<std::pair<Handle, Handle>> components;

    // A linear search in which the first match wins. A handle with no pair comes back unchanged,
    // so a null reference stays null and a reference to something that was not copied keeps its
    // target.
    static Handle find(const std::vector<std::pair<Handle, Handle>>& pairs, Handle h) {
        for (const auto& [from, to] : pairs) {
            if (from == h) return to;
        }
        return h;
    }
    Handle object(Handle h) const { return find(objects, h); }
    Handle component(Handle h) const { return find(components, h); }
};

namespace detail {
// The component of `type` on the object (or the component itself when it fits).
Handle componentFromValue(const Value& v, const TypeInfo& type, bool& ok);
// For these conversions, ok reports whether the value is acceptable, not whether the handle is
// non-null: an empty value yields a null handle with ok true.
Handle objectFromValue(const Value& v, bool& ok);
Handle componentOwner(Handle component);
} // namespace detail

// Left undefined for the general case, so a field of an unsupported type fails to compile instead
// of failing at run time. The second parameter lets the enumeration case be chosen through
// enable_if.
template <typename F, typename = void> struct FieldTraits;

// Shared conversions for types that are themselves alternatives of Value. The match is exact: an
// int field given the float 3.0 refuses it and keeps its old value, since f is written after the
// type test succeeds.
template <typename F> struct PlainFieldTraits {
    static constexpr bool hasRefs = false;
    static Value toValue(const F& f) { return f; }
    static bool fromValue(F& f, const Value& v) {
        if (const F* p = std::get_if<F>(&v)) {
            f = *p;
            return true;
        }
        return false;
    }
    static void remap(F&, const HandleRemap&) {}
};

template <> struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <> struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <> struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <> struct FieldTraits<Quat> : PlainFieldTraits<Quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
};
template <> struct FieldTraits<Color> : PlainFieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <> struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <> struct FieldTraits<int> : PlainFieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
// Floats also take an int literal: "speed": 3 in a scene file is 3.0.
template <> struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static constexpr bool hasRefs = false;
    static Value toValue(float f) { return f; }
    // Tries float first, then widens an int. Anything else, a bool included, returns false and
    // leaves f as it was.
    static bool fromValue(float& f, const Value& v) {
        if (const float* p = std::get_if<float>(&v))
            f = *p;
        else if (const int* i = std::get_if<int>(&v))
            f = static_cast<float>(*i);
        else
            return false;
        return true;
    }
    static void remap(float&, const HandleRemap&) {}
};
// Enumerations are stored and bound as their integer value.
template <typename E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr bool hasRefs = false;
    // The cast to int is needed because Value has no enumeration alternative; fromValue reverses
    // it, so the number that is read back can be written again.
    static Value toValue(E e) { return static_cast<int>(e); }
    static bool fromValue(E& e, const Value& v) {
        if (const int* i = std::get_if<int>(&v)) {
            e = static_cast<E>(*i);
            return true;
        }
        return false;
    }
    static void remap(E&, const HandleRemap&) {}
};

template <typename T> struct FieldTraits<Ref<T>> {
    static constexpr bool isObject = std::is_same_v<T, SceneObject>;
    static constexpr FieldKind kind = isObject ? FieldKind::Object : FieldKind::Component;
    static constexpr bool hasRefs = true;
    // The raw handle is passed on while the target still resolves. Once the target is gone the
    // value carries an empty handle, so readers see a missing reference and not a stale handle.
    static Value toValue(const Ref<T>& r) {
        if constexpr (isObject)
            return ObjectHandle{r.get() ? r.rawHandle() : Handle{}};
        else
            return ComponentHandle{r.get() ? r.rawHandle() : Handle{}};
    }
    // An empty value unbinds the reference. When the conversion fails, for example because the
    // object lacks a T, the old handle stays in place and the caller gets false.
    static bool fromValue(Ref<T>& r, const Value& v) {
        bool ok = false;
        Handle h;
        if constexpr (isObject)
            h = detail::objectFromValue(v, ok);
        else
            h = detail::componentFromValue(v, typeInfoOf<T>(), ok);
        if (ok) r.setRawHandle(h);
        return ok;
    }
    // Works on the raw handle, without resolving it. If the template's object A refers to its
    // child B, the copy of A starts with B's handle, and this swaps it for the handle of B's copy.
    static void remap(Ref<T>& r, const HandleRemap& m) {
        if constexpr (isObject)
            r.setRawHandle(m.object(r.rawHandle()));
        else
            r.setRawHandle(m.component(r.rawHandle()));
    }
};

template <> struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
    // A template reference points at the Template itself, not at an object inside the tree being
    // copied, so a spawned copy keeps the pointer and needs no remapping.
    static constexpr bool hasRefs = false;
    static Value toValue(const TemplateRef& t) { return TemplateValue{t.get()}; }
    static bool fromValue(TemplateRef& t, const Value& v) {
        if (const auto* p = std::get_if<TemplateValue>(&v))
            t = TemplateRef(p->target);
        else if (std::holds_alternative<std::monostate>(v))
            t = TemplateRef();
        else
            return false;
        return true;
    }
    static void remap(TemplateRef&, const HandleRemap&) {}
};

template <typename K> struct FieldTraits<Asset<K>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static constexpr bool hasRefs = false;
    static Value toValue(const Asset<K>& a) { return AssetName{a.name}; }
    // Plain strings are taken as well as AssetName, and an empty value clears the name, which
    // makes isSet() false. The name is not checked against existing assets here.
    static bool fromValue(Asset<K>& a, const Value& v) {
        if (const auto* p = std::get_if<AssetName>(&v))
            a.name = p->name;
        else if (const auto* s = std::get_if<std::string>(&v))
            a.name = *s;
        else if (std::holds_alternative<std::monostate>(v))
            a.name.clear();
        else
            return false;
        return true;
    }
    static void remap(Asset<K>&, const HandleRemap&) {}
};

// A call binding has no alternative in Value, so get yields nothing and set refuses whatever it is
// given. The setCall and getCall accessors that makeField adds for this type carry the binding
// instead.
template <> struct FieldTraits<CallBinding> {
    static constexpr FieldKind kind = FieldKind::Call;
    static constexpr bool hasRefs = true;
    static Value toValue(const CallBinding&) { return {}; }
    static bool fromValue(CallBinding&, const Value&) { return false; }
    static void remap(CallBinding& c, const HandleRemap& m) {
        // The target object is the one handle to swap; a copied button must call its own copy, not
        // the template's object.
        c.target.setRawHandle(m.object(c.target.rawHandle()));
    }
};

// Lets makeField tell array fields from single ones at compile time and reach the element type.
template <typename T> struct IsVector : std::false_type {};
template <typename T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

// Gives an empty kind name for fields that are not assets, so makeField can ask for it without
// testing the field type.
template <typename T> struct AssetKindOf {
    static std::string get() { return {}; }
};
template <typename K> struct AssetKindOf<Asset<K>> {
    static std::string get() { return K::assetKind; }
};

// Null means the field has no required component type. That covers plain values and also
// Ref<SceneObject>, since a scene object is not a component.
template <typename T> struct ComponentTypeOf {
    static const TypeInfo* get() { return nullptr; }
};
template <typename T> struct ComponentTypeOf<Ref<T>> {
    static const TypeInfo* get() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return nullptr;
        else
            return &typeInfoOf<T>();
    }
};

// Builds the type-erased accessors of a field stored at `locate(owner)`.
template <typename F, typename Locate>
FieldInfo makeField(std::string_view name, bool isPublic, Locate locate) {
    // The lambdas below capture a copy of locate and take the owner as void*, so one FieldInfo
    // serves each instance of the type. The const_casts exist because locate takes a mutable
    // pointer; the read accessors do not write through it.
    FieldInfo info;
    info.name = std::string(name);
    info.isPublic = isPublic;
    if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        using Traits = FieldTraits<E>;
        info.kind = Traits::kind;
        info.isArray = true;
        info.componentType = ComponentTypeOf<E>::get();
        info.assetKind = AssetKindOf<E>::get();
        info.count = [locate](const void* o) { return locate(const_cast<void*>(o))->size(); };
        info.resize = [locate](void* o, size_t n) { locate(o)->resize(n); };
        // An index past the end reads as an empty Value instead of touching memory outside the
        // vector. With two elements, index 1 is converted and index 2 gives nothing.
        info.get = [locate](const void* o, size_t i) -> Value {
            const F& v = *locate(const_cast<void*>(o));
            return i < v.size() ? Traits::toValue(v[i]) : Value{};
        };
        info.set = [locate](void* o, size_t i, const Value& value) {
            F& v = *locate(o);
            // Writing does not grow the vector. A caller that fills an array has to call resize
            // first, or the write is refused with false.
            if (i >= v.size()) return false;
            if constexpr (std::is_same_v<E, bool>) {
                // std::vector<bool> hands out proxies, not bool&.
                bool element = v[i];
                if (!Traits::fromValue(element, value)) return false;
                v[i] = element;
                return true;
            } else {
                return Traits::fromValue(v[i], value);
            }
        };
        // Runs the real conversion on a throwaway element, so the answer follows the same rules as
        // set, including the component check for references, while no owner is needed or changed.
        info.accepts = [](const Value& value) {
            E probe{};
            return Traits::fromValue(probe, value);
        };
        // Matches the vector's own address and addresses within its element storage, so an element
        // can be traced back to its field. The range is half open: the address just past the last
        // element does not belong to the field.
        info.holds = [locate](const void* o, const void* address) {
            const F& v = *locate(const_cast<void*>(o));
            if constexpr (std::is_same_v<E, bool>) {
                // Elements of std::vector<bool> are packed bits with no address of their own, so
                // the vector itself is the one thing to compare.
                return address == &v;
            } else {
                const auto* a = static_cast<const E*>(address);
                return address == &v || (!v.empty() && a >= v.data() && a < v.data() + v.size());
            }
        };
        // Set just for fields that contain handles, so that plain data carries no remap step.
        if constexpr (Traits::hasRefs) {
            info.remap = [locate](void* o, const HandleRemap& m) {
                for (E& e : *locate(o))
                    Traits::remap(e, m);
            };
        }
        if constexpr (std::is_same_v<E, CallBinding>) {
            info.setCall = [locate](void* o, size_t i, const CallBinding& c) {
                F& v = *locate(o);
                // An index past the end is ignored silently, unlike set, which reports it with
                // false.
                if (i < v.size()) v[i] = c;
            };
            // The pointer leads into the vector's storage, so a later resize may leave it
            // dangling; use it at once and do not keep it.
            info.getCall = [locate](const void* o, size_t i) -> const CallBinding* {
                const F& v = *locate(const_cast<void*>(o));
                return i < v.size() ? &v[i] : nullptr;
            };
        }
    } else {
        using Traits = FieldTraits<F>;
        info.kind = Traits::kind;
        info.componentType = ComponentTypeOf<F>::get();
        info.assetKind = AssetKindOf<F>::get();
        // A single field presents itself as an array of one, which lets callers loop over count()
        // without asking isArray. It gets no resize accessor.
        info.count = [](const void*) -> size_t { return 1; };
        info.get = [locate](const void* o, size_t) -> Value {
            return Traits::toValue(*locate(const_cast<void*>(o)));
        };
        info.set = [locate](void* o, size_t i, const Value& value) {
            // Index 0 is the only valid one for writing; the test comes first, so a wrong index
            // leaves the field untouched.
            return i == 0 && Traits::fromValue(*locate(o), value);
        };
        info.accepts = [](const Value& value) {
            F probe{};
            return Traits::fromValue(probe, value);
        };
        info.holds = [locate](const void* o, const void* address) {
            return address == locate(const_cast<void*>(o));
        };
        if constexpr (Traits::hasRefs) {
            info.remap = [locate](void* o, const HandleRemap& m) { Traits::remap(*locate(o), m); };
        }
        if constexpr (std::is_same_v<F, CallBinding>) {
            info.setCall = [locate](void* o, size_t, const CallBinding& c) { *locate(o) = c; };
            info.getCall = [locate](const void* o, size_t) -> const CallBinding* {
                return locate(const_cast<void*>(o));
            };
        }
    }
    return info;
}

// Each parameter type an operation may take: how it is described and read from its argument.
template <typename A, typename = void> struct ArgTraits;
template <> struct ArgTraits<int> {
    static ParamInfo param() { return {ArgKind::Int}; }
    // std::get throws std::bad_variant_access on another kind, so arguments should pass
    // argumentsFit before they are read.
    static int from(const Value& v) { return std::get<int>(v); }
};
template <> struct ArgTraits<float> {
    static ParamInfo param() { return {ArgKind::Float}; }
    // Mirrors argumentFits, which lets an int through for a float parameter: the argument 3
    // arrives as 3.0f.
    static float from(const Value& v) {
        if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        return std::get<float>(v);
    }
};
template <> struct ArgTraits<bool> {
    static ParamInfo param() { return {ArgKind::Bool}; }
    static bool from(const Value& v) { return std::get<bool>(v); }
};
template <> struct ArgTraits<std::string> {
    static ParamInfo param() { return {ArgKind::String}; }
    static std::string from(const Value& v) { return std::get<std::string>(v); }
};
// Object arguments: missing (nullptr, an unbound Ref) when none is passed or the target is gone.
SceneObject* objectArgument(const Value& v);
Component* componentArgument(const Value& v, const TypeInfo& type);
template <> struct ArgTraits<SceneObject*> {
    static ParamInfo param() { return {ArgKind::Object}; }
    static SceneObject* from(const Value& v) { return objectArgument(v); }
};
// Testing for the Component base needs C to be a complete type, so a component class that is
// merely forward declared cannot be used as a parameter where the operation is described.
template <typename C> struct ArgTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static ParamInfo param() { return {ArgKind::Object, &typeInfoOf<C>()}; }
    static C* from(const Value& v) {
        // The downcast relies on componentArgument returning either null or a component that
        // matches C's type description.
        return static_cast<C*>(componentArgument(v, typeInfoOf<C>()));
    }
};
template <typename T> struct ArgTraits<Ref<T>> {
    // Borrows the pointer's description, so T* and Ref<T> parameters accept the same arguments.
    static ParamInfo param() { return ArgTraits<T*>::param(); }
    static Ref<T> from(const Value& v) {
        // The ok flag is ignored because a failed conversion returns a null handle, which leaves
        // the Ref unbound. An object handle is stored unresolved, so a target that is gone shows
        // up when the Ref is used.
        Ref<T> r;
        bool ok = false;
        if constexpr (std::is_same_v<T, SceneObject>)
            r.setRawHandle(detail::objectFromValue(v, ok));
        else
            r.setRawHandle(detail::componentFromValue(v, typeInfoOf<T>(), ok));
        return r;
    }
};

// True when `value` can be passed for this parameter: of its kind, and for a
// component parameter, an object that carries that component (or none, or a gone one).
bool argumentFits(const ParamInfo& param, const Value& value);
// One fitting argument per parameter.
bool argumentsFit(const OperationInfo& op, std::span<const Value> arguments);

template <typename F>
void addStaticField(std::string_view className, std::string_view name, F* variable);

template <typename T> class TypeBuilder {
  public:
    // Keeps a reference to the description and fills it in place. The methods return the builder
    // so that calls can be chained.
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // A field the scene files may bind.
    template <typename F, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string_view name, F C::*member) {
        // C may be a base of T, because the address of an inherited member has the base class in
        // its type even when written through T.
        info.fields.push_back(makeMemberField<F>(name, true, member));
        return *this;
    }
    // Part of the data model that scenarios read but scene files do not bind.
    template <typename F, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& privateField(std::string_view name,
                                                               F C::*member) {
        // Differs from field() in the isPublic flag alone; the accessors are the same, so set
        // still works on it.
        info.fields.push_back(makeMemberField<F>(name, false, member));
        return *this;
    }

    // An operation with any number of int, float, bool, string or object parameters.
    template <typename C, typename... A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(std::string_view name,
                                                     void (C::*method)(A...)) {
        // The parameter list is read from the method's signature with const and references
        // stripped: a method taking (int, const std::string&) is described as Int, String. The
        // stored lambda turns the argument span back into a typed call.
        info.operations.push_back({std::string(name),
                                   {ArgTraits<std::remove_cvref_t<A>>::param()...},
                                   [method](Component& self, std::span<const Value> arguments) {
                                       callWith(static_cast<T&>(self), method, arguments,
                                                std::index_sequence_for<A...>{});
                                   }});
        return *this;
    }
    template <typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& sequence(std::string_view name,
                                                           Sequence (C::*method)()) {
        // Calling a coroutine method here creates it suspended, since its promise suspends at the
        // start; the body runs when the returned Sequence's handle is resumed.
        info.sequences.push_back({std::string(name), [method](Component& self) {
                                      return (static_cast<T&>(self).*method)();
                                  }});
        return *this;
    }
    // A static field of this class, reached as static:ClassName.field.
    template <typename F> TypeBuilder& staticField(std::string_view name, F* variable) {
        // Uses info.name as the class name, which is why Registry::add sets the name before it
        // runs the describe function.
        addStaticField(info.name, name, variable);
        return *this;
    }
    // Inherit a registered base type's fields, operations and sequences.
    template <typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& base() {
        // Stores the address of the base's description, which is a function-local static and stays
        // put, so the base may be described before or after this type.
        info.base = &typeInfoOf<B>();
        return *this;
    }

  private:
    template <typename C, typename... A, size_t... I>
    static void callWith(T& self, void (C::*method)(A...),
                         [[maybe_unused]] std::span<const Value> arguments,
                         std::index_sequence<I...>) {
        assert(arguments.size() == sizeof...(A));
        (self.*method)(ArgTraits<std::remove_cvref_t<A>>::from(arguments[I])...);
    }
    template <typename F, typename C>
    static FieldInfo makeMemberField(std::string_view name, bool isPublic, F C::*member) {
        return makeField<F>(name, isPublic, [member](void* o) -> F* {
            // The void* must have been made from a Component*, not from a T*. Casting back through
            // Component first lets the compiler apply any offset between the two before it reaches
            // the member.
            return &(static_cast<T*>(static_cast<Component*>(o))->*member);
        });
    }
    TypeInfo& info;
};

// Registers a static field of `className`; its current value is its start value.
template <typename F>
void addStaticField(std::string_view className, std::string_view name, F* variable) {
    auto info = std::make_unique<StaticFieldInfo>();
    info->className = std::string(className);
    // The locator ignores its owner argument, because a static has one address for the whole
    // program; callers can pass null for the owner.
    info->field = makeField<F>(name, true, [variable](void*) { return variable; });
    // Copies the value at registration time into the lambda, so changes made before this point
    // become part of what reset restores. If the variable is 5 now and 9 later, reset writes 5.
    info->reset = [variable, start = *variable]() { *variable = start; };
    registry().addStatic(std::move(info));
}

template <typename T> void Registry::add(std::string_view name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = typeInfoOf<T>();
    // A name that is already set marks the type as registered, so a second call does nothing and
    // does not duplicate fields or operations, even if it passes a different name.
    if (!info.name.empty()) return;
    info.name = std::string(name);
    TypeBuilder<T> builder(info);
    if (describe) describe(builder);
    // Comes last, so the registry receives a description whose fields, operations and sequences
    // are already filled in.
    addType(info, name);
}

} // namespace engine
