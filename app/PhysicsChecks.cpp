// Checks through the physics world: nothing stands between two objects.
#include "app/detail/BuiltinCommands.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace app::detail {

using engine::cat;

namespace {

const engine::SceneObject& rootOf(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    return *root;
}

// expect clear-line SELECTOR OTHER: the line from OTHER to SELECTOR meets no collider but those
// under OTHER's root (a form seen from its camera), triggers not counted.
Outcome clearLine(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 2, 2, "expect clear-line SELECTOR OTHER")) return *bad;
    engine::SceneObject* from = nullptr;
    if (Outcome o = objectOf(context, args[0], from); !o.isOk()) return o;
    engine::SceneObject* to = nullptr;
    if (Outcome o = objectOf(context, args[1], to); !o.isOk()) return o;
    auto* physics = context.world.findSystem<engine::PhysicsWorld>();
    if (!physics) return Outcome::bad("clear-line needs the physics world");
    const auto hit = physics->linecast(to->position(), from->position(), &rootOf(*to));
    if (!hit) return Outcome::ok();
    return Outcome::failed(cat("expected a clear line from ", args[1].text, " to ", args[0].text,
                               ", found ", hit->object->name(), " ", hit->distance, " m from ",
                               args[1].text));
}

} // namespace

void registerPhysicsChecks(CommandTable& checks) {
    checks.add("clear-line", clearLine);
}

} // namespace app::detail
