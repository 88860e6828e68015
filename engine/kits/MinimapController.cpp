// MinimapController: gathering the buildings and enemies, and drawing the map among the interface
// or through the overlay.
#include "engine/kits/MinimapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Draws the map from two cached lists: building footprints, gathered on the first run and on
// refreshMap, and enemies, looked up by tag from within draw. Both drawing routes share draw and
// differ in the callback that takes each rectangle: onOverlay sends it to the overlay, paint
// appends it to a DrawList. Everything is placed by mapPoint relative to centre, so draw updates
// centre from the player before it places anything.
constexpr const char* kEnemyTags[] = {"Enemy", "tank", "tank1", "tank2", "tank3", "Enemy1"};
constexpr double kEnemyLookupSeconds = 0.25;
constexpr float kMinBuildingTop =
    0.5f; // metres: boxes whose top is lower are ground and road slabs

// Used ahead of std::clamp, which would hand a NaN straight back.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Asked of the hierarchy rather than the physics world, which may not be there
// (or may not have seen the body yet) when the map is gathered.
bool movesWithABody(const SceneObject& object) {
    // The walk starts at the object itself and climbs to the root, so a collider on a child of a
    // moving body is left off the map too.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<Rigidbody>()) return true;
    }
    return false;
}

template <typename F> void forEachActive(SceneObject& object, F&& f) {
    // An inactive object ends the descent here, so its whole subtree is skipped.
    if (!object.isActiveInScene()) return;
    f(object);
    for (SceneObject* child : object.children())
        forEachActive(*child, f);
}

} // namespace

void MinimapController::setPlayer(SceneObject* newPlayer) {
    player = Ref<SceneObject>(newPlayer);
}

void MinimapController::onFirstRun() {
    refreshMap();
}

void MinimapController::refreshMap() {
    buildings.clear();
    for (SceneObject* root : world().allRoots()) {
        forEachActive(*root, [this](SceneObject& o) {
            const auto* box = o.getComponent<BoxCollider>();
            if (!box || !box->isEnabled() || box->isTrigger() || movesWithABody(o)) return;
            const Vec3 scale = o.lossyScale();
            const Vec3 size = box->size();
            // Half of each box edge as a world vector, with rotation and scale applied.
            const Vec3 ax = o.right() * (size.x * scale.x * 0.5f);
            const Vec3 ay = o.up() * (size.y * scale.y * 0.5f);
            const Vec3 az = o.forward() * (size.z * scale.z * 0.5f);
            // Summing the absolute parts gives the half size of the upright box around the turned
            // one. A 10 by 4 metre footprint turned 45 degrees has halves 5 and 2, so halfX and
            // halfZ are both (5 + 2) * 0.707, about 4.95.
            const float halfX = std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x);
            const float halfY = std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y);
            const float halfZ = std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z);
            const Vec3 c = o.transformPoint(box->center());
            // The comparison is negated so that a NaN height is rejected along with a low one.
            if (!(c.y + halfY > kMinBuildingTop) || !std::isfinite(halfX) || !std::isfinite(halfZ))
                return;
            buildings.push_back({c.x - halfX, c.z - halfZ, c.x + halfX, c.z + halfZ});
        });
    }
}

void MinimapController::collectEnemies() {
    enemies.clear();
    for (const char* tag : kEnemyTags) {
        world().forEachByTag(tag, [&](SceneObject& enemy) { enemies.emplace_back(&enemy); });
    }
}

Rect MinimapController::mapRect() const {
    const Vec2 screen = overlay().screenSize();
    if (const SceneObject* frame = area.get(); frame && frame->getComponent<RectTransform>())
        return resolveScreenRect(*frame, screen);
    // The map is never larger than the shorter side of the screen.
    const float size = std::clamp(finiteOr(mapSizePixels, 0), 0.0f, std::min(screen.x, screen.y));
    const float margin = std::clamp(finiteOr(marginPixels, 0), 0.0f, 1000.0f);
    const bool right = corner == MinimapCorner::TopRight || corner == MinimapCorner::BottomRight;
    const bool bottom = corner == MinimapCorner::BottomLeft || corner == MinimapCorner::BottomRight;
    // On a 1920 by 1080 screen with the default 220 size and 16 margin, the top right corner gives
    // x = 1920 - 16 - 220 = 1684 and y = 16.
    return {right ? screen.x - margin - size : margin, bottom ? screen.y - margin - size : margin,
            size, size};
}

