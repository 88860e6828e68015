// RenderList: the scene walk that turns renderers into instance batches, shadows and particle
// quads.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Skybox.h"

namespace engine {
namespace {

// Shadow discs fade out over this height: a helicopter high up casts none.
constexpr float kShadowFadeHeight = 25.0f;
// Beyond this many times its bounding radius a mesh spans a few dozen pixels, where twenty facets
// round a tree no better than ten and only cost triangles.
constexpr float kFarRadii = 40.0f;
// A mesh whose bounding sphere spans less than this share of the view's height (a pixel of a
// 720-line screen) is left out: a roof vent or a lamp a kilometre off, which would only cost its
// triangles.
constexpr float kMinShownSize = 1.0f / 720.0f;
// Occluders are boxes at least this thick every way (a building or a wall, not a road, a kerb or
// a roof slab) that look at least this big from the eye (their longest side over their
// distance, two or three cells of the occlusion buffer); the nearest of them, up to the cap.
constexpr float kMinOccluderThickness = 1.5f;
constexpr float kMinOccluderAngle = 0.03f;
constexpr size_t kMaxOccluders = 128;
// Full shadows reach this far from the camera at street level, and further as it climbs, so the
// city seen from the air keeps its shadows; any further and the map's texels grow too coarse.
constexpr float kShadowNearDistance = 150.0f;
constexpr float kShadowDistancePerHeight = 2.0f;
constexpr float kShadowFarDistance = 500.0f;
// Casters this far up the light from the shadow box still shade into it: towers behind the
// camera, whose shadows reach into the view.
constexpr float kShadowCasterReach = 150.0f;
// The shadow box is this much wider than the view's sphere needs, or up to twice that: room for
// the view to move in (a walk down the street, a turn of the head) before the box, and the whole
// map with it, is redrawn.
constexpr float kShadowRoom = 0.1f;
// A caster that has moved less than this share of a texel since the map was drawn keeps the map:
// the robot's idle sway, a car creeping along. Its shadow is never more than this behind (under
// 20 cm at street level), and a mesh's lit faces stay in front of what it wrote.
constexpr float kMaxCasterLagTexels = 0.4f;
// Casters that moved, came or went redraw a map this many builds old or older: one frame of lag
// (a sixth of a metre at 10 m/s) for half the redraws.
constexpr int kMinCasterRedrawBuilds = 2;
// A mesh lower than this from its bottom to its top (a road, a pavement, a roof's slab), or whose
// top stands less than this above the ground (the ground itself, however thick), casts no shadow
// worth the texels it fills in the map; nor does a mesh smaller than this many of the map's
// texels.
constexpr float kMinCasterHeight = 0.5f;
constexpr float kMinCasterTexels = 1.0f;
// Batches of boxes up to this many instances are cut to the part of the screen they may show in.
constexpr size_t kMaxCutInstances = 64;
// The sky is cut to the uncovered cells of strips this many cells wide (80 pixels of the window),
// the strips joined into at most this many draws: each spared the rows that towers fill, and few
// enough for a phone's draw-call budget.
constexpr int kSkyStripCells = 10;
constexpr int kMaxSkyDraws = 4;

Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float columnLength(const Mat4& m, int col) {
    return std::sqrt(m.at(0, col) * m.at(0, col) + m.at(1, col) * m.at(1, col) +
                     m.at(2, col) * m.at(2, col));
}

float determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// A primitive fits in the cube from -1 to 1 of its own space (the capsule reaches its ends), so
// the sphere through that cube's corners holds the mesh whatever its turn.
float boundingRadius(const Mat4& m) {
    const float x = columnLength(m, 0), y = columnLength(m, 1), z = columnLength(m, 2);
    return std::sqrt(x * x + y * y + z * z);
}

float distanceSquared(const Mat4& m, Vec3 eye) {
    const Vec3 d{m.m[12] - eye.x, m.m[13] - eye.y, m.m[14] - eye.z};
    return dot(d, d);
}

// Half the size of the box each primitive fits in, in its own space.
Vec3 halfExtentOf(Primitive primitive) {
    return primitive == Primitive::Capsule ? Vec3{0.5f, 1.0f, 0.5f} : Vec3{0.5f, 0.5f, 0.5f};
}

// At most how far a corner of the box `half` moves from its place under `from` to its place
// under `to`, metres: the offset's move plus each axis's change over its half size.
float farthestCornerMove(const Mat4& from, const Mat4& to, Vec3 half) {
    const auto columnMove = [&](int col) {
        const float x = to.at(0, col) - from.at(0, col), y = to.at(1, col) - from.at(1, col),
                    z = to.at(2, col) - from.at(2, col);
        return std::sqrt(x * x + y * y + z * z);
    };
    return columnMove(3) + half.x * columnMove(0) + half.y * columnMove(1) + half.z * columnMove(2);
}

} // namespace

std::optional<ShadowQuality> findShadowQuality(std::string_view name) {
    if (name == "off") return ShadowQuality::Off;
    if (name == "blob") return ShadowQuality::Blob;
    if (name == "full") return ShadowQuality::Full;
    return std::nullopt;
}

void RenderList::reset(const MaterialLibrary& materials) {
    if (materialCount != materials.count()) {
        for (size_t i = 0; i < usedBatchCount; ++i)
            batchPool[i].instances.clear();
        materialCount = materials.count();
        const size_t keyCount = static_cast<size_t>(kPrimitiveCount * materialCount * 2);
        batchSlot.assign(keyCount, -1);
        instancesByKey.assign(keyCount, {});
    } else {
        for (size_t i = 0; i < usedBatchCount; ++i) {
            InstanceBatch& batch = batchPool[i];
            std::vector<Mat4>& kept =
                instancesByKey[batchKey(batch.primitive, batch.material, batch.isMirrored)];
            kept = std::move(batch.instances);
            kept.clear();
        }
        std::fill(batchSlot.begin(), batchSlot.end(), -1);
    }
    usedBatchCount = 0;
    blobs.clear();
    pointLightCandidates.clear();
    particleQuads.clear();
    emitters.clear();
    totalInstances = 0;
    firstCamera = nullptr;
    firstLight = nullptr;
    firstSky = nullptr;
}

namespace {

std::array<std::array<float, 4>, 6> viewPlanes(const Mat4& vp) {
    // The six planes of the view, from the rows of the view-projection (x, y and z each between
    // -w and w); a plane's normal points into the view.
    std::array<std::array<float, 4>, 6> planes{};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            std::array<float, 4>& plane = planes[static_cast<size_t>(axis * 2 + side)];
            for (int col = 0; col < 4; ++col)
                plane[static_cast<size_t>(col)] = vp.at(3, col) + sign * vp.at(axis, col);
            const float length =
                std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (length > 0) {
                for (float& v : plane)
                    v /= length;
            }
        }
    }
    return planes;
}

