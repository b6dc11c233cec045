#pragma once
// GLSL bodies shared by desktop GL 3.3 core and GLES 3.0; GlProgram prepends the #version line.
// Lighting is computed in world space, so the renderer's Z flip for GL never reaches it.

namespace engine::shaders {

// Shading happens per vertex: low-poly meshes with flat per-face normals look the same lit per
// pixel, and software rasterisers (llvmpipe in CI) pay per varying and per fragment.
// The mesh shaders are compiled once per shading (SHADING is the Material::Shading value): a software
// rasteriser runs both sides of every branch, so one shader for all four would light, rim-weight and
// sweep every vertex and pixel of the horde, and its `discard` would turn off the early depth test
// for every opaque mesh. POSED (0 or 1) builds the variant for jointed meshes: each vertex's part is
// placed by its own matrix from the pose texture instead of the instance's, so a figure of moving
// limbs is one instance rather than one per limb. A posed mesh is shaded one colour a triangle (its
// last vertex's): the figures built of boxes are anyway, and a software rasteriser then sets up no
// colour gradient for any of the crowd's triangles.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
#if POSED
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#if POSED
layout(location = 12) in float aPart;
layout(location = 13) in vec4 iPose;
uniform highp sampler2D uPose;
const int kPartsPerRow = 256;
#endif
#if SHADING == 0
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#elif SHADING == 2
uniform vec3 uCameraPosition;
uniform float uRimPower;
#elif SHADING == 3
layout(location = 10) in vec4 iGlowBound;
layout(location = 11) in vec4 iGlowOffset;
flat out vec4 vGlowBound;
flat out vec2 vGlowOffset;
#endif
void main() {
#if POSED
    int slot = int(iPose.x + 0.5) + int(aPart + 0.5);
    ivec2 at = ivec2((slot % kPartsPerRow) * 3, slot / kPartsPerRow);
    mat4 model = transpose(mat4(texelFetch(uPose, at, 0), texelFetch(uPose, at + ivec2(1, 0), 0),
                                texelFetch(uPose, at + ivec2(2, 0), 0), vec4(0.0, 0.0, 0.0, 1.0)));
#else
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = aColor * iColor;
#if SHADING == 0
    vec3 n = normalize(mat3(model) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    color.rgb = color.rgb * (uAmbient + uLightColor * diffuse) + iEmission.rgb;
#elif SHADING == 2
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    color.a *= pow(1.0 - abs(dot(n, toEye)), uRimPower);
    color.rgb += iEmission.rgb;
#else
    color.rgb += iEmission.rgb;
#endif
#if SHADING == 3
    vGlowBound = iGlowBound;
    vGlowOffset = iGlowOffset.xy;
#endif
    vColor = color;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
#if POSED
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
uniform vec2 uViewportSize;
uniform vec4 uDepthToDistance;  // near and far planes, tan of half the view's width and height
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
#if SHADING == 3
flat in vec4 vGlowBound;
flat in vec2 vGlowOffset;
const float kGlowBandWidth = 0.15;
#endif
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
    float alpha = vColor.a;
#if SHADING == 3
    vec2 size = vec2(vGlowBound.y - vGlowBound.x, vGlowBound.w - vGlowBound.z);
    if (size.x <= 0.0 || size.y <= 0.0) discard;
    vec2 uv = (gl_FragCoord.xy / uViewportSize - vGlowBound.xz) / size + vGlowOffset;
    float d = (uv.x - uv.y) / kGlowBandWidth;
    alpha *= exp(-d * d);
#endif
    if (uFog.z > 0.5) {
        // The pixel's distance from the eye, from its depth and where it lies on the screen.
        float n = uDepthToDistance.x, f = uDepthToDistance.y;
        float depth = 2.0 * n * f / (f + n - (2.0 * gl_FragCoord.z - 1.0) * (f - n));
        vec2 ndc = gl_FragCoord.xy / uViewportSize * 2.0 - 1.0;
        float eye = depth * length(vec3(ndc * uDepthToDistance.zw, 1.0));
        float keep = clamp((uFog.y - eye) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, alpha);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A soft round puff rather than a hard square.
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

inline constexpr const char* kBasicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBasicFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shaders
