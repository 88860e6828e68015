// SkinDressing: the colour sets of the snake and the bike, shared by their skin components.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace controldetail {

using MaterialSet = std::vector<engine::Asset<engine::MaterialAsset>>;

// The skins the showroom offers: "Robot" values 0, 1 and 2.
inline bool isSkin(int skin) {
    return skin >= 0 && skin <= 2;
}

// The colour sets of one form, as the scene files bind them.
struct SkinSets {
    const MaterialSet& Yellow;
    const MaterialSet& Green;
    const MaterialSet& Red;
};

// The set for a skin: 0 Yellow, 1 Green, 2 Red; null for any other value.
const MaterialSet* setForSkin(const SkinSets& sets, int skin);

// Dresses head1 in `set`. A model is a tree of mesh renderers, one primitive
// each, so the set dresses them in hierarchy order (head1's own first), inactive
// parts included; renderers past the end of the set wear its last material. An
// empty set changes nothing, and a head1 without renderers is logged.
void dress(engine::SceneObject& head1, const MaterialSet& set, const char* who);

// The snake's and the bike's fields, registered alike under their exact names.
template <typename T> void describeSkinFields(engine::TypeBuilder<T>& b) {
    b.field("materials", &T::materials)
        .field("Yellow", &T::Yellow)
        .field("Red", &T::Red)
        .field("Green", &T::Green)
        .field("blue", &T::blue)
        .field("head1", &T::head1);
}

} // namespace controldetail