bool isOutside(const std::array<std::array<float, 4>, 6>& planes, Vec3 centre, float radius) {
    for (const std::array<float, 4>& p : planes) {
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return true;
    }
    return false;
}

} // namespace

void RenderList::build(const World& world, const MaterialLibrary& materials, float aspect) {
    reset(materials);
    world.collectRoots(rootList);
    for (SceneObject* root : rootList) {
        if (root->isActiveInScene()) visit(*root, materials);
    }

    lightView = LightView{};
    if (firstLight) {
        const Vec3 dir = normalized(firstLight->object().forward());
        if (lengthSquared(dir) > 0) lightView.direction = dir;
        lightView.color = scaled(firstLight->color, std::max(0.0f, firstLight->intensity));
        lightView.ambient = firstLight->ambientColor;
        lightView.groundHeight = firstLight->groundHeight;
    }
    lightView.direction = normalized(lightView.direction);
    for (ShadowBlob& blob : blobs) {
        const float height = blob.centre.y - lightView.groundHeight;
        blob.strength =
            height < -0.5f ? 0.0f : clamp01(1.0f - std::max(0.0f, height) / kShadowFadeHeight);
        blob.centre.y = lightView.groundHeight;
    }
    std::erase_if(blobs, [](const ShadowBlob& b) { return b.strength <= 0.0f; });

    skyView = SkyView{};
    if (firstSky) {
        const Skybox& s = *firstSky;
        skyView.isPresent = true;
        skyView.zenith = s.zenithColor, skyView.horizon = s.horizonColor,
        skyView.ground = s.groundColor;
        skyView.sun = s.sunColor, skyView.cloud = s.cloudColor;
        skyView.cloudCover = clamp01(s.cloudCover);
        skyView.rotationRadians = degToRad(s.rotationDegrees);
        skyView.sunDirection =
            Quat::angleAxis(s.rotationDegrees, Vec3::up()) * (lightView.direction * -1.0f);
        skyView.fogStart = std::max(0.0f, s.fogStart);
        skyView.fogEnd = std::max(skyView.fogStart + 1.0f, s.fogEnd);
    }

    finishCamera(world, aspect);
    cullAndSort();
    for (const ParticleEmitter* e : emitters)
        addParticles(*e);
}

