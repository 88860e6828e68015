// The shader bodies. The vertex stages do the lighting and the set-up; the fragment stages keep
// only what varies across a face (patterns, fog), since a software rasteriser pays per pixel.
#include "engine/render/detail/ShaderSources.h"

#include <array>
#include <string>

namespace engine::detail {

namespace {

// One body for every mesh program; PATTERN picks a material's variant at compile time, so a
// plain material pays for no pattern and llvmpipe never runs a branch it will not take. SHADOWS
// samples the sun's shadow map, POINT_LIGHTS adds the point lights per pixel: each only in the
// programs that need it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFogScale; // 1 / (fog end - fog start)
uniform vec3 uColor;
uniform vec3 uEmission;
uniform vec3 uPatternColor;
// Fog grows with the distance from the camera, which no vertex can interpolate across a road
// half a kilometre long: the fragment takes the length of this offset, in fog ranges.
out vec3 vFogOffset;
flat out vec3 vSurface; // the face lit and glowing: faces are flat, so the light is per face
#if PATTERN == 1
out highp vec2 vCell;         // across and up the wall, in window cells
flat out highp vec2 vStoreys; // the middle and half the height of the rows with windows, in cells
flat out highp uint vSeed;    // which of the building's sides
flat out vec3 vGlass;
flat out vec3 vLitWindow;
#elif PATTERN == 2
out highp vec2 vLane;         // across the road in metres, along it in dashes
flat out highp float vEdge;   // the middle of the edge line, metres from the road's centre
flat out vec3 vMarking;
#endif
#if SHADOWS
uniform mat4 uShadowMatrix; // world to the shadow map's texture coordinates and depth, 0..1
// Linear in the world position under the sun's parallel projection, so interpolating it is exact.
out highp vec3 vShadowCoord;
flat out float vShade; // the face's brightness out of the sun over in it: what a shadow leaves
#endif
#if POINT_LIGHTS
out highp vec3 vWorld;
flat out vec3 vNormal;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 scale = max(vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz)), vec3(1e-6));
    // Rotation times scale has rotation over scale as its inverse transpose, which keeps normals
    // square to their faces under non-uniform scale.
    vec3 n = normalize(mat3(model) * (aNormal / (scale * scale)));
    vec3 toCamera = uCameraPosition - world.xyz;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = ambient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    vSurface = uColor * light + uEmission;
    vFogOffset = toCamera * uFogScale;
#if SHADOWS
    // Offset along the normal by about a texel, so a lit face never shadows itself.
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * 0.35, 1.0)).xyz;
    const vec3 kLuma = vec3(0.3, 0.59, 0.11);
    float sunlit = dot(vSurface, kLuma);
    vShade = sunlit > 0.0 ? dot(uColor * ambient + uEmission, kLuma) / sunlit : 1.0;
#endif
#if POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
#endif

#if PATTERN != 0
    vec3 local = aPosition * scale;
    vec3 face = abs(aNormal / scale); // the face's normal in the scaled box, unnormalised
#endif
#if PATTERN == 1
    bool alongZ = face.x > face.z;
    float across = alongZ ? local.z + 0.5 * scale.z : local.x + 0.5 * scale.x;
    vCell = vec2(across / 3.2, (local.y + 0.5 * scale.y) / 3.6);
    // No windows in the ground floor, the parapet or the roof: a half height below zero shuts the
    // whole face.
    bool isWall = face.y < 0.5 * max(face.x, face.z);
    vStoreys = vec2((scale.y - 0.2) / 7.2, isWall ? (scale.y - 2.2) / 7.2 : -1.0);
    uint side = alongZ ? (aNormal.x > 0.0 ? 1u : 2u) : (aNormal.z > 0.0 ? 3u : 4u);
    vSeed = uint(fract(dot(aModel3.xz, vec2(0.1371, 0.7313))) * 65536.0) * 8u + side;
    vec3 glass = mix(uColor * 0.35, vec3(0.20, 0.30, 0.45), 0.65);
    vGlass = glass * light + uEmission;
    vLitWindow = uPatternColor * 0.55 * (light + 1.0) + uEmission;