Vec2 MinimapController::mapPoint(Vec3 p, const Rect& r) const {
    // A zero, negative or non-finite range becomes 1 metre, which keeps the division below valid.
    const float range = finiteOr(rangeMetres, 0) > 0 ? rangeMetres : 1;
    // Width sets the scale for both axes, so shapes keep their proportions in a frame that isn't
    // square. At 220 pixels and 120 metres this is about 0.917, putting a point 60 metres along x
    // 55 pixels from the middle.
    const float pixelsPerMetre = r.width * 0.5f / range;
    const Vec2 mid = r.center();
    // World z (forward) is up on the map; screen y grows downwards.
    return {mid.x + (p.x - centre.x) * pixelsPerMetre, mid.y - (p.z - centre.z) * pixelsPerMetre};
}

void MinimapController::onEnable() {
    addUiPainter(*this);
}

void MinimapController::onDisable() {
    removeUiPainter(*this);
}

void MinimapController::onOverlay() {
    // With an area set the map is drawn by paint, and drawing here as well would show it twice.
    if (area) return;
    draw(mapRect(), [](const Rect& r, Color color) { overlay().drawTexture(r, color); });
}

void MinimapController::paint(DrawList& out, const Rect& elementRect) {
    draw(elementRect, [&out](const Rect& r, Color color) {
        // Checked before out.add(), so a rejected rectangle leaves no half-filled command in the
        // list.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !(r.width > 0 && r.height > 0)) return;
        DrawCommand& c = out.add();
        c.kind = DrawKind::Texture;
        c.rect = r;
        c.color = color;
    });
}

template <typename Box> void MinimapController::draw(const Rect& frame, Box&& box) {
    const SceneObject* target = player.get();
    // Without a player, centre keeps its last value and the streets stay where they were.
    if (target) centre = target->position();
    if (frame.width <= 0) return;
    // The background goes first, so that buildings, dots and the player land on top of it.
    box(frame, streetColor);

    for (const Footprint& b : buildings) {
        const Vec2 a = mapPoint({b.minX, 0, b.maxZ}, frame); // top-left on the map
        const Vec2 c = mapPoint({b.maxX, 0, b.minZ}, frame);
        // Cuts the building to the frame. One wholly outside ends up with x1 <= x0 or y1 <= y0 and
        // is dropped below.
        const float x0 = std::max(a.x, frame.x);
        const float y0 = std::max(a.y, frame.y);
        const float x1 = std::min(c.x, frame.x + frame.width);
        const float y1 = std::min(c.y, frame.y + frame.height);
        if (x1 > x0 && y1 > y0) box(Rect{x0, y0, x1 - x0, y1 - y0}, buildingColor);
    }

    // The unscaled clock keeps lookups going while game time is slowed or stopped. Only the list
    // is up to a quarter second old; positions are read on every draw.
    const double now = time().unscaledClock;
    if (now >= nextEnemyLookup) {
        collectEnemies();
        nextEnemyLookup = now + kEnemyLookupSeconds;
    }
    const float dot = kEnemyDotPixels;
    for (const Ref<SceneObject>& ref : enemies) {
        const SceneObject* enemy = ref.get();
        // An enemy may have been destroyed or switched off since the last lookup.
        if (!enemy || !enemy->isActiveInScene()) continue;
        const Vec2 p = mapPoint(enemy->position(), frame);
        // Only the dot's middle is tested, so at the edge a dot can stick out by half its size, 3
        // pixels.
        if (frame.contains(p)) box(Rect{p.x - dot / 2, p.y - dot / 2, dot, dot}, enemyColor);
    }

    if (!target) return;
    const Vec2 p = mapPoint(centre, frame);
    const float body = kPlayerPixels;
    box(Rect{p.x - body / 2, p.y - body / 2, body, body}, playerColor);
    Vec3 heading = target->forward();
    heading.y = 0;
    // Looking straight up or down leaves no horizontal heading to normalise, so the nose is left
    // out.
    if (lengthSquared(heading) > 1e-8f) {
        heading = normalized(heading);
        // The nose sits one body size, 9 pixels, from the middle; z is subtracted because screen y
        // grows downwards.
        const Vec2 nose{p.x + heading.x * body, p.y - heading.z * body};
        const float tip = body * 0.5f;
        box(Rect{nose.x - tip / 2, nose.y - tip / 2, tip, tip}, playerColor);
    }
}

void MinimapController::describe(TypeBuilder<MinimapController>& b) {
    b.field("player", &MinimapController::player)
        .field("corner", &MinimapController::corner)
        .field("mapSizePixels", &MinimapController::mapSizePixels)
        .field("marginPixels", &MinimapController::marginPixels)
        .field("rangeMetres", &MinimapController::rangeMetres)
        .field("area", &MinimapController::area)
        .field("streetColor", &MinimapController::streetColor)
        .field("buildingColor", &MinimapController::buildingColor)
        .field("enemyColor", &MinimapController::enemyColor)
        .field("playerColor", &MinimapController::playerColor)
        .op("setPlayer", &MinimapController::setPlayer)
        .op("refreshMap", &MinimapController::refreshMap);
}

} // namespace engine