void RenderList::cullAndSort() {
    const std::array<std::array<float, 4>, 6> planes = viewPlanes(cameraView.viewProjection);
    fitShadowMap();
    gatherCasters(planes);
    checkShadowMapStale();
    const Vec3 eye = cameraView.position;
    // The projection's focal length: a sphere of radius r at distance d spans about
    // r * focal / d of the view's height.
    const float focal = cameraView.projection.at(1, 1);
    for (size_t i = 0; i < usedBatchCount; ++i) {
        InstanceBatch& batch = batchPool[i];
        std::erase_if(batch.instances, [&](const Mat4& model) {
            const float radius = boundingRadius(model);
            const float size = radius * focal;
            return isOutside(planes, {model.m[12], model.m[13], model.m[14]}, radius) ||
                   size * size < kMinShownSize * kMinShownSize * distanceSquared(model, eye);
        });
        // Near first: what a near wall hides then fails the depth test before it is shaded, which
        // in a street of towers is most of the screen.
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [eye](const Mat4& a, const Mat4& b) {
                      return distanceSquared(a, eye) < distanceSquared(b, eye);
                  });
        // The instances of a batch are alike (a street's trees, a fleet's wheels), so the first
        // far one closes the near run. It is found before the occlusion test, so whether a mesh
        // is drawn coarse does not hang on what is hidden behind the towers.
        batch.farFrom = !hasCoarseMesh(batch.primitive)
                            ? batch.instances.size()
                            : static_cast<size_t>(
                                  std::find_if(batch.instances.begin(), batch.instances.end(),
                                               [eye](const Mat4& m) {
                                                   const float reach =
                                                       kFarRadii * boundingRadius(m);
                                                   return distanceSquared(m, eye) > reach * reach;
                                               }) -
                                  batch.instances.begin());
        batch.shownArea = {};
        batch.nearestDistanceSquared = batch.instances.empty()
                                           ? std::numeric_limits<float>::infinity()
                                           : distanceSquared(batch.instances.front(), eye);
    }
    cullOccluded();
    findSkyAreas();
    choosePointLights(planes);
    drawnInstances = 0;
    for (size_t i = 0; i < usedBatchCount; ++i)
        drawnInstances += batchPool[i].instances.size();
    // The same between batches: the ground, a kilometre across, is drawn after the towers that
    // hide most of it. An emptied batch goes last. The order is taken before the occlusion test,
    // so where two meshes meet at equal depth the same one wins as without it. The sort moves
    // the arrays between slots; reset() gives each back to its batch's key.
    std::sort(batchPool.begin(), batchPool.begin() + static_cast<std::ptrdiff_t>(usedBatchCount),
              [](const InstanceBatch& a, const InstanceBatch& b) {
                  if (a.instances.empty() || b.instances.empty())
                      return b.instances.empty() && !a.instances.empty();
                  return a.nearestDistanceSquared < b.nearestDistanceSquared;
              });
}

