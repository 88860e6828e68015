// Image: a sprite or a plain colour filling its element's rectangle, optionally only in part.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEnums.h"

namespace engine {

template <typename T> class TypeBuilder;

// The asset kind of sprite fields: Asset<SpriteAsset> holds a sprite's name.
struct SpriteAsset {
    static constexpr const char* assetKind = "Sprite";
};

class Image : public Component {
  public:
    Asset<SpriteAsset> sprite; // unset: a plain box of `color`
    Color color;               // the sprite's tint, or the box's colour
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true; // takes the pointer, so controls under it get nothing
    // A plain box's rounded corners, canvas units (a sprite ignores it).
    float cornerRadius = 0;
    // A frame of outlineWidth canvas units around the rectangle, outside it, drawn under the
    // image: give a framed panel an opaque colour, or the frame shows through it.
    float outlineWidth = 0;
    Color outlineColor{1, 1, 1, 1};

    // cornerRadius, 0 when negative or not finite.
    float roundness() const {
        return std::isfinite(cornerRadius) && cornerRadius > 0 ? cornerRadius : 0.0f;
    }

    // 0..1: how much of the image shows (a health bar, a cooldown sweep).
    float fillAmount() const { return fill; }
    // Clamped to 0..1; NaN gives 0.
    void setFillAmount(float amount);

    // Re-applies the clamp after a scene file or scenario wrote the raw field.
    void normalize();
    static void describe(TypeBuilder<Image>& b);

  private:
    float fill = 1;
};

} // namespace engine
