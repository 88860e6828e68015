// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/NameTable.h"
#include "engine/core/TypeInfoOf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class World;
struct TypeInfo;

using SceneId = int;

// An object's place in one of the world's intrusive lists (by name, by tag).
struct IndexLink {
    SceneObject* prev = nullptr;
    SceneObject* next = nullptr;
};
struct IndexList {
    SceneObject* head = nullptr;
    SceneObject* tail = nullptr;
};

class SceneObject {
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
    const std::vector<SceneObject*>& children() const { return childObjects; }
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
        for (const auto& c : components) {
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

    // What a turning object touches every frame sits together at the front, in one cache line.
    Quat localRot;
    Vec3 localPos;
    Vec3 localScl = Vec3::one();
    mutable bool worldDirty = true;
    SceneObject* parentObject = nullptr;
    std::vector<SceneObject*> childObjects;

    World* owner;
    ObjectHandle self;
    SceneId sceneId = 0;
    NameId nameId;
    NameId tagId;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false; // maintained by World
    bool isLive = false;              // hooks may run: loaded and started, not a prototype
    bool destroyPending = false;
    // From here to tagLink is what destroying the object reads and writes, packed together
    // (a 32-bit slot number, the flag beside the others) so that it spans fewer cache lines.
    bool isIndexed = false;
    uint32_t storageSlot = 0;
    std::vector<std::unique_ptr<Component>> components;
    // The roots of a scene form a list in hierarchy order.
    SceneObject* prevRoot = nullptr;
    SceneObject* nextRoot = nullptr;
    // The lookups by name and tag are lists threaded through the objects: joining and leaving
    // them costs a few pointer writes, and no entry outlives its object.
    IndexLink nameLink;
    IndexLink tagLink;
    uint64_t creationOrder = 0; // load order, then hierarchy order

    mutable Vec3 worldPos;
    mutable Quat worldRot;
    mutable Vec3 worldScl = Vec3::one();
};

} // namespace engine