void RenderList::fitShadowMap() {
    shadowView = ShadowMapView{};
    if (shadowQuality != ShadowQuality::Full) return;
    // The sphere around the view out to the shadow distance: its size does not change as the
    // camera turns.
    const float height = std::max(0.0f, cameraView.position.y - lightView.groundHeight);
    const float distance = std::min({kShadowNearDistance + kShadowDistancePerHeight * height,
                                     kShadowFarDistance, skyView.fogEnd, cameraView.farClip});
    const float tanX = 1.0f / cameraView.projection.at(0, 0);
    const float tanY = 1.0f / cameraView.projection.at(1, 1);
    const Vec3 centre =
        cameraView.position + (cameraView.rotation * Vec3::forward()) * (0.5f * distance);
    const float needed = distance * std::sqrt(0.25f + tanX * tanX + tanY * tanY);
    const Vec3 along = lightView.direction;
    const Mat4 turn = Mat4::view(
        {}, Quat::lookRotation(along, std::abs(along.y) > 0.99f ? Vec3::forward() : Vec3::up()));
    // The box is a little wider than the sphere, in steps of its room, and its centre lies on a
    // grid of that room in the sun's view, in whole texels: the same view always gives the same
    // box (a renderer made again after a lost context draws the same shadows), a walk or a turn
    // of the head keeps it until the sphere's centre crosses a grid line, and shadow edges stand
    // still when it moves.
    const float growth = std::log(1 + kShadowRoom);
    shadowRadius = std::exp(std::ceil(std::log(needed * (1 + kShadowRoom)) / growth) * growth);
    shadowDepth = 2.0f * shadowRadius + kShadowCasterReach;
    const float texel = 2.0f * shadowRadius / static_cast<float>(shadowMapTexels);
    // Half a step off the centre at most, within the room of at least 9% of the radius.
    const float step = std::max(texel, std::floor(0.1f * shadowRadius / texel) * texel);
    const Vec3 at = turn * centre;
    const Vec3 boxCentre{std::round(at.x / step) * step, std::round(at.y / step) * step,
                         std::round(at.z / step) * step};
    const float depthStart = boxCentre.z - shadowRadius - kShadowCasterReach;
    Mat4 box; // the parallel projection of the box onto clip space
    box.at(0, 0) = 1.0f / shadowRadius;
    box.at(0, 3) = -boxCentre.x / shadowRadius;
    box.at(1, 1) = 1.0f / shadowRadius;
    box.at(1, 3) = -boxCentre.y / shadowRadius;
    box.at(2, 2) = 2.0f / shadowDepth;
    box.at(2, 3) = -2.0f * depthStart / shadowDepth - 1.0f;
    Mat4 toTexture; // clip space's -1..1 to 0..1
    for (int axis = 0; axis < 3; ++axis) {
        toTexture.at(axis, axis) = 0.5f;
        toTexture.at(axis, 3) = 0.5f;
    }
    shadowView.isPresent = true;
    shadowView.viewProjection = box * turn;
    shadowView.textureMatrix = toTexture * shadowView.viewProjection;
}

