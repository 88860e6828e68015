// The world's lifecycle: starting trees, activity changes, enable and disable, the hook lists.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/detail/WorldStorage.h"

namespace engine {

using detail::forEachPreorder;
using detail::WalkList;

// Carries components through creation, enabling and disabling as their objects start or change
// activity. Starting a tree or refreshing its activity first settles the flags of the whole tree
// and lists the objects concerned, then runs hooks over that list, because a hook may change the
// tree again. The work then narrows from objects to single components in enableComponent and
// disableComponent, which keep isRunning and the per-hook lists in step. A component joins those
// lists only once its first run is done, and leaves a hole behind that compactLists closes later.
void World::start(SceneObject& root) {
    SceneObject* const one = &root;
    start(std::span<SceneObject* const>(&one, 1));
}

void World::start(std::span<SceneObject* const> roots) {
    if (prototypeOnly) return;
    WalkList order;
    for (SceneObject* root : roots) {
        forEachPreorder(*root, [&](SceneObject& o) {
            // An object already live is not started twice, but the walk still goes on to its
            // children.
            if (o.isLive) return;
            o.isLive = true;
            // Parents are visited first, so the parent's flag is already settled and one step up
            // is enough.
            o.isActiveInHierarchy =
                o.isActiveSelf && (!o.parentObject || o.parentObject->isActiveInHierarchy);
            order.list.push_back(&o);
        });
    }
    const size_t end = order.list.size();
    for (size_t i = order.base; i < end; ++i) {
        SceneObject* o = order.list[i];
        if (o->isActiveInHierarchy && !o->destroyPending) activateComponents(*o);
    }
}

void World::refreshActivity(SceneObject& object) {
    struct Change {
        SceneObject* object;
        bool nowActive;
    };
    detail::WalkStack<Change> changes;
    forEachPreorder(object, [&](SceneObject& o) {
        const bool active =
            o.isActiveSelf && (!o.parentObject || o.parentObject->isActiveInHierarchy);
        if (active != o.isActiveInHierarchy) {
            o.isActiveInHierarchy = active;
            // An object that is not live only has its flag updated; start() runs its hooks later.
            if (o.isLive) changes.list.push_back({&o, active});
        }
    });
    // Hooks may change activity again; each object gets the hooks of its state now.
    const size_t end = changes.list.size();
    for (size_t i = changes.base; i < end; ++i) {
        const Change change = changes.list[i];
        // An earlier hook may have flipped this object back, which makes the entry stale. If it
        // flipped twice the entry matches again, and the isRunning checks keep running components
        // from being enabled a second time.
        if (change.object->isActiveInHierarchy != change.nowActive || change.object->destroyPending)
            continue;
        if (change.nowActive)
            activateComponents(*change.object);
        else
            deactivateComponents(*change.object);
    }
}

void World::activateComponents(SceneObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i];
        if (c->destroyPending) continue;
        if (!c->created) {
            // Set before the hook, so an activation from inside onCreate cannot run it again.
            c->created = true;
            guard(c, "onCreate", [c] { c->onCreate(); });
        }
        // onCreate may have deactivated the object. The components after this one then stay
        // uncreated until the next activation.
        if (!object.isActiveInHierarchy) return;
        if (c->enabled && !c->isRunning) enableComponent(*c);
    }
}

void World::deactivateComponents(SceneObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i];
        // Sequences are stopped even on a component that is not running, so this stays outside the
        // test below.
        stopSequences(*c);
        if (c->isRunning) disableComponent(*c);
    }
}

void World::enableComponent(Component& c) {
    if (c.isRunning || c.destroyPending) return;
    c.isRunning = true;
    guard(&c, "onEnable", [&c] { c.onEnable(); });
    // onEnable may have disabled the component again; going on would queue or list one that is not
    // running.
    if (!c.isRunning) return;
    if (!c.firstRunDone) {
        // Disabling leaves the queue entry in place, so a component enabled again before its first
        // run must not be queued twice.
        if (!c.awaitingFirstRun) {
            c.awaitingFirstRun = true;
            firstRunQueue.push_back(&c);
        }
        return;
    }
    const HookSet& hooks = c.info->hooks;
    if (hooks.update) addToList(c, UpdateList);
    if (hooks.lateUpdate) addToList(c, LateList);
    if (hooks.physicsStep) addToList(c, PhysicsList);
    if (hooks.overlay) addToList(c, OverlayList);
}

void World::disableComponent(Component& c) {
    if (!c.isRunning) return;
    c.isRunning = false;
    // The lists are left before onDisable runs, so the hook already sees the component stopped.
    for (int list = 0; list < HookListCount; ++list)
        removeFromList(c, static_cast<HookList>(list));
    guard(&c, "onDisable", [&c] { c.onDisable(); });
}

void World::addToList(Component& c, HookList list) {
    if (c.listSlot[list] >= 0) return;
    c.listSlot[list] = static_cast<int32_t>(hookLists[list].size());
    hookLists[list].push_back(&c);
}

void World::removeFromList(Component& c, HookList list) {
    if (c.listSlot[list] < 0) return;
    // A hole instead of an erase keeps the listSlot of the components behind it valid.
    hookLists[list][static_cast<size_t>(c.listSlot[list])] = nullptr;
    c.listSlot[list] = -1;
    listsNeedCompaction = true;
}

void World::compactLists() {
    if (!listsNeedCompaction) return;
    listsNeedCompaction = false;
    for (int list = 0; list < HookListCount; ++list) {
        std::vector<Component*>& entries = hookLists[list];
        size_t kept = 0;
        for (Component* c : entries) {
            if (!c) continue;
            // Entries slide down in order: [a, null, b] becomes [a, b], with b's slot going from 2
            // to 1. kept never passes the read position, so writing in place is sound.
            c->listSlot[list] = static_cast<int32_t>(kept);
            entries[kept++] = c;
        }
        entries.resize(kept);
    }
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                            const TypeInfo& type) {
    // From here the object's component list holds the raw pointer, and destruction deletes it.
    Component& c = *component.release();
    c.owner = &object;
    c.clock = &clocks;
    c.info = &type;
    c.self = ComponentHandle{componentTable().acquire(&c)};
    object.components.push_back(&c);
    // Otherwise creation waits for activateComponents, when the object starts or becomes active.
    if (object.isLive && object.isActiveInHierarchy) {
        c.created = true;
        guard(&c, "onCreate", [&c] { c.onCreate(); });
        if (c.enabled && object.isActiveInHierarchy) enableComponent(c);
    }
}

void World::forgetFirstRun(Component& c) {
    // A component enabled and destroyed in the same frame is still queued for its
    // first run; the queue must not outlive it.
    if (c.awaitingFirstRun) {
        // Nulled, not erased, so the other entries keep their positions; a reader of the queue has
        // to skip nulls.
        std::replace(firstRunQueue.begin(), firstRunQueue.end(), &c,
                     static_cast<Component*>(nullptr));
    }
    c.awaitingFirstRun = false;
}

} // namespace engine
