// RectTransform: where an interface element sits in its parent's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

// Layout space is canvas units with y upwards from the parent's bottom-left
// corner, as scene files write it. The anchors mark two points of the parent
// (0..1 each way); the element's size is the distance between them plus
// sizeDelta, and its pivot sits at the anchors' pivot-weighted point plus
// anchoredPosition. Layout ignores anchoredPosition.z: it is kept for tweens
// and checks that move elements as 3D points.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<RectTransform>& b);
};

} // namespace engine