#elif PATTERN == 2
    bool isTop = face.y > max(face.x, face.z);
    // Far off the road's middle on the other faces, so neither dash nor edge line lands there.
    vLane = vec2(isTop ? local.x : 1e4, local.z / 6.0);
    vEdge = 0.5 * scale.x - 0.45;
    vMarking = uPatternColor * light + uEmission;
#endif
}
)";

// The order of the steps matters: the pattern picks the colour first, the shadow dims it, point
// lights are added undimmed, and fog covers the sum. A window spans 0.2 to 0.8 of its cell across
// and 0.28 to 0.82 up; a negative vStoreys.y fails the row test everywhere. A point light falls
// off as (1 - d²/range²)²: with a range of 10 m, 0.5625 is left at 5 m and nothing at 10 m.
// uPointLightCount must not exceed MAX_POINT_LIGHTS, the arrays' size. With fog from 100 m to 300
// m, uFogStart is 0.5, so at 200 m fog is 0.5 and its square mixes in a quarter of the fog colour.
const char* const kMeshFragment = R"(
precision mediump float;
in vec3 vFogOffset;
flat in vec3 vSurface;
#if PATTERN == 1
in highp vec2 vCell;
flat in highp vec2 vStoreys;
flat in highp uint vSeed;
flat in vec3 vGlass;
flat in vec3 vLitWindow;
#elif PATTERN == 2
in highp vec2 vLane;
flat in highp float vEdge;
flat in vec3 vMarking;
#endif
#if SHADOWS
in highp vec3 vShadowCoord;
flat in float vShade;
uniform highp sampler2DShadow uShadowMap;
#endif
#if POINT_LIGHTS
#define MAX_POINT_LIGHTS 4
in highp vec3 vWorld;
flat in vec3 vNormal;
uniform int uPointLightCount;
uniform highp vec4 uPointLights[MAX_POINT_LIGHTS]; // place, and 1 / range squared
uniform vec3 uPointLightColors[MAX_POINT_LIGHTS];  // intensity included
uniform highp vec3 uColor; // highp as in the vertex stage, which GLSL ES requires of a shared uniform
#endif
uniform vec3 uFogColor;
uniform float uFogStart; // in fog ranges
out vec4 fragColor;