void RenderList::gatherCasters(const std::array<std::array<float, 4>, 6>& planes) {
    casterMatrices.clear();
    casterRunList.clear();
    if (!shadowView.isPresent) return;
    const float minRadius = kMinCasterTexels * shadowRadius / static_cast<float>(shadowMapTexels);
    const Vec3 along = lightView.direction;
    // How far a shadow falls per metre of height: a low sun's reach is capped at the box's depth.
    const float reachPerHeight = 1.0f / std::max(-along.y, shadowRadius / shadowDepth);
    // A caster counts when its shadow may land in the view: the sphere around it swept along the
    // light down to the ground is not wholly outside one of the view's planes.
    const auto isShadowInView = [&](Vec3 centre, float radius) {
        const float height = std::max(0.0f, centre.y + radius - lightView.groundHeight);
        const Vec3 end = centre + along * (height * reachPerHeight);
        for (const std::array<float, 4>& p : planes) {
            const float a = p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3];
            const float b = p[0] * end.x + p[1] * end.y + p[2] * end.z + p[3];
            if (a < -radius && b < -radius) return false;
        }
        return true;
    };
    // Depth needs no material: one run per primitive and winding.
    for (int primitive = 0; primitive < kPrimitiveCount; ++primitive) {
        for (const bool isMirrored : {false, true}) {
            CasterRun run{static_cast<Primitive>(primitive), isMirrored, casterMatrices.size(), 0};
            for (size_t i = 0; i < usedBatchCount; ++i) {
                const InstanceBatch& batch = batchPool[i];
                if (batch.primitive != run.primitive || batch.isMirrored != isMirrored) continue;
                for (const Mat4& model : batch.instances) {
                    const float radius = boundingRadius(model);
                    // The primitive's unit box reaches this far up and down in the world.
                    const float height = std::abs(model.at(1, 0)) + std::abs(model.at(1, 1)) +
                                         std::abs(model.at(1, 2));
                    const Vec3 centre{model.m[12], model.m[13], model.m[14]};
                    if (radius < minRadius || height < kMinCasterHeight ||
                        centre.y + 0.5f * height < lightView.groundHeight + kMinCasterHeight)
                        continue;
                    const Vec3 p = shadowView.viewProjection * centre;
                    const float across = 1.0f + radius / shadowRadius;
                    const float deep = 1.0f + 2.0f * radius / shadowDepth;
                    if (std::abs(p.x) < across && std::abs(p.y) < across && std::abs(p.z) < deep &&
                        isShadowInView(centre, radius))
                        casterMatrices.push_back(model);
                }
            }
            run.count = casterMatrices.size() - run.first;
            if (run.count > 0) casterRunList.push_back(run);
        }
    }
}

void RenderList::checkShadowMapStale() {
    const auto isSame = [](const Mat4& a, const Mat4& b) {
        return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
    };
    const float maxLag =
        kMaxCasterLagTexels * 2.0f * shadowRadius / static_cast<float>(shadowMapTexels);
    const auto areCastersKept = [&] {
        if (casterRunList != keptCasterRuns) return false;
        for (const CasterRun& run : casterRunList) {
            const Vec3 half = halfExtentOf(run.primitive);
            for (size_t i = run.first; i < run.first + run.count; ++i) {
                if (farthestCornerMove(keptCasters[i], casterMatrices[i], half) > maxLag)
                    return false;
            }
        }
        return true;
    };
    ++buildsSinceMap;
    const bool isBoxKept = keptShadowView.isPresent &&
                           isSame(shadowView.viewProjection, keptShadowView.viewProjection);
    // A new box must be drawn at once, since the meshes look the map up through it; casters that
    // came, went or moved wait for the map to be a few builds old, so a stream of debris or
    // traffic redraws it on every other frame, not on every one.
    shadowMapStale =
        shadowView.isPresent &&
        (!isBoxKept || (buildsSinceMap >= kMinCasterRedrawBuilds && !areCastersKept()));
    if (shadowView.isPresent && !shadowMapStale) return;
    buildsSinceMap = 0;
    keptShadowView = shadowView;
    keptCasters = casterMatrices;
    keptCasterRuns = casterRunList;
}

