// Materials: named surface looks (colour, glow, a procedural pattern) read from
// content/materials.json.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/math/Color.h"

namespace engine {

// The asset kind of material fields: Asset<MaterialAsset> holds a material's name.
struct MaterialAsset {
    static constexpr const char* assetKind = "Material";
};

enum class SurfacePattern {
    None,
    Windows, // a grid of windows on the side faces, some of them lit
    Road,    // lane markings along the object's local Z
};

struct Material {
    std::string name;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    Color emission{0, 0, 0, 1}; // added after lighting: glows in the dark and through fog less
    SurfacePattern pattern = SurfacePattern::None;
    Color patternColor{1.0f, 0.9f, 0.6f, 1.0f}; // lit windows, lane markings
};

// Every material of the game, looked up by name. Index 0 is the fallback: a loud magenta that
// stands out wherever a scene names a material nobody defined. "Default", a plain grey that a
// file may redefine, dresses renderers that name no material.
class MaterialLibrary {
  public:
    MaterialLibrary();

    // Adds the materials of a file; false when it cannot be read or is not a JSON object (logged).
    // A bad entry is logged with the file and the material's name and skipped; the rest load.
    bool loadFile(const std::filesystem::path& file);
    // The same from text; `source` names it in messages.
    bool loadText(std::string_view text, std::string_view source);
    // Adds or replaces a material by its name.
    void add(Material material);

    // -1 when there is no such material.
    int find(std::string_view name) const;
    // The material's index ("Default" for an empty name), or the fallback's (0) with one logged
    // error per missing name.
    int resolve(std::string_view name) const;
    const Material& at(int index) const { return materials[static_cast<size_t>(index)]; }
    int count() const { return static_cast<int>(materials.size()); }

  private:
    std::vector<Material> materials;
    StringMap<int> byName;
    mutable StringMap<bool> reportedMissing;
};

} // namespace engine
