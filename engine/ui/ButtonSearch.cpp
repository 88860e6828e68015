// Searching the live scenes for a clickable button bound to an operation.
#include "engine/ui/ButtonSearch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Walks the scene trees depth first and returns the first button that can be clicked and calls the
// wanted operation. An object's own components are tested before its children, and a hit is passed
// straight up through the recursion, ending the walk.
Button* search(SceneObject& o, std::string_view component, std::string_view operation,
               const Value* argument) {
    // Skips the whole subtree, since children are reached only through their parent.
    if (!o.isActiveInScene()) return nullptr;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (!c.type().isA(typeInfoOf<Button>())) continue;
        auto& b = static_cast<Button&>(c);
        if (b.canClick() && b.callsOperation(component, operation, argument)) return &b;
    }
    for (SceneObject* child : o.children()) {
        if (Button* b = search(*child, component, operation, argument)) return b;
    }
    return nullptr;
}

} // namespace

Button* findButtonCalling(World& world, std::string_view component, std::string_view operation,
                          const Value* argument) {
    for (SceneObject* root : world.allRoots()) {
        if (Button* b = search(*root, component, operation, argument)) return b;
    }
    return nullptr;
}

} // namespace engine