void RenderList::choosePointLights(const std::array<std::array<float, 4>, 6>& planes) {
    pointLightViews.clear();
    for (const Light* light : pointLightCandidates) {
        if (!(light->intensity > 0) || !(light->range > 0) || !std::isfinite(light->range))
            continue;
        const Vec3 at = light->object().position();
        if (isOutside(planes, at, light->range)) continue;
        pointLightViews.push_back(
            {at, light->range, scaled(light->color, std::min(light->intensity, 1e3f))});
    }
    const Vec3 eye = cameraView.position;
    std::sort(pointLightViews.begin(), pointLightViews.end(),
              [eye](const PointLightView& a, const PointLightView& b) {
                  return lengthSquared(a.position - eye) < lengthSquared(b.position - eye);
              });
    if (pointLightViews.size() > kMaxPointLights) pointLightViews.resize(kMaxPointLights);
    for (size_t i = 0; i < usedBatchCount; ++i) {
        InstanceBatch& batch = batchPool[i];
        batch.isPointLit =
            std::any_of(batch.instances.begin(), batch.instances.end(), [this](const Mat4& model) {
                const Vec3 centre{model.m[12], model.m[13], model.m[14]};
                const float radius = boundingRadius(model);
                return std::any_of(pointLightViews.begin(), pointLightViews.end(),
                                   [&](const PointLightView& light) {
                                       const float reach = light.range + radius;
                                       return lengthSquared(centre - light.position) <
                                              reach * reach;
                                   });
            });
    }
}

void RenderList::cullOccluded() {
    occlusionBuffer.begin(cameraView.viewProjection);
    occluderCandidates.clear();
    occluders = 0;
    occludedInstances = 0;
    const Vec3 eye = cameraView.position;
    for (size_t i = 0; i < usedBatchCount; ++i) {
        const InstanceBatch& batch = batchPool[i];
        if (batch.primitive != Primitive::Box) continue;
        for (const Mat4& model : batch.instances) {
            const float x = columnLength(model, 0), y = columnLength(model, 1),
                        z = columnLength(model, 2);
            if (std::min({x, y, z}) < kMinOccluderThickness) continue;
            const float longest = std::max({x, y, z});
            const float d2 = distanceSquared(model, eye);
            if (longest * longest < kMinOccluderAngle * kMinOccluderAngle * d2) continue;
            occluderCandidates.push_back({d2, &model});
        }
    }
    if (occluderCandidates.size() > kMaxOccluders) {
        std::nth_element(occluderCandidates.begin(), occluderCandidates.begin() + kMaxOccluders,
                         occluderCandidates.end(),
                         [](const OccluderCandidate& a, const OccluderCandidate& b) {
                             return a.distanceSquared < b.distanceSquared;
                         });
        occluderCandidates.resize(kMaxOccluders);
    }
    for (const OccluderCandidate& c : occluderCandidates) {
        if (occlusionBuffer.addBox(*c.model)) ++occluders;
    }
    if (occluders == 0) return;
    // Each mesh is tested by the box its primitive fits in, so an occluder never hides itself:
    // its nearest corner is nearer than any depth it wrote. The survivors keep their order.
    for (size_t i = 0; i < usedBatchCount; ++i) {
        InstanceBatch& batch = batchPool[i];
        const Vec3 half = halfExtentOf(batch.primitive);
        std::vector<Mat4>& instances = batch.instances;
        size_t kept = 0, farFrom = batch.farFrom;
        for (size_t j = 0; j < instances.size(); ++j) {
            if (occlusionBuffer.isHidden(instances[j], half)) {
                if (j < batch.farFrom) --farFrom;
                continue;
            }
            if (kept != j) instances[kept] = instances[j];
            ++kept;
        }
        occludedInstances += instances.size() - kept;
        instances.resize(kept);
        batch.farFrom = farFrom;
        batch.shownArea = shownAreaOf(batch);
    }
}

