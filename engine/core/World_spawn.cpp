// The world's spawning (template copies with their references remapped) and destruction.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::forEachPreorder;
using detail::WalkList;

SceneObject& World::spawn(const Template& tmpl, const SceneObject* parent) {
    const SceneObject* prototype = objectTable().resolve(tmpl.root().handle);
    return spawn(tmpl, prototype ? prototype->localPosition() : Vec3(),
                 prototype ? prototype->localRotation() : Quat(), const_cast<SceneObject*>(parent));
}

SceneObject& World::spawn(const Template& tmpl, Vec3 position, Quat rotationValue,
                          SceneObject* parent) {
    SceneObject& copy = instantiate(tmpl, parent);
    if (parent) {
        copy.setLocalPosition(position);
        copy.setLocalRotation(rotationValue);
    } else {
        copy.setPositionAndRotation(position, rotationValue);
    }
    if (!parent || parent->isLive) start(copy);
    return copy;
}

SceneObject& World::instantiate(const Template& tmpl, SceneObject* parent) {
    SceneObject* prototype = objectTable().resolve(tmpl.root().handle);
    if (!prototype) {
        logError(cat("spawn: template \"", tmpl.name(), "\" has no objects"));
        return createObject(tmpl.name(), parent);
    }
    // The last spawn's tables, cleared, so a warm scene's spawns do not allocate them; a nested
    // spawn (none is known) would simply start from empty ones.
    static HandleRemap spare;
    HandleRemap remap = std::move(spare);
    remap.objects.clear();
    remap.components.clear();
    SceneObject& copy = cloneTree(*prototype, parent, remap);
    for (const auto& [from, to] : remap.components) {
        Component* c = componentTable().resolve(to);
        for (const TypeInfo* t = &c->type(); t; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                if (f.remap) f.remap(c, remap);
            }
        }
    }
    spare = std::move(remap);
    return copy;
}

SceneObject& World::cloneTree(const SceneObject& prototype, SceneObject* parent,
                              HandleRemap& remap) {
    SceneObject& copy = allocateObject(prototype.nameId);
    copy.tagId = prototype.tagId;
    copy.isActiveSelf = prototype.isActiveSelf;
    copy.localPos = prototype.localPos;
    copy.localRot = prototype.localRot;
    copy.localScl = prototype.localScl;
    copy.parentObject = parent;
    if (parent) {
        copy.sceneId = parent->sceneId;
        addChild(*parent, copy);
    } else {
        copy.sceneId = activeSceneId;
        linkRoot(copy);
    }
    copy.isActiveInHierarchy = copy.isActiveSelf && (!parent || parent->isActiveInHierarchy);
    indexObject(copy);
    remap.objects.emplace_back(prototype.self.handle, copy.self.handle);
    copy.components.reserve(prototype.components.size());
    for (Component* c : prototype.components) {
        if (!c->info->clone) {
            logError(cat("spawn: component ", c->info->name, " of \"", prototype.path(),
                         "\" cannot be copied"));
            continue;
        }
        Component& added = *c->info->clone(*c).release();
        added.owner = &copy;
        added.clock = &clocks;
        added.info = c->info;
        added.self = ComponentHandle{componentTable().acquire(&added)};
        copy.components.push_back(&added);
        remap.components.emplace_back(c->self.handle, added.self.handle);
    }
    copy.childObjects.reserve(prototype.childObjects.size());
    for (const SceneObject* child : prototype.childObjects)
        cloneTree(*child, &copy, remap);
    return copy;
}

void World::destroy(SceneObject& object, float delaySeconds) {
    if (object.destroyPending) return;
    if (delaySeconds > 0) {
        delayedDestroys.push_back({clocks.clock + delaySeconds, object.self});
        return;
    }
    object.destroyPending = true;
    destroyQueue.push_back(object.self);
}

void World::destroy(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    componentDestroyQueue.push_back(component.self);
}

void World::flushDestruction() {
    // Hooks run during destruction may destroy more. The queues are read by position, so what
    // they add is reached in this flush without copying either queue, in rounds: the components
    // queued, then the objects queued, until both are quiet. Only the frame and the tests ask for
    // a flush, never a hook, so one asked for during a flush has nothing to add.
    if (isFlushing) return;
    isFlushing = true;
    size_t nextComponent = 0;
    size_t nextObject = 0;
    while (nextComponent < componentDestroyQueue.size() || nextObject < destroyQueue.size()) {
        for (const size_t end = componentDestroyQueue.size(); nextComponent < end;) {
            const Handle target = componentDestroyQueue[nextComponent++].handle;
            if (Component* c = componentTable().resolve(target)) destroyComponentNow(*c);
        }
        for (const size_t end = destroyQueue.size(); nextObject < end;) {
            const Handle target = destroyQueue[nextObject++].handle;
            if (SceneObject* o = objectTable().resolve(target)) destroyNow(*o);
        }
    }
    componentDestroyQueue.clear();
    destroyQueue.clear();
    isFlushing = false;
    if (rootsNeedCompaction) compactRoots();
}

void World::destroyComponentNow(Component& c) {
    stopSequences(c);
    if (c.isRunning) disableComponent(c);
    if (c.created) guard(&c, "onDestroy", [&c] { c.onDestroy(); });
    PointerList<Component>& components = c.owner->components;
    forgetFirstRun(c);
    componentTable().release(c.self.handle);
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i] == &c) {
            components.erase(i);
            break;
        }
    }
    delete &c;
}

void World::destroyNow(SceneObject& object) {
    WalkList subtree;
    bool hasComponents = false;
    forEachPreorder(object, [&](SceneObject& o) {
        o.destroyPending = true;
        hasComponents = hasComponents || !o.components.empty();
        subtree.list.push_back(&o);
    });
    size_t end = subtree.list.size();
    // Without components no hook runs, so the tree cannot change: a bare tree is walked once.
    if (hasComponents) {
        for (size_t i = subtree.base; i < end; ++i) {
            for (Component* c : subtree.list[i]->components) {
                stopSequences(*c);
                if (c->isRunning) disableComponent(*c);
            }
        }
        for (size_t i = subtree.base; i < end; ++i) {
            SceneObject* o = subtree.list[i];
            for (size_t k = 0; k < o->components.size(); ++k) {
                Component* c = o->components[k];
                if (c->created) guard(c, "onDestroy", [c] { c->onDestroy(); });
            }
        }
        // Hooks may have added children to the doomed tree; they go with it.
        subtree.list.resize(subtree.base);
        forEachPreorder(object, [&](SceneObject& o) { subtree.list.push_back(&o); });
        end = subtree.list.size();
    }
    if (object.parentObject)
        removeChild(object);
    else
        unlinkRoot(object);
    for (size_t i = end; i-- > subtree.base;)
        releaseObject(*subtree.list[i]);
}

} // namespace engine
