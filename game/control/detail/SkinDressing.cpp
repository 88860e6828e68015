// SkinDressing: choosing a colour set and putting it on a form's renderers.
#include "game/control/detail/SkinDressing.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace controldetail {

const MaterialSet* setForSkin(const SkinSets& sets, int skin) {
    // Green is skin 1 and Red skin 2: the showroom's order, not the order the fields are declared
    // in.
    switch (skin) {
    case 0:
        return &sets.Yellow;
    case 1:
        return &sets.Green;
    case 2:
        return &sets.Red;
    default:
        return nullptr;
    }
}

void dress(engine::SceneObject& head1, const MaterialSet& set, const char* who) {
    const std::vector<engine::MeshRenderer*> renderers =
        head1.getComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) {
        engine::logError(engine::cat(who, ": ", head1.path(), " has no mesh renderer to dress"));
        return;
    }
    if (set.empty()) return;
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->material = set[std::min(i, set.size() - 1)];
}

} // namespace controldetail
