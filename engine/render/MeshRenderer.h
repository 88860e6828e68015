// MeshRenderer: draws its object as one primitive in one material.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"

namespace engine {

template <typename T> class TypeBuilder;

// A model of several primitives is a tree of objects, one MeshRenderer each.
class MeshRenderer : public Component {
  public:
    Primitive mesh = Primitive::Box; // "box", "cylinder", ... in scene files
    Asset<MaterialAsset> material;   // empty: the "Default" material
    bool castShadow = false;         // a soft dark disc on the ground below the object

    // Material sets are swapped at run time by naming another material.
    void setMaterial(std::string_view name) { material.name = std::string(name); }

    static void describe(TypeBuilder<MeshRenderer>& type);
};

} // namespace engine
