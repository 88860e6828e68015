// RocketColisionChecker: the destruction table, breaking debris apart, the rocket's rule.
#include "game/combat/RocketColisionChecker.h"

#include <string_view>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/RoboTransformControler.h"

namespace {

// Turns enemies and traffic cars into an explosion and flying debris. show_damgaecar looks the
// target's tag up in kEnemyRows, where each row names a log line and the member holding the debris
// template; a match raises the static mission count and destroys the target. Traffic cars come
// through its last branch or through onCollisionEnter, and are switched off without being counted.
// Each route ends in explodeAt and breakApart.
struct DestructionRow {
    std::string_view tag;
    std::string_view logLine;
    engine::TemplateRef RocketColisionChecker::*debris;
};

// Enemies, counted and removed; the traffic car is handled apart.
const DestructionRow kEnemyRows[] = {
    {"Enemy", "2", &RocketColisionChecker::dummyCar},
    {"tank", "dets", &RocketColisionChecker::dummydroid},
    {"tank1", "dets", &RocketColisionChecker::robotDummy},
    {"tank2", "dets", &RocketColisionChecker::tankDummy},
    {"tank3", "dets", &RocketColisionChecker::robotDummy},
    {"Enemy1", "dets", &RocketColisionChecker::robotDummy},
};

// Adds a piece before its children. An inactive piece ends the descent, so nothing below it is
// collected either.
void collectActive(engine::SceneObject& piece, std::vector<engine::SceneObject*>& pieces) {
    if (!piece.isActiveInScene()) return;
    pieces.push_back(&piece);
    for (engine::SceneObject* child : piece.children())
        collectActive(*child, pieces);
}

} // namespace

void RocketColisionChecker::explodeAt(const engine::SceneObject& target) {
    world().spawn(bulletCarExplosion.require(), target.position(), engine::Quat::identity());
}

void RocketColisionChecker::breakApart(const engine::TemplateRef& debris, engine::Vec3 position,
                                       engine::Quat rotation) {
    engine::World& w = world();
    engine::SceneObject& copy = w.spawn(debris.require(), position, rotation);
    // The list is complete before the loop starts, because setParent(nullptr) changes the
    // hierarchy that collectActive walks.
    std::vector<engine::SceneObject*> pieces;
    collectActive(copy, pieces);
    engine::Random& random = engine::sharedRandom();
    for (engine::SceneObject* piece : pieces) {
        piece->setParent(nullptr);
        auto* body = piece->getComponent<engine::Rigidbody>();
        // A piece with its own body keeps it; the others get one so that the impulse has something
        // to act on.
        if (!body) body = &piece->addComponent<engine::Rigidbody>();
        const float x = random.range(-10.0f, 10.0f);
        const float z = random.range(-10.0f, 10.0f);
        // The upward part is fixed at 20, while the sideways part is at most about 14 (10 on both
        // axes), so each piece is pushed more up than out.
        body->addForce({x, 20, z}, engine::ForceMode::Impulse);
        w.destroy(*piece, 3);
    }
}

void RocketColisionChecker::show_damgaecar(engine::SceneObject* target) {
    if (!target) throw engine::MissingReference(nullptr, "target of show_damgaecar");
    for (const DestructionRow& row : kEnemyRows) {
        if (!target->compareTag(row.tag)) continue;
        // The row holds a pointer to a member, so the template comes from this component: "tank2"
        // gives its own tankDummy.
        const engine::TemplateRef& debris = this->*row.debris;
        ++RoboTransformControler::carshitcount;
        explodeAt(*target);
        // The target is switched off before the debris appears, so the two do not share the spot.
        target->setActive(false);
        engine::logInfo(row.logLine);
        world().destroy(*target);
        breakApart(debris, target->position(), target->rotation());
        return;
    }
    // Reached only by tags that no row matched.
    if (target->compareTag("TrafficCar")) {
        explodeAt(*target);
        engine::logInfo("3");
        target->setActive(false);
        breakApart(dummyCar, target->position(), target->rotation());
    }
}

void RocketColisionChecker::onCollisionEnter(const engine::Contact& contact) {
    engine::SceneObject* other = contact.other.get();
    // A rocket that strikes an enemy does nothing here; the table is used only through
    // show_damgaecar.
    if (!other || !other->compareTag("TrafficCar")) return;
    explodeAt(*other);
    engine::logInfo("1");
    other->setActive(false);
    breakApart(dummyCar, other->position(), other->rotation());
}

void RocketColisionChecker::describe(engine::TypeBuilder<RocketColisionChecker>& b) {
    b.field("bulletCarExplosion", &RocketColisionChecker::bulletCarExplosion)
        .field("dummyCar", &RocketColisionChecker::dummyCar)
        .field("dummydroid", &RocketColisionChecker::dummydroid)
        .field("robotDummy", &RocketColisionChecker::robotDummy)
        .field("tankDummy", &RocketColisionChecker::tankDummy)
        .field("mechroboDummy", &RocketColisionChecker::mechroboDummy)
        .field("animaldummy", &RocketColisionChecker::animaldummy)
        .field("bulletImpactFX", &RocketColisionChecker::bulletImpactFX)
        .op("show_damgaecar", &RocketColisionChecker::show_damgaecar);
}
