// MeshRenderer's registration: the mesh is bound by its primitive's name.
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/core/TypeBuilder.h"

namespace engine {

// Scene files write "mesh": "cylinder"; an enumeration would otherwise bind as a bare number.
template <> struct FieldTraits<Primitive> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr bool hasRefs = false;
    static Value toValue(Primitive p) { return std::string(primitiveName(p)); }
    static bool fromValue(Primitive& p, const Value& v) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            const auto found = findPrimitive(*s);
            if (found) p = *found;
            return found.has_value();
        }
        return false;
    }
    static void remap(Primitive&, const HandleRemap&) {}
};

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    type.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("castShadow", &MeshRenderer::castShadow);
}

} // namespace engine