void main() {
    vec3 color = vSurface;
#if PATTERN == 1
    highp vec2 inCell = abs(fract(vCell) - vec2(0.5, 0.55));
    bool isWindow = inCell.x < 0.3 && inCell.y < 0.27 && abs(vCell.y - vStoreys.x) < vStoreys.y;
    // An integer hash of the cell: a handful of multiplies where a sine costs a polynomial.
    highp uvec2 cell = uvec2(ivec2(floor(vCell)));
    highp uint h = (cell.x * 73856093u) ^ (cell.y * 19349663u) ^ (vSeed * 83492791u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    bool isLit = (h >> 22) < 389u; // 38% of the 1024 values
    color = isWindow ? (isLit ? vLitWindow : vGlass) : color;
#elif PATTERN == 2
    highp float x = abs(vLane.x);
    bool isMarking = (x < 0.12 && fract(vLane.y) < 0.5) || abs(x - vEdge) < 0.1;
    color = isMarking ? vMarking : color;
#endif
#if SHADOWS
    // Past the map's edges the sampler clamps to its border, which holds no caster.
    float sun = texture(uShadowMap, vShadowCoord);
    color *= mix(vShade, 1.0, sun);
#endif
#if POINT_LIGHTS
    for (int i = 0; i < uPointLightCount; ++i) {
        highp vec3 toLight = uPointLights[i].xyz - vWorld;
        highp float distanceSquared = dot(toLight, toLight);
        float fall = max(1.0 - distanceSquared * uPointLights[i].w, 0.0);
        float facing = max(dot(vNormal, toLight) * inversesqrt(distanceSquared + 1e-4), 0.0);
        color += uColor * uPointLightColors[i] * (fall * fall * facing);
    }
#endif
    float fog = clamp(length(vFogOffset) - uFogStart, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
)";

} // namespace

// Builds all variants as text on the first call and afterwards only picks one. The reference
// points into a static array, so a caller may keep it and compare addresses to tell variants
// apart.
const ShaderSource& meshShader(int pattern, bool isShadowed, bool isPointLit) {
    // The lambda runs once, when control first gets here; the language makes other threads wait
    // for that first run.
    static const auto variants = [] {
        // Three patterns, each with shadows off or on and point lights off or on, make 3 * 2 * 2 =
        // 12 entries.
        std::array<ShaderSource, 12> all{};
        // ShaderSource holds bare pointers, so the strings must outlive the lambda. A plain local
        // array would be destroyed on return and leave each defines pointer dangling.
        static std::array<std::string, 12> defines;
        for (size_t i = 0; i < all.size(); ++i) {
            // This unpacks the index that the return statement packs, so the two must change
            // together. Index 6 gives PATTERN 6 / 4 = 1, SHADOWS 6 / 2 % 2 = 1 and POINT_LIGHTS 6
            // % 2 = 0. All three macros get a value even when off, because GLSL ES rejects an
            // undefined name in an #if.
            defines[i] = "#define PATTERN " + std::to_string(i / 4) + "\n#define SHADOWS " +
                         std::to_string(i / 2 % 2) + "\n#define POINT_LIGHTS " +
                         std::to_string(i % 2) + "\n";
            // c_str() stays valid because defines[i] is not touched again after this line. All
            // variants carry the same name, so the name alone does not tell which one failed.
            all[i] = {"mesh", kMeshVertex, kMeshFragment, defines[i].c_str()};
        }
        // Copies pointers only; the text they lead to is static, so the copies stay good.
        return all;
    }();
    // Pattern 1 with shadows and no point lights gives 1 * 4 + 2 + 0 = 6. The at() throws for a
    // pattern outside 0..2: pattern 3 starts at 12, one past the end, and a negative sum turns
    // into a huge size_t.
    return variants.at(
        static_cast<size_t>(pattern * 4 + (isShadowed ? 2 : 0) + (isPointLit ? 1 : 0)));
}

// Depth only, from the sun: the fragment stage writes nothing.
const ShaderSource kShadowMapShader = {"shadow map",
                                       R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)",
                                       R"(
void main() {}
)"};

// Needs no vertex buffer: vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the screen. Its depth is exactly 1, the far plane, so a depth test against a buffer
// cleared to 1 has to accept equal values. The glow is toSun to the 16th power, reached by
// squaring. The 0.12 in the cloud divisor keeps the plane finite at the horizon, and band removes
// clouds below h = 0.02 and above 0.7. The noise weights add up to 1, so a uCloudCover of 0 puts
// the threshold at 1 and leaves no cloud.
const ShaderSource kSkyShader = {"sky",
                                 R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCloudTurn; // cosine and sine of the sky's rotation
// The view ray, scaled by a positive factor: unlike the ray itself, it is linear across the
// screen, so the rasteriser interpolates it and no pixel multiplies a matrix.
out vec3 vRay;
out vec2 vCloudRay; // the ray's x and z turned with the sky, the same scale
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uCameraPosition * far.w;
    vCloudRay = vec2(uCloudTurn.x * vRay.x - uCloudTurn.y * vRay.z, uCloudTurn.y * vRay.x + uCloudTurn.x * vRay.z);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)",
                                 R"(
in vec3 vRay;
in vec2 vCloudRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform vec3 uSunDirection;
uniform float uCloudCover;
out vec4 fragColor;

