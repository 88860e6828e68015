// A component's place in the physics world: set while it is registered, never inherited by a copy.
#pragma once

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class PhysicsState;
} // namespace detail

struct PhysicsLink {
    PhysicsLink() = default;
    // A spawned copy starts outside the world; it registers when it is enabled.
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) = delete;
    void clear() {
        physics = nullptr;
        record = nullptr;
    }

    PhysicsWorld* physics = nullptr; // null when not registered
    detail::BodyRecord* record = nullptr;
};

} // namespace engine
