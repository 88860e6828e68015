// Scene objects: names, activity, hierarchy and the transform.
#include "engine/core/SceneObject.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Interned once: hashing the tag's text for every new object was a visible part of spawning.
const NameId untaggedTag = internName("Untagged");
} // namespace

SceneObject::SceneObject(World& world, NameId name)
    : owner(&world), nameId(name), tagId(untaggedTag) {}

static_assert(sizeof(SceneObject) == 192, "three cache lines: see the layout in SceneObject.h");

SceneObject::~SceneObject() = default;

// Goes through the world instead of writing nameId, because the world keeps lists by name and by
// tag; the unchanged tag is passed along.
void SceneObject::setName(std::string_view name) {
    owner->renameObject(*this, internName(name), tagId);
}

void SceneObject::setTag(std::string_view tag) {
    owner->renameObject(*this, nameId, internName(tag));
}

void SceneObject::setActive(bool active) {
    if (isActiveSelf == active) return;
    isActiveSelf = active;
    owner->refreshActivity(*this);
}

// Looks at direct children only, inactive ones included; of several with the same name, the first
// in hierarchy order wins.
SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* child : childObjects) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    // A parent that is this object or below it would close a loop, and the upward walks in path()
    // and updateWorld() would never end. Such calls change nothing.
    if (parent == parentObject || parent == this || (parent && parent->isDescendantOf(*this)))
        return;
    // Read before the parent changes: a dirty pose computed afterwards would already use the new
    // parent.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scl = lossyScale();
    owner->setParent(*this, parent);
    if (keepWorldPose) {
        setPositionAndRotation(pos, rot);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::one();
        // World scale is the per-axis product down the chain, so division undoes it: world 6 under
        // a parent of 3 gives local 2. An axis where the parent is 0 keeps the world value.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({divide(scl.x, parentScale.x), divide(scl.y, parentScale.y),
                       divide(scl.z, parentScale.z)});
    } else {
        // The local values stay as they were, but under another parent they give a different world
        // pose.
        markWorldDirty();
    }
    owner->refreshActivity(*this);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parentObject; p; p = p->parentObject) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::path() const {
    std::string result = name();
    for (const SceneObject* p = parentObject; p; p = p->parentObject)
        result = p->name() + "/" + result;
    return result;
}

void SceneObject::markWorldDirty() {
    // A dirty object's descendants are dirty too, so the walk stops early.
    if (worldDirty) return;
    worldDirty = true;
    markChildrenDirty();
}

void SceneObject::markChildrenDirty() {
    for (SceneObject* child : childObjects)
        child->markWorldDirty();
}

void SceneObject::updateWorld() const {
    if (!worldDirty) return;
    if (parentObject) {
        // Parent first, up to the nearest clean ancestor. This keeps a clean object from ever
        // sitting under a dirty one, which the early stop in markWorldDirty() relies on.
        parentObject->updateWorld();
        const WorldPose& parentPose = parentObject->worldPose;
        const Vec3 ps = parentPose.scale();
        const Quat pr = parentPose.rotation();
        // For an unrotated parent at x 10 with scale 2, local x 3 lands at 10 + 2 * 3 = 16.
        worldPose.set(parentPose.position() + pr * scale(ps, localPos), pr * localRot,
                      scale(ps, localScl));
    } else {
        worldPose.set(localPos, localRot, localScl);
    }
    worldDirty = false;
}

Vec3 SceneObject::position() const {
    updateWorld();
    return worldPose.position();
}

Quat SceneObject::rotation() const {
    updateWorld();
    return worldPose.rotation();
}

Vec3 SceneObject::lossyScale() const {
    updateWorld();
    return worldPose.scale();
}

void SceneObject::setLocalPosition(Vec3 position) {
    localPos = position;
    localChanged();
}

Quat SceneObject::renormalized(Quat rotation) {
    return normalized(rotation);
}

void SceneObject::setLocalScale(Vec3 scaleValue) {
    localScl = scaleValue;
    localChanged();
}

void SceneObject::setPosition(Vec3 position) {
    setLocalPosition(parentObject ? parentObject->inverseTransformPoint(position) : position);
}

// World rotation is parent * local, so the parent's inverse goes on the left: 90 degrees wanted
// under a parent at 30 about the same axis leaves 60.
void SceneObject::setRotation(Quat rotation) {
    setLocalRotation(parentObject ? inverse(parentObject->rotation()) * rotation : rotation);
}

void SceneObject::setPositionAndRotation(Vec3 position, Quat rotationValue) {
    setPosition(position);
    setRotation(rotationValue);
}

// Multiplying on the left turns about the world's axes; rotate() multiplies the local rotation on
// the right for the object's own.
void SceneObject::rotateInWorld(Quat turn) {
    setRotation(turn * rotation());
}

void SceneObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Quat::angleAxis(degrees, axis);
    // Turns the offset from the point, not the position: x 5 turned 180 degrees about y around x 2
    // ends at 2 - 3 = -1.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void SceneObject::translate(Vec3 offset, bool inWorldSpace) {
    // A local offset is rotated but not scaled, so its length is in world units whatever the
    // object's scale.
    setPosition(position() + (inWorldSpace ? offset : transformDirection(offset)));
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (lengthSquared(direction) < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

Vec3 SceneObject::transformPoint(Vec3 localPoint) const {
    updateWorld();
    return worldPose.position() + worldPose.rotation() * scale(worldPose.scale(), localPoint);
}

// Undoes transformPoint() in reverse order: translation, rotation, scale. An axis with scale 0
// gives 0 instead of dividing by it, so setPosition() cannot move a child along such an axis of
// its parent.
Vec3 SceneObject::inverseTransformPoint(Vec3 worldPoint) const {
    updateWorld();
    const Vec3 unrotated = inverse(worldPose.rotation()) * (worldPoint - worldPose.position());
    const Vec3 s = worldPose.scale();
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {divide(unrotated.x, s.x), divide(unrotated.y, s.y), divide(unrotated.z, s.z)};
}

Vec3 SceneObject::transformDirection(Vec3 localDirection) const {
    return rotation() * localDirection;
}

Vec3 SceneObject::inverseTransformDirection(Vec3 worldDirection) const {
    return inverse(rotation()) * worldDirection;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    // Taken before the move, which leaves the pointer empty.
    Component& added = *component;
    owner->attachComponent(*this, std::move(component), type);
    return added;
}

bool SceneObject::isOfType(const Component& c, const TypeInfo& type) {
    return c.info->isA(type);
}

Component* SceneObject::findComponent(const TypeInfo& type) const {
    for (Component* c : components) {
        if (!c->destroyPending && isOfType(*c, type)) return c;
    }
    return nullptr;
}

Component* SceneObject::findComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    // The walk has no early exit, so the whole subtree is visited even after a match. The first
    // hit is kept: this object's components, then each child's subtree in order.
    collectInChildren(type, includeInactive, [&](Component& c) {
        if (!found) found = &c;
    });
    return found;
}

} // namespace engine
