// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/NameTable.h"
#include "engine/core/PointerList.h"
#include "engine/core/TypeInfoOf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class World;
struct TypeInfo;

using SceneId = int;

// An object's place in one of the world's lists by name or by tag: the storage slots of the
// objects before and after it.
struct IndexLink {
    uint32_t prev;
    uint32_t next;
};

// 192 bytes in three cache lines. Spawning an object writes the first two; destroying it touches
// the first alone (and the second of the top of the tree destroyed). The third holds its world
// pose, computed at its first read, and its places in the lists by name and by tag, written only
// while something looks its name or tag up.
class alignas(64) SceneObject {
  public:
    SceneObject(World& world, NameId name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& world() const { return *owner; }
    ObjectHandle handle() const { return self; }
    SceneId scene() const { return sceneId; }

    const std::string& name() const { return nameOf(nameId); }
    NameId nameKey() const { return nameId; }
    void setName(std::string_view name);
    const std::string& tag() const { return nameOf(tagId); }
    NameId tagKey() const { return tagId; }
    void setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }

    // Its own flag; active in the scene means it and every parent are active.
    bool activeSelf() const { return isActiveSelf; }
    bool isActiveInScene() const { return isActiveInHierarchy; }
    void setActive(bool active);
    bool isDestroyPending() const { return destroyPending; }
    // Rises with every object made: load order, then hierarchy order.
    uint64_t creationOrderKey() const { return creationOrder; }

    // Hierarchy. Children are in hierarchy order.
    SceneObject* parent() const { return parentObject; }
    std::span<SceneObject* const> children() const { return childObjects.items(); }
    SceneObject* findChild(std::string_view name) const;
    // Keeps the world pose unless keepWorldPose is false.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    bool isDescendantOf(const SceneObject& ancestor) const;
    // "Root/Child/Name", for messages.
    std::string path() const;

    // Transform. Rotations are quaternions; Euler angles are in degrees.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 localPosition() const { return localPos; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return localRot; }
    void setLocalRotation(Quat rotation) {
        // A turn composed of unit turns is unit length to rounding already; a square root and
        // four divisions per turn were a third of the cost of an object turning every frame.
        // Drift stays bounded: past the tolerance the rotation is normalized again.
        constexpr float kUnitTolerance = 1e-6f;
        const float lengthSquared = dot(rotation, rotation);
        const bool isUnit =
            lengthSquared >= 1.0f - kUnitTolerance && lengthSquared <= 1.0f + kUnitTolerance;
        localRot = isUnit ? rotation : renormalized(rotation);
        localChanged();
    }
    Vec3 localEulerAngles() const { return localRot.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
    Vec3 localScale() const { return localScl; }
    void setLocalScale(Vec3 scale);
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    // Turns by Euler degrees about its own axes (local) or the world's.
    void rotate(Vec3 eulerDegrees, bool inWorldSpace = false) {
        // The three-float form: packing a Vec3 into registers cost two store-forwarding
        // stalls a call, a fifth of an object turning every frame.
        const Quat turn = Quat::fromEuler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
        if (inWorldSpace)
            rotateInWorld(turn);
        else
            setLocalRotation(localRot * turn);
    }
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 offset, bool inWorldSpace = false);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    Vec3 transformDirection(Vec3 localDirection) const;
    Vec3 inverseTransformDirection(Vec3 worldDirection) const;

    // Components, in the order they were added.
    template <typename T> T& addComponent() {
        return static_cast<T&>(addComponent(typeInfoOf<T>()));
    }
    Component& addComponent(const TypeInfo& type);
    template <typename T> T* getComponent() const {
        return static_cast<T*>(findComponent(typeInfoOf<T>()));
    }
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(findComponentInChildren(typeInfoOf<T>(), includeInactive));
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        getComponentsInChildren(found, includeInactive);
        return found;
    }
    // The same into `out` (cleared first), for code that must not allocate once warm.
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        collectInChildren(typeInfoOf<T>(), includeInactive,
                          [&](Component& c) { out.push_back(static_cast<T*>(&c)); });
    }
    // The first component that is `type` or derives from it; nullptr if none.
    Component* findComponent(const TypeInfo& type) const;
    Component* findComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    size_t componentCount() const { return components.size(); }
    Component& component(size_t i) const { return *components[i]; }

  private:
    friend class World;
    friend class Component;
    template <typename F>
    void collectInChildren(const TypeInfo& type, bool includeInactive, F&& f) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (Component* c : components) {
            if (!c->destroyPending && isOfType(*c, type)) f(*c);
        }
        for (SceneObject* child : childObjects)
            child->collectInChildren(type, includeInactive, f);
    }
    static bool isOfType(const Component& c, const TypeInfo& type);
    void markWorldDirty();
    void markChildrenDirty();
    // The local pose changed: this object and every descendant must recompute their world pose.
    void localChanged() {
        worldDirty = true;
        if (!childObjects.empty()) markChildrenDirty();
    }
    void rotateInWorld(Quat turn);
    static Quat renormalized(Quat rotation);
    void updateWorld() const;

    // The first cache line: what a turning object touches every frame, and all that destroying
    // an object reads and writes but for the top of the tree destroyed.
    Quat localRot;
    mutable bool worldDirty = true;
    bool isActiveInHierarchy = false; // maintained by World
    bool isActiveSelf = true;
    bool isLive : 1 = false; // hooks may run: loaded and started, not a prototype
    bool destroyPending : 1 = false;
    uint8_t indexedBy : 2 = 0; // World::IndexKind bits: in the list of its name, of its tag
    uint32_t storageSlot = 0;
    PointerList<SceneObject> childObjects;
    PointerList<Component> components; // owned: the world ends them
    ObjectHandle self;

    // The second: the rest of what spawning writes.
    Vec3 localPos;
    Vec3 localScl = Vec3::one();
    SceneId sceneId = 0;
    // Its place among its parent's children, or among its scene's roots.
    uint32_t siblingIndex = 0;
    SceneObject* parentObject = nullptr;
    World* owner;
    NameId nameId;
    NameId tagId;
    uint64_t creationOrder = 0; // load order, then hierarchy order

    // The third, written only when needed: plain floats with no initializer, so that building an
    // object leaves the line alone (worldDirty says they are not computed yet).
    struct WorldPose {
        float px, py, pz;
        float rx, ry, rz, rw;
        float sx, sy, sz;
        Vec3 position() const { return {px, py, pz}; }
        Quat rotation() const { return {rx, ry, rz, rw}; }
        Vec3 scale() const { return {sx, sy, sz}; }
        void set(Vec3 p, Quat r, Vec3 s) {
            px = p.x, py = p.y, pz = p.z;
            rx = r.x, ry = r.y, rz = r.z, rw = r.w;
            sx = s.x, sy = s.y, sz = s.z;
        }
    };
    mutable WorldPose worldPose;
    IndexLink nameLink; // meaningful while in the list of its name
    IndexLink tagLink;  // and of its tag
};

} // namespace engine