void RenderList::findSkyAreas() {
    skyAreas.clear();
    if (!skyView.isPresent) return;
    if (occluders == 0) {
        skyAreas.push_back({});
        return;
    }
    // An occluder is drawn wherever it covers a cell, unless a nearer one is drawn there: the
    // sky, behind everything, shows in no covered cell.
    occlusionBuffer.uncoveredAreas(kSkyStripCells, uncoveredCells);
    const int wide = occlusionBuffer.width();
    const int stripCount = (wide + kSkyStripCells - 1) / kSkyStripCells;
    // The strips side by side in each group, and every run of a strip, in one bounding rectangle.
    std::array<OcclusionBuffer::CellRect, kMaxSkyDraws> groups;
    groups.fill({wide, occlusionBuffer.height(), 0, 0});
    for (const OcclusionBuffer::CellRect& r : uncoveredCells) {
        OcclusionBuffer::CellRect& g =
            groups[static_cast<size_t>(r.x0 / kSkyStripCells * kMaxSkyDraws / stripCount)];
        g = {std::min(g.x0, r.x0), std::min(g.y0, r.y0), std::max(g.x1, r.x1),
             std::max(g.y1, r.y1)};
    }
    const float w = static_cast<float>(wide), h = static_cast<float>(occlusionBuffer.height());
    for (const OcclusionBuffer::CellRect& r : groups) {
        if (r.isEmpty()) continue;
        skyAreas.push_back({static_cast<float>(r.x0) / w, static_cast<float>(r.y0) / h,
                            static_cast<float>(r.x1) / w, static_cast<float>(r.y1) / h});
    }
}

ScreenRect RenderList::shownAreaOf(const InstanceBatch& batch) const {
    // Worth it for a few big boxes (the ground, roads, pavements), each of which may cover much
    // of the screen; a batch of many small meshes spreads across it anyway.
    if (batch.primitive != Primitive::Box || batch.instances.empty() ||
        batch.instances.size() > kMaxCutInstances)
        return {};
    OcclusionBuffer::CellRect all{occlusionBuffer.width(), occlusionBuffer.height(), 0, 0};
    for (const Mat4& model : batch.instances) {
        const OcclusionBuffer::CellRect r = occlusionBuffer.visibleCells(model, all);
        if (r.isEmpty()) continue;
        all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
               std::max(all.y1, r.y1)};
        if (all.x0 == 0 && all.y0 == 0 && all.x1 == occlusionBuffer.width() &&
            all.y1 == occlusionBuffer.height())
            return {};
    }
    if (all.isEmpty()) return {0, 0, 0, 0};
    const float w = static_cast<float>(occlusionBuffer.width()),
                h = static_cast<float>(occlusionBuffer.height());
    return {static_cast<float>(all.x0) / w, static_cast<float>(all.y0) / h,
            static_cast<float>(all.x1) / w, static_cast<float>(all.y1) / h};
}

void RenderList::visit(const SceneObject& object, const MaterialLibrary& materials) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        if (!c.isEnabled()) continue;
        const TypeInfo* type = &c.type();
        if (type == &typeInfoOf<MeshRenderer>()) {
            const auto& r = static_cast<const MeshRenderer&>(c);
            const Mat4 model = Mat4::trs(object.position(), object.rotation(), object.lossyScale());
            addInstance(r.mesh, materials.resolve(r.material.name), model);
            if (r.castShadow && shadowQuality == ShadowQuality::Blob) {
                // Laid on the ground once the light (which knows where the ground is) is found.
                const float radius =
                    0.6f * std::max(columnLength(model, 0), columnLength(model, 2)) + 0.2f;
                blobs.push_back({object.position(), radius, 1.0f});
            }
        } else if (type == &typeInfoOf<ParticleEmitter>()) {
            emitters.push_back(static_cast<const ParticleEmitter*>(&c));
        } else if (type == &typeInfoOf<Camera>()) {
            if (!firstCamera) firstCamera = static_cast<const Camera*>(&c);
        } else if (type == &typeInfoOf<Light>()) {
            const auto* light = static_cast<const Light*>(&c);
            if (light->type == LightType::Point)
                pointLightCandidates.push_back(light);
            else if (!firstLight)
                firstLight = light;
        } else if (type == &typeInfoOf<Skybox>()) {
            if (!firstSky) firstSky = static_cast<const Skybox*>(&c);
        }
    }
    for (const SceneObject* child : object.children()) {
        if (child->activeSelf()) visit(*child, materials);
    }
}

