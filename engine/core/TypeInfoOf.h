// The registry's description of a component type, made on first use for each type.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {

namespace detail {
// Whether T (or a base between it and Component) declares the hook. Comparing
// member pointers cannot tell: a pointer to a virtual function names its vtable
// slot, which an override shares. `&T::hook` has type `void (Component::*)()`
// only when nothing below Component declares it; a hook T cannot reach has been
// redeclared non-public, so it is overridden.
template <typename T> constexpr bool overridesUpdate() {
    if constexpr (requires { &T::onUpdate; })
        return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr bool overridesLateUpdate() {
    if constexpr (requires { &T::onLateUpdate; })
        return !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr bool overridesPhysicsStep() {
    if constexpr (requires { &T::onPhysicsStep; })
        return !std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;
    else
        return true;
}
template <typename T> constexpr bool overridesOverlay() {
    if constexpr (requires { &T::onOverlay; })
        return !std::is_same_v<decltype(&T::onOverlay), void (Component::*)()>;
    else
        return true;
}
} // namespace detail

template <typename T> TypeInfo& typeInfoOf() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.hooks.update = detail::overridesUpdate<T>();
        t.hooks.lateUpdate = detail::overridesLateUpdate<T>();
        t.hooks.physicsStep = detail::overridesPhysicsStep<T>();
        t.hooks.overlay = detail::overridesOverlay<T>();
        if constexpr (std::is_default_constructible_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        return t;
    }();
    return info;
}

} // namespace engine
