// References to scene objects and components that read as missing once their target is gone.
#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

// Raised when game code uses a reference that is unbound or whose target was
// destroyed. The engine catches it at the hook boundary and logs the object,
// component, field and hook; the frame goes on.
class MissingReference : public std::exception {
  public:
    MissingReference(const void* refAddress, std::string targetKind)
        : refAddress(refAddress), message("missing reference to a " + std::move(targetKind)) {}
    const char* what() const noexcept override { return message.c_str(); }

    // The address of the reference that was used, so the catcher can name the field.
    const void* refAddress;

  private:
    std::string message;
};

namespace detail {
template <typename T> constexpr bool isObject = std::is_same_v<T, SceneObject>;
}

// T is SceneObject or a component type. A Ref is a value: copy it freely.
template <typename T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle = target->handle().handle;
    }
    Ref(T& target) : handle(target.handle().handle) {}
    template <typename U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : handle(other.rawHandle()) {}

    // The target, or nullptr when unbound or destroyed.
    T* get() const {
        if constexpr (detail::isObject<T>) {
            return objectTable().resolve(handle);
        } else {
            return static_cast<T*>(componentTable().resolve(handle));
        }
    }

    bool isValid() const { return get() != nullptr; }
    explicit operator bool() const { return isValid(); }

    // Throws MissingReference when the target is missing.
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    T* require() const {
        if (T* target = get()) return target;
        throw MissingReference(this, detail::isObject<T> ? "scene object" : "component");
    }

    Handle rawHandle() const { return handle; }
    void setRawHandle(Handle h) { handle = h; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    Handle handle;
};

} // namespace engine
