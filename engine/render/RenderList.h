// RenderList: what one frame draws, gathered from the scene without touching GL or the scene.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/Primitive.h"

namespace engine {

class World;
class SceneObject;
class MaterialLibrary;
class Camera;
class Light;
class Skybox;
class ParticleEmitter;

struct CameraView {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 position;
    Quat rotation;
    Color clearColor{0.55f, 0.75f, 0.95f, 1.0f};
    float farClip = 1000;
    bool isFromScene = false; // false: no camera in the scene, a default view from above
};

// How the sun's shadows are drawn: not at all, as soft discs under the objects that ask for one,
// or from a shadow map that every mesh casts into and every mesh receives.
enum class ShadowQuality { Off, Blob, Full };
// "off", "blob" or "full", as settings and command lines name them.
std::optional<ShadowQuality> findShadowQuality(std::string_view name);

struct LightView {
    Vec3 direction{0.35f, -0.8f, 0.45f}; // the way the light travels, unit length
    Color color{1, 1, 1, 1};             // intensity included
    Color ambient{0.5f, 0.55f, 0.65f, 1};
    float groundHeight = 0;
};

struct SkyView {
    bool isPresent = false;
    Color zenith, horizon, ground, sun, cloud;
    float cloudCover = 0.5f;
    float rotationRadians = 0;
    Vec3 sunDirection{0, 1, 0}; // towards the sun, turned with the sky
    float fogStart = 1e6f;      // no sky, no fog
    float fogEnd = 2e6f;
};

// A point light that lights this frame: one of the few nearest the camera in its view.
struct PointLightView {
    Vec3 position;
    float range = 0; // metres, above 0
    Color color;     // intensity included
};

// The sun's view for the shadow map: a box around what the camera sees out to the shadow
// distance, looked at along the light.
struct ShadowMapView {
    bool isPresent = false;
    Mat4 viewProjection; // world to the map's clip space
    Mat4 textureMatrix;  // world to the map's texture coordinates and depth, each 0..1
};

// A part of the screen, in fractions of its width and height from the bottom left.
struct ScreenRect {
    float left = 0, bottom = 0, right = 1, top = 1;
    bool isWhole() const { return left <= 0 && bottom <= 0 && right >= 1 && top >= 1; }
};

// Every visible renderer of one primitive in one material: one instanced draw (two when the
// far ones take the coarse mesh).
struct InstanceBatch {
    Primitive primitive = Primitive::Box;
    int material = 0;            // index in the MaterialLibrary
    bool isMirrored = false;     // an odd number of negative scales: the faces' winding turns over
    std::vector<Mat4> instances; // object-to-world matrices, nearest the camera first
    // Instances from here on are small on screen and lose nothing coarse; the end for a primitive
    // without a coarse mesh.
    size_t farFrom = 0;
    // From the camera to the nearest instance in the view, hidden or not (squared): the batch's
    // place in the draw order. Infinite for a batch with nothing in view.
    float nearestDistanceSquared = 0;
    // Outside this every instance is hidden behind the occluders, so the draw may be cut to it
    // (a scissor): the ground and the roads, which reach across the screen behind the towers.
    ScreenRect shownArea;
    // A point light reaches one of the drawn instances: the batch is drawn with the point lights.
    bool isPointLit = false;
};

// The instances of one primitive, whatever their material, in the sun's shadow box, seen by the
// camera or not: a range of RenderList::casters(), one draw into the shadow map.
struct CasterRun {
    Primitive primitive = Primitive::Box;
    bool isMirrored = false;
    size_t first = 0, count = 0;
    friend bool operator==(const CasterRun&, const CasterRun&) = default;
};

struct ShadowBlob {
    Vec3 centre;    // on the ground
    float radius;   // metres
    float strength; // 0..1, fading as the object rises
};

// Four per particle, corners of a camera-facing square; colours premultiplied by alpha, and an
// additive particle's alpha is 0 so it adds light under one blend mode.
struct ParticleVertex {
    float x, y, z;
    float u, v; // -1..1 across the square
    float r, g, b, a;
};

class RenderList {
  public:
    // Walks the scene in hierarchy order. Only objects active in the scene and enabled
    // components count. `aspect` is the viewport's width over height. Once the arrays have grown
    // to the scene's size, building allocates nothing.
    void build(const World& world, const MaterialLibrary& materials, float aspect);
    // From the next build on; Blob until set.
    void setShadowQuality(ShadowQuality quality) { shadowQuality = quality; }
    ShadowQuality shadows() const { return shadowQuality; }
    // The shadow map's width and height in texels, from the next build on; 1024 until set.
    void setShadowMapSize(int texels) { shadowMapTexels = texels > 2 ? texels : 2; }
    int shadowMapSize() const { return shadowMapTexels; }

    // At most this many point lights light a frame.
    static constexpr size_t kMaxPointLights = 4;