size_t RenderList::batchKey(Primitive primitive, int material, bool isMirrored) const {
    return static_cast<size_t>((static_cast<int>(primitive) * materialCount + material) * 2 +
                               (isMirrored ? 1 : 0));
}

void RenderList::addInstance(Primitive primitive, int material, const Mat4& model) {
    const bool isMirrored = determinant3(model) < 0;
    const size_t key = batchKey(primitive, material, isMirrored);
    int& slot = batchSlot[key];
    if (slot < 0) {
        if (usedBatchCount == batchPool.size()) batchPool.emplace_back();
        slot = static_cast<int>(usedBatchCount++);
        InstanceBatch& batch = batchPool[static_cast<size_t>(slot)];
        batch.primitive = primitive;
        batch.material = material;
        batch.isMirrored = isMirrored;
        batch.instances = std::move(instancesByKey[key]);
    }
    batchPool[static_cast<size_t>(slot)].instances.push_back(model);
    ++totalInstances;
}

void RenderList::finishCamera(const World& world, float aspect) {
    const Camera* camera = nullptr;
    if (SceneObject* tagged = world.findByTag("MainCamera")) {
        const Camera* c = tagged->getComponent<Camera>();
        if (c && c->isEnabled()) camera = c;
    }
    if (!camera) camera = firstCamera;

    float fov = 60, nearClip = 0.3f, farClip = 1000;
    cameraView = CameraView{};
    if (camera) {
        cameraView.isFromScene = true;
        cameraView.position = camera->object().position();
        cameraView.rotation = camera->object().rotation();
        cameraView.clearColor = camera->backgroundColor;
        // A scene may hold nonsense; the projection must stay finite whatever it says.
        fov = std::isfinite(camera->fieldOfView) ? std::clamp(camera->fieldOfView, 1.0f, 179.0f)
                                                 : 60.0f;
        nearClip = std::isfinite(camera->nearClip) ? std::max(0.01f, camera->nearClip) : 0.3f;
        farClip =
            std::isfinite(camera->farClip) ? std::max(nearClip + 0.1f, camera->farClip) : 1000.0f;
    } else {
        cameraView.position = {0, 40, -60};
        cameraView.rotation = Quat::lookRotation(Vec3{0, 0, 0} - cameraView.position);
    }
    cameraView.view = Mat4::view(cameraView.position, cameraView.rotation);
    cameraView.projection = Mat4::perspective(
        fov, aspect > 0 && std::isfinite(aspect) ? aspect : 1.0f, nearClip, farClip);
    cameraView.viewProjection = cameraView.projection * cameraView.view;
    cameraView.farClip = farClip;
}

void RenderList::addParticles(const ParticleEmitter& emitter) {
    const Vec3 right = cameraView.rotation * Vec3::right();
    const Vec3 up = cameraView.rotation * Vec3::up();
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleEmitter::Particle& p : emitter.particles()) {
        const Color c = emitter.colorOf(p);
        const float half = 0.5f * emitter.sizeOf(p);
        const float alpha = clamp01(c.a);
        const float outAlpha = emitter.additive ? 0.0f : alpha;
        for (const auto& corner : kCorners) {
            const Vec3 at = p.position + right * (corner[0] * half) + up * (corner[1] * half);
            particleQuads.push_back({at.x, at.y, at.z, corner[0], corner[1], c.r * alpha,
                                     c.g * alpha, c.b * alpha, outAlpha});
        }
    }
}

} // namespace engine
