// MinimapController: a top-down map of the streets, the player and the enemies in a corner of the
// HUD.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPainter.h"

namespace engine {

template <typename T> class TypeBuilder;

// Which corner of the screen holds the map; scene files store the integer value.
enum class MinimapCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// North-up and centred on the player. The buildings are the static, solid box
// colliders of the scene whose top stands over half a metre high (the ground and
// road slabs below are the streets), gathered when the map first runs and again on refreshMap;
// each is drawn as the box that holds its footprint, cut to the map. Enemies are
// the objects active in the scene tagged "Enemy", "tank", "tank1", "tank2",
// "tank3" or "Enemy1", looked up a few times a second and drawn as dots; the
// player is a square with a smaller one ahead of it, pointing where it heads.
// With an `area`, drawn among the interface in the area's place (under a dialog opened over the
// HUD); without one, through the overlay, over everything.
class MinimapController : public Component, public UiPainter {
  public:
    Ref<SceneObject> player;
    MinimapCorner corner = MinimapCorner::TopRight;
    float mapSizePixels = 220;
    float marginPixels = 16;
    // An interface element whose rectangle on screen the map fills, laid out by its anchors with
    // the rest of the HUD; unset: the corner, the size and the margin above, in pixels.
    Ref<SceneObject> area;
    float rangeMetres = 120; // from the map's centre to its edge
    Color streetColor{0.16f, 0.18f, 0.22f, 0.85f};
    Color buildingColor{0.55f, 0.6f, 0.68f, 0.95f};
    Color enemyColor{0.95f, 0.2f, 0.15f, 1};
    Color playerColor{0.2f, 0.9f, 0.35f, 1};

    // May be null: then the map shows the streets around where it was last centred.
    void setPlayer(SceneObject* newPlayer);
    // Gathers the buildings again (after the scene has changed them).
    void refreshMap();

    // The map's rectangle on screen, and where a world point falls on it (pixels).
    Rect mapRect() const;
    Vec2 mapPoint(Vec3 worldPosition, const Rect& frame) const;
    static constexpr float kEnemyDotPixels = 6;
    static constexpr float kPlayerPixels = 9;

    void onFirstRun() override;
    void onEnable() override;
    void onDisable() override;
    void onOverlay() override;

    const SceneObject* paintedElement() const override { return area.get(); }
    void paint(DrawList& out, const Rect& elementRect) override;

    static void describe(TypeBuilder<MinimapController>& b);

  private:
    struct Footprint {
        float minX, minZ, maxX, maxZ; // world metres
    };
    void collectEnemies();
    // The map in `frame`, each box handed to box(rect, color).
    template <typename Box> void draw(const Rect& frame, Box&& box);

    std::vector<Footprint> buildings;
    std::vector<Ref<SceneObject>> enemies;
    double nextEnemyLookup = 0; // unscaled clock
    Vec3 centre;
};

} // namespace engine