    const CameraView& camera() const { return cameraView; }
    const LightView& light() const { return lightView; }
    const SkyView& sky() const { return skyView; }
    // Ordered by their nearest instance, so what stands close is drawn (and hides the rest) first.
    std::span<const InstanceBatch> batches() const { return {batchPool.data(), usedBatchCount}; }
    // Where the sky may show: the whole screen, or the parts no occluder covers. Empty without a
    // sky, or when the occluders cover the screen.
    std::span<const ScreenRect> skyArea() const { return skyAreas; }
    // The discs of Blob shadows (none at the other qualities).
    const std::vector<ShadowBlob>& shadowBlobs() const { return blobs; }
    // Full shadows: the sun's view, and the matrices of what casts into the map, by run.
    const ShadowMapView& shadowMap() const { return shadowView; }
    std::span<const Mat4> casters() const { return casterMatrices; }
    std::span<const CasterRun> casterRuns() const { return casterRunList; }
    // The map must be drawn again: its box moved (the view left the box's room, the sun turned),
    // or, once the map is two builds old, a caster came or went or one moved by more than a
    // fraction of a texel since the map was drawn. Any other frame keeps the map drawn before,
    // which costs the rasteriser nothing.
    bool isShadowMapStale() const { return shadowMapStale; }
    // The nearest point lights in the camera's view, nearest first.
    std::span<const PointLightView> pointLights() const { return pointLightViews; }
    const std::vector<ParticleVertex>& particleVertices() const { return particleQuads; }
    // Every mesh of the scene walk, seen or not (what the batches held before culling).
    size_t instanceCount() const { return totalInstances; }
    // What the batches hold: the meshes whose bounds reach into the camera's view and are not
    // wholly hidden behind the nearer buildings.
    size_t drawnInstanceCount() const { return drawnInstances; }
    // Meshes in the view's frustum left out because nearer buildings hide them whole.
    size_t occludedInstanceCount() const { return occludedInstances; }
    // The boxes drawn into the occlusion buffer this frame.
    size_t occluderCount() const { return occluders; }
    // The coarse depth buffer of the last build, for tests and statistics.
    const OcclusionBuffer& occlusion() const { return occlusionBuffer; }

  private:
    void reset(const MaterialLibrary& materials);
    void visit(const SceneObject& object, const MaterialLibrary& materials);
    void addInstance(Primitive primitive, int material, const Mat4& model);
    void addParticles(const ParticleEmitter& emitter);
    void finishCamera(const World& world, float aspect);
    size_t batchKey(Primitive primitive, int material, bool isMirrored) const;
    void cullAndSort();
    void cullOccluded();
    ScreenRect shownAreaOf(const InstanceBatch& batch) const;
    void findSkyAreas();
    void fitShadowMap();
    void gatherCasters(const std::array<std::array<float, 4>, 6>& planes);
    void checkShadowMapStale();
    void choosePointLights(const std::array<std::array<float, 4>, 6>& planes);

    CameraView cameraView;
    LightView lightView;
    SkyView skyView;
    std::vector<InstanceBatch> batchPool;
    size_t usedBatchCount = 0;
    // (primitive * materialCount + material) * 2 + isMirrored -> index in batchPool, or -1
    std::vector<int> batchSlot;
    // By the same key, each batch's instance array between frames: the draw-order sort moves
    // arrays between pool slots, and an array handed to a bigger batch than it ever held grew
    // again, several times a frame in flight. Kept by key, each grows to its own batch's peak once.
    std::vector<std::vector<Mat4>> instancesByKey;
    std::vector<SceneObject*> rootList;
    int materialCount = 0;
    ShadowQuality shadowQuality = ShadowQuality::Blob;
    std::vector<ShadowBlob> blobs;
    ShadowMapView shadowView;
    int shadowMapTexels = 1024;
    float shadowRadius = 1; // the shadow box's half width, metres
    float shadowDepth = 1;  // its depth along the light, metres
    std::vector<Mat4> casterMatrices;
    std::vector<CasterRun> casterRunList;
    // What the last map holds: its box (present or not) and casters.
    ShadowMapView keptShadowView;
    std::vector<Mat4> keptCasters;
    std::vector<CasterRun> keptCasterRuns;
    bool shadowMapStale = false;
    int buildsSinceMap = 0; // since the map was last drawn
    std::vector<const Light*> pointLightCandidates;
    std::vector<PointLightView> pointLightViews;
    std::vector<ParticleVertex> particleQuads;
    std::vector<const ParticleEmitter*> emitters;
    size_t totalInstances = 0;
    size_t drawnInstances = 0;
    size_t occludedInstances = 0;
    size_t occluders = 0;
    struct OccluderCandidate {
        float distanceSquared;
        const Mat4* model;
    };
    std::vector<OccluderCandidate> occluderCandidates;
    OcclusionBuffer occlusionBuffer;
    std::vector<OcclusionBuffer::CellRect> uncoveredCells;
    std::vector<ScreenRect> skyAreas;
    const Camera* firstCamera = nullptr;
    const Light* firstLight = nullptr;
    const Skybox* firstSky = nullptr;
};

} // namespace engine
