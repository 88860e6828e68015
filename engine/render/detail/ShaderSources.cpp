// The shader bodies. Faces are shaded flat from screen-space derivatives of the world position,
// so no mesh carries normals and non-uniform scale never bends the lighting.
#include "engine/render/detail/ShaderSources.h"

namespace engine::detail {

const ShaderSource kMeshShader = {
    "mesh",
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vLocal;
flat out vec3 vScale;
flat out float vSeed;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vScale = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    vLocal = aPosition * vScale;
    vSeed = fract(dot(aModel3.xz, vec2(0.1371, 0.7313)));
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec3 vWorld;
in vec3 vLocal;
flat in vec3 vScale;
flat in float vSeed;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uPatternColor;
uniform int uPattern;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 faceLocal = abs(cross(dFdx(vLocal), dFdy(vLocal)));

    vec3 base = uColor.rgb;
    vec3 glow = uEmission;
    if (uPattern == 1 && faceLocal.y < 0.5 * max(faceLocal.x, faceLocal.z)) {
        bool alongZ = faceLocal.x > faceLocal.z;
        float across = (alongZ ? vLocal.z + 0.5 * vScale.z : vLocal.x + 0.5 * vScale.x);
        float up = vLocal.y + 0.5 * vScale.y;
        vec2 cell = vec2(across / 3.2, up / 3.6);
        vec2 f = fract(cell);
        float inWindow = step(0.2, f.x) * step(f.x, 0.8) * step(0.28, f.y) * step(f.y, 0.82)
                       * step(up, vScale.y - 1.2) * step(1.0, up);
        float side = alongZ ? (vLocal.x > 0.0 ? 1.0 : 2.0) : (vLocal.z > 0.0 ? 3.0 : 4.0);
        float lit = step(0.62, hash(floor(cell) + vec2(side * 17.0 + vSeed * 131.0, vSeed * 71.0)));
        vec3 glass = mix(base * 0.35, vec3(0.20, 0.30, 0.45), 0.65);
        base = mix(base, mix(glass, uPatternColor * 0.55, lit), inWindow);
        glow += uPatternColor * (0.55 * lit * inWindow);
    } else if (uPattern == 2 && faceLocal.y > max(faceLocal.x, faceLocal.z)) {
        float halfWidth = 0.5 * vScale.x;
        float x = abs(vLocal.x);
        float dash = step(x, 0.12) * step(fract(vLocal.z / 6.0), 0.5);
        float edge = step(halfWidth - 0.55, x) * step(x, halfWidth - 0.35);
        base = mix(base, uPatternColor, max(dash, edge));
    }

    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 color = base * (ambient + uLightColor * diffuse) + glow;
    float fog = clamp((length(toCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
)"};

const ShaderSource kSkyShader = {
    "sky",
    R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)",
    R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform vec3 uSunDirection;
uniform float uCloudCover;
uniform float uRotation;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 sky = h > 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));

    float toSun = max(dot(dir, uSunDirection), 0.0);
    sky += uSunColor * (smoothstep(0.9994, 0.9997, toSun) + 0.22 * pow(toSun, 16.0));

    // The clouds sit on a plane overhead; turning the view direction turns them with the sky.
    float c = cos(uRotation), s = sin(uRotation);
    vec3 turned = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    vec2 p = turned.xz / (max(h, 0.0) + 0.12) * 1.6;
    float n = 0.55 * noise(p) + 0.3 * noise(p * 2.3 + 7.0) + 0.15 * noise(p * 5.1 + 3.0);
    float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.6, n);
    float band = smoothstep(0.02, 0.12, h) * (1.0 - smoothstep(0.35, 0.7, h));
    sky = mix(sky, uCloudColor, cover * band * 0.9);
    fragColor = vec4(sky, 1.0);
}
)"};

const ShaderSource kShadowShader = {
    "shadow",
    R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aDisc;     // centre on the ground, radius
layout(location = 2) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
out vec3 vWorld;
void main() {
    vec3 world = aDisc.xyz + vec3(aCorner.x * aDisc.w, 0.04, aCorner.y * aDisc.w);
    vCorner = aCorner;
    vStrength = aStrength;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
    R"(
in vec2 vCorner;
in float vStrength;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    float alpha = 0.45 * vStrength * (1.0 - smoothstep(0.35, 1.0, r)) * (1.0 - fog);
    fragColor = vec4(0.0, 0.0, 0.02 * alpha, alpha);
}
)"};

const ShaderSource kParticleShader = {
    "particle",
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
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

const ShaderSource kFlatShader = {
    "flat",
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