// An integer hash of the lattice point, in 0..1: a few multiplies where a sine costs a polynomial.
float hash(vec2 p) {
    uvec2 q = uvec2(ivec2(p));
    uint h = (q.x * 73856093u) ^ (q.y * 19349663u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return float(h >> 8) * (1.0 / 16777216.0);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
    float inverseLength = inversesqrt(dot(vRay, vRay));
    vec3 dir = vRay * inverseLength;
    float h = dir.y;
    vec3 sky = h > 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));

    float toSun = max(dot(dir, uSunDirection), 0.0);
    float glow = toSun * toSun;
    glow *= glow;
    glow *= glow;
    sky += uSunColor * (smoothstep(0.9994, 0.9997, toSun) + 0.22 * glow * glow);

    // The clouds sit on a plane overhead; turning the view direction turns them with the sky.
    vec2 p = vCloudRay * (inverseLength * 1.6 / (max(h, 0.0) + 0.12));
    float n = 0.55 * noise(p) + 0.3 * noise(p * 2.3 + 7.0) + 0.15 * noise(p * 5.1 + 3.0);
    float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.6, n);
    float band = smoothstep(0.02, 0.12, h) * (1.0 - smoothstep(0.35, 0.7, h));
    sky = mix(sky, uCloudColor, cover * band * 0.9);
    fragColor = vec4(sky, 1.0);
}
)"};

// aCorner is expected in -1..1, so the square's corners lie beyond length 1, where alpha is zero,
// and the disc looks round. The 0.04 lifts it off the ground, which would otherwise fight it for
// depth. At strength 1 without fog the centre has alpha 0.45; halfway through the fog range it has
// 0.225. The two ends of uFogRange must differ, since their difference is a divisor. The colour
// leaves already multiplied by alpha, so blending must not multiply it again.
const ShaderSource kShadowShader = {"shadow",
                                    R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aDisc;     // centre on the ground, radius
layout(location = 2) in float aStrength;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec2 vCorner;
out float vOpacity; // at the centre: a disc is a few metres across, so its fog is per corner
void main() {
    vec3 world = aDisc.xyz + vec3(aCorner.x * aDisc.w, 0.04, aCorner.y * aDisc.w);
    float fog = clamp((length(uCameraPosition - world) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vCorner = aCorner;
    vOpacity = 0.45 * aStrength * (1.0 - fog);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
                                    R"(
precision mediump float;
in vec2 vCorner;
in float vOpacity;
out vec4 fragColor;
void main() {
    float alpha = vOpacity * (1.0 - smoothstep(0.35, 1.0, length(vCorner)));
    fragColor = vec4(0.0, 0.0, 0.02 * alpha, alpha);
}
)"};

// The draw must issue six vertices per instance, numbered from 0, because gl_VertexID indexes
// kCorners directly. uRight and uUp must be unit vectors for aCentre.w to be the true half side.
// The fade reaches zero at length 1, before the square's corners at about 1.41, so particles look
// round. It scales all four channels alike and does not multiply colour by alpha, so a
// premultiplied aColor stays premultiplied.
const ShaderSource kParticleShader = {"particle",
                                      R"(
layout(location = 0) in vec4 aCentre; // and the half side
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight; // the camera's, in the world
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
// Each particle's square is two triangles of six vertices, found here from the vertex's number:
// the instance carries a particle once instead of four corners.
const vec2 kCorners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                 vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vCorner = corner;
    vColor = aColor;
    vec3 at = aCentre.xyz + (uRight * corner.x + uUp * corner.y) * aCentre.w;
    gl_Position = uViewProjection * vec4(at, 1.0);
}
)",
                                      R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.2, 1.0, length(vCorner));
    fragColor = vColor * fade;
}
)"};

// Pixels count from the top left, hence the negated y: on an 800 by 600 screen, pixel (200, 150)
// gives ndc (-0.5, -0.5) and lands at (-0.5, 0.5). There is no branch for untextured shapes, so a
// plain rectangle needs texture coordinates where the atlas's red channel is full. The output is
// premultiplied: red with alpha 0.5 at coverage 0.5 becomes (0.25, 0, 0, 0.25). Every vertex has
// depth 0, so depth cannot order overlapping shapes.
const ShaderSource kFlatShader = {"flat",
                                  R"(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = aPixel / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)",
                                  R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * coverage;
}
)"};

} // namespace engine::detail
