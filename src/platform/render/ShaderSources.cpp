// The built-in shaders' GLSL. Conventions: world space is y-up, left-handed; uLightDirection
// is the direction the light travels; colours are used as authored (no linear-space
// conversion), which keeps the bright casual palette the content is picked in.
#include "platform/render/ShaderSources.h"

namespace engine::shadersources {

namespace {
// Skinning: each bone is the top three rows of its mesh-to-world matrix (mat3x4 costs three
// uniform vectors, so 64 bones fit the 256 a GL ES 3 phone guarantees with room to spare).
#define SILK_SKINNING                                             \
    "#ifdef SKINNED\n"                                            \
    "in vec4 aBoneIndices;\n"                                     \
    "in vec4 aBoneWeights;\n"                                     \
    "uniform mat3x4 uBones[64];\n"                                \
    "mat3x4 SkinMatrix() {\n"                                     \
    "    return uBones[int(aBoneIndices.x)] * aBoneWeights.x +\n" \
    "           uBones[int(aBoneIndices.y)] * aBoneWeights.y +\n" \
    "           uBones[int(aBoneIndices.z)] * aBoneWeights.z +\n" \
    "           uBones[int(aBoneIndices.w)] * aBoneWeights.w;\n"  \
    "}\n"                                                         \
    "#endif\n"

// World position and normal of the vertex, skinned or by the model matrix.
#define SILK_WORLD_POSE                                      \
    "void WorldPose(out vec3 position, out vec3 normal) {\n" \
    "#ifdef SKINNED\n"                                       \
    "    mat3x4 skin = SkinMatrix();\n"                      \
    "    position = vec4(aPosition, 1.0) * skin;\n"          \
    "    normal = vec4(aNormal, 0.0) * skin;\n"              \
    "#else\n"                                                \
    "    position = (uModel * vec4(aPosition, 1.0)).xyz;\n"  \
    "    normal = mat3(uNormalMatrix) * aNormal;\n"          \
    "#endif\n"                                               \
    "}\n"

// Has to come first in a vertex source, because the skinning and pose pieces use these names and
// GLSL wants a declaration before its use. The attribute names must match the strings bound in
// ShaderProgram::Build(); a renamed input would get a location of the linker's choosing and read
// the wrong mesh data. In the skinned variant WorldPose reads neither uModel nor uNormalMatrix, so
// the linker may drop them and their locations are then -1.
#define SILK_VERTEX_INPUTS            \
    "in vec3 aPosition;\n"            \
    "in vec3 aNormal;\n"              \
    "in vec2 aUv;\n"                  \
    "in vec4 aColor;\n"               \
    "uniform mat4 uViewProjection;\n" \
    "uniform mat4 uModel;\n"          \
    "uniform mat4 uNormalMatrix;\n"

// Value noise in object space, so a burn pattern sticks to the surface as it moves.
#define SILK_NOISE                                                                           \
    "float Hash(vec3 p) {\n"                                                                 \
    "    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));\n"                             \
    "    p *= 17.0;\n"                                                                       \
    "    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));\n"                               \
    "}\n"                                                                                    \
    "float Noise(vec3 x) {\n"                                                                \
    "    vec3 i = floor(x);\n"                                                               \
    "    vec3 f = fract(x);\n"                                                               \
    "    f = f * f * (3.0 - 2.0 * f);\n"                                                     \
    "    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),\n"                       \
    "                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),\n" \
    "               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),\n"       \
    "                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),\n" \
    "               f.z);\n"                                                                 \
    "}\n"                                                                                    \
    "float Fbm(vec3 p) {\n"                                                                  \
    "    return (Noise(p) * 0.57 + Noise(p * 2.03 + 11.0) * 0.29 +\n"                        \
    "            Noise(p * 4.07 + 23.0) * 0.14);\n"                                          \
    "}\n"

// Dissolve: discards where the noise is below the threshold; returns how much of the burning
// edge colour to show (0 away from the edge). Value 0 keeps the whole surface, 1 burns it all.
#define SILK_DISSOLVE                                                                              \
    "uniform float _DissolveValue;\n"                                                              \
    "uniform float _DissolveEdge;\n"                                                               \
    "uniform float _DissolveScale;\n"                                                              \
    "float Dissolve(vec3 objectPosition) {\n"                                                      \
    "    if (_DissolveValue <= 0.0) return 0.0;\n"                                                 \
    "    float n = Fbm(objectPosition * _DissolveScale);\n"                                        \
    "    float threshold = _DissolveValue * (1.0 + _DissolveEdge + 0.05) - _DissolveEdge * 0.5;\n" \
    "    if (n < threshold) discard;\n"                                                            \
    "    return 1.0 - smoothstep(0.0, max(_DissolveEdge, 1e-4), n - threshold);\n"                 \
    "}\n"

// Shadow() expects uShadowMatrix to give 0 to 1 coordinates, and points outside the map count as
// lit. The push along the normal and the depth bias keep a surface from shadowing itself. Four
// comparisons are averaged: three lit at strength 0.8 give mix(1, 0.75, 0.8) = 0.8. Shoulder()
// leaves channels up to 0.8 alone and squeezes the rest below 1, so 1.0 becomes 0.8 + 0.2 / 2 =
// 0.9. Fog() takes start, end and an on switch: with 10 and 50, a distance of 30 keeps (50 - 30) /
// 40 = half the colour.
#define SILK_LIGHTING                                                                           \
    "uniform vec3 uCameraPosition;\n"                                                           \
    "uniform vec3 uLightDirection;\n"                                                           \
    "uniform vec3 uLightColor;\n"                                                               \
    "uniform vec3 uAmbientSky;\n"                                                               \
    "uniform vec3 uAmbientGround;\n"                                                            \
    "uniform highp sampler2DShadow uShadowMap;\n"                                               \
    "uniform mat4 uShadowMatrix;\n"                                                             \
    "uniform float uShadowStrength;\n"                                                          \
    "uniform vec2 uShadowTexel;\n"                                                              \
    "uniform vec4 uFogColor;\n"                                                                 \
    "uniform vec3 uFogParams;\n"                                                                \
    "float Shadow(vec3 worldPosition, vec3 normal) {\n"                                         \
    "    if (uShadowStrength <= 0.0) return 1.0;\n"                                             \
    "    vec4 s = uShadowMatrix * vec4(worldPosition + normal * 0.04, 1.0);\n"                  \
    "    vec3 c = s.xyz / s.w;\n"                                                               \
    "    if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n" \
    "    c.z -= 0.0015;\n"                                                                      \
    "    vec2 t = uShadowTexel * 0.75;\n"                                                       \
    "    float lit = texture(uShadowMap, vec3(c.xy + vec2(-t.x, -t.y), c.z)) +\n"               \
    "                texture(uShadowMap, vec3(c.xy + vec2(t.x, -t.y), c.z)) +\n"                \
    "                texture(uShadowMap, vec3(c.xy + vec2(-t.x, t.y), c.z)) +\n"                \
    "                texture(uShadowMap, vec3(c.xy + vec2(t.x, t.y), c.z));\n"                  \
    "    return mix(1.0, lit * 0.25, uShadowStrength);\n"                                       \
    "}\n"                                                                                       \
    "vec3 Ambient(vec3 n) {\n"                                                                  \
    "    return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                           \
    "}\n"                                                                                       \
    "vec3 Shoulder(vec3 c) {\n"                                                                 \
    "    vec3 x = max(c - 0.8, 0.0);\n"                                                         \
    "    return min(c, vec3(0.8)) + x / (1.0 + x * 5.0);\n"                                     \
    "}\n"                                                                                       \
    "vec3 Fog(vec3 color, vec3 worldPosition) {\n"                                              \
    "    if (uFogParams.z <= 0.0) return color;\n"                                              \
    "    float d = distance(worldPosition, uCameraPosition);\n"                                 \
    "    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, "    \
    "1.0);\n"                                                                                   \
    "    return mix(uFogColor.rgb, color, f);\n"                                                \
    "}\n"

// The fragment side of what kSurfaceVertex writes; names and types must agree in both places or
// the program does not link. It has to follow a precision statement, since GLSL ES gives fragment
// shaders no default precision for floats. A shader may leave some of these unread.
#define SILK_SURFACE_VARYINGS_IN \
    "in vec3 vWorldPosition;\n"  \
    "in vec3 vNormal;\n"         \
    "in vec2 vUv;\n"             \
    "in vec4 vColor;\n"          \
    "in vec3 vObjectPosition;\n"
}  // namespace

// Serves Standard, Unlit, UnlitTransparent, Particles and Net, so a change here reaches all five.
// Tiling scales first and then shifts: uv (0.5, 1) with _MainTex_ST (2, 2, 0.1, 0) gives (1.1, 2).
// A uniform that was never set is zero, which would collapse every uv to (0, 0), so the tiling has
// to be uploaded even when it is the plain (1, 1, 0, 0). vObjectPosition is the position before
// skinning, so noise patterns stay put on a bending mesh. The normal is not unit length here;
// fragment shaders normalise it after interpolation.
const char* const kSurfaceVertex = SILK_VERTEX_INPUTS SILK_SKINNING SILK_WORLD_POSE
    "uniform vec4 _MainTex_ST;\n"
    "out vec3 vWorldPosition;\n"
    "out vec3 vNormal;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec3 vObjectPosition;\n"
    "void main() {\n"
    "    WorldPose(vWorldPosition, vNormal);\n"
    "    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;\n"
    "    vColor = aColor;\n"
    "    vObjectPosition = aPosition;\n"
    "    gl_Position = uViewProjection * vec4(vWorldPosition, 1.0);\n"
    "}\n";

const char* const kStandardFragment =
    "precision highp float;\n" SILK_SURFACE_VARYINGS_IN SILK_NOISE SILK_DISSOLVE SILK_LIGHTING
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform float _Glossiness;\n"
    "uniform vec4 _RimColor;\n"
    "uniform float _RimPower;\n"
    "uniform vec4 _EmissionColor;\n"
    "uniform vec4 _DissolveGradientTexture;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float burn = Dissolve(vObjectPosition);\n"
    "    vec4 albedo = _Color * texture(_MainTex, vUv) * vColor;\n"
    "    vec3 n = normalize(vNormal);\n"
    "    if (!gl_FrontFacing) n = -n;\n"
    "    vec3 l = -uLightDirection;\n"
    "    vec3 v = normalize(uCameraPosition - vWorldPosition);\n"
    "    float ndl = dot(n, l);\n"
    // Wrapped Lambert: the terminator is soft and the shaded side keeps some shape.
    "    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);\n"
    "    float shadow = Shadow(vWorldPosition, n) ;\n"
    "    shadow = min(shadow, smoothstep(-0.2, 0.15, ndl) * 0.5 + 0.5);\n"
    "    vec3 h = normalize(l + v);\n"
    "    float gloss = clamp(_Glossiness, 0.0, 1.0);\n"
    "    float specular = pow(max(dot(n, h), 0.0), exp2(3.0 + 8.0 * gloss)) * (0.05 + 0.6 * "
    "gloss)\n"
    "                     * step(0.0, ndl);\n"
    "    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), max(_RimPower, 0.01));\n"
    "    vec3 color = albedo.rgb * (Ambient(n) + uLightColor * diffuse * shadow)\n"
    "               + uLightColor * specular * shadow\n"
    "               + _RimColor.rgb * _RimColor.a * rim + _EmissionColor.rgb;\n"
    "    color = mix(Shoulder(color), _DissolveGradientTexture.rgb * 1.6, burn);\n"
    "    fragColor = vec4(Fog(color, vWorldPosition), albedo.a);\n"
    "}\n";

// No light, fog or dissolve: the output is the plain product of tint, texture and vertex colour.
// The vertex colour must therefore be white for a mesh that wants none; GL's default for an
// attribute without an array is (0, 0, 0, 1), which would draw black. Alpha is written as it
// comes, and the shader itself discards nothing, so any transparency depends on the blend state of
// the draw.
const char* const kUnlitFragment = "precision highp float;\n" SILK_SURFACE_VARYINGS_IN
                                   "uniform vec4 _Color;\n"
                                   "uniform sampler2D _MainTex;\n"
                                   "out vec4 fragColor;\n"
                                   "void main() {\n"
                                   "    fragColor = _Color * texture(_MainTex, vUv) * vColor;\n"
                                   "}\n";

// The blend state must be chosen from the same _Additive value that is tested here. With it on,
// (1, 0.5, 0) at alpha 0.5 leaves as (0.5, 0.25, 0), and a pixel with alpha 0 adds nothing. With
// it off, the colour stays unmultiplied, as ordinary alpha blending expects; multiplying it here
// as well would darken soft edges. The test against 0.5 makes the float a switch, so values in
// between do not mix the two modes.
const char* const kParticlesFragment =
    "precision mediump float;\n" SILK_SURFACE_VARYINGS_IN
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform float _Additive;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 c = _Color * texture(_MainTex, vUv) * vColor;\n"
    // Additive blending adds rgb * a (ONE, ONE): premultiply here.
    "    fragColor = _Additive > 0.5 ? vec4(c.rgb * c.a, c.a) : c;\n"
    "}\n";

// The alpha test runs first, so the holes of the net never glow. rim is 0 at the edge of the uv
// square and 1 at its centre, which needs vUv within 0 to 1; tiled coordinates beyond that count
// as edge. With _BurnAmount 0.5 and _BurnEdge 0.1 the threshold is 0.5 * 1.15 - 0.05 = 0.525: at
// noise 0.5 the edge scores 0.275 and goes, while the centre scores 0.725 and stays. At amount 1
// the threshold is 1.1, above the highest score of 1, so nothing is left. Shadow() is not called,
// so shadows never darken this surface.
const char* const kNetFragment =
    "precision highp float;\n" SILK_SURFACE_VARYINGS_IN SILK_NOISE SILK_LIGHTING
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform float _BurnAmount;\n"
    "uniform vec4 _BurnColor;\n"
    "uniform float _BurnEdge;\n"
    "uniform float _Cutoff;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 albedo = _Color * texture(_MainTex, vUv) * vColor;\n"
    "    if (albedo.a < _Cutoff) discard;\n"
    "    float glow = 0.0;\n"
    "    if (_BurnAmount > 0.0) {\n"
    // Burns from the net's rim inwards, broken up by noise.
    "        vec2 e = min(vUv, 1.0 - vUv);\n"
    "        float rim = clamp(min(e.x, e.y) * 2.0, 0.0, 1.0);\n"
    "        float n = Fbm(vObjectPosition * 3.0) * 0.55 + rim * 0.45;\n"
    "        float threshold = _BurnAmount * (1.0 + _BurnEdge + 0.05) - _BurnEdge * 0.5;\n"
    "        if (n < threshold) discard;\n"
    "        glow = 1.0 - smoothstep(0.0, max(_BurnEdge, 1e-4), n - threshold);\n"
    "    }\n"
    "    vec3 nrm = normalize(vNormal);\n"
    "    if (!gl_FrontFacing) nrm = -nrm;\n"
    "    float diffuse = clamp((dot(nrm, -uLightDirection) + 0.6) / 1.6, 0.0, 1.0);\n"
    "    vec3 color = albedo.rgb * (Ambient(nrm) + uLightColor * diffuse);\n"
    "    color = mix(Shoulder(color), _BurnColor.rgb * 1.5, glow);\n"
    "    fragColor = vec4(Fog(color, vWorldPosition), albedo.a);\n"
    "}\n";

// A full-screen triangle at the far plane; the direction through each pixel picks the colour.
const char* const kSkyboxVertex =
    "uniform mat4 uInverseViewProjection;\n"
    "out vec3 vDirection;\n"
    "void main() {\n"
    "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);\n"
    "    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
    "    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;\n"
    "    gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

// The direction is normalised per pixel because interpolation does not keep its length. Both
// gradient halves give the horizon colour at d.y = 0, so no seam shows. With _Exponent 3, d.y =
// 0.5 is already 1 - 0.5^3 = 87.5% sky; a larger exponent narrows the horizon band. Below the
// horizon the ground colour is complete at d.y = -0.35. A panorama replaces the gradient entirely,
// and only then does _Color count. Looking along -z samples u = 0.5, along +x u = 0.75, and
// straight up v = 1. The clamp keeps asin defined when rounding pushes d.y past 1.
const char* const kSkyboxFragment =
    "precision highp float;\n"
    "in vec3 vDirection;\n"
    "uniform vec4 _SkyColor;\n"
    "uniform vec4 _HorizonColor;\n"
    "uniform vec4 _GroundColor;\n"
    "uniform float _Exponent;\n"
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform float uHasMainTex;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec3 d = normalize(vDirection);\n"
    "    vec3 c;\n"
    "    if (d.y >= 0.0) {\n"
    "        c = mix(_HorizonColor.rgb, _SkyColor.rgb, 1.0 - pow(1.0 - d.y, max(_Exponent, "
    "0.01)));\n"
    "    } else {\n"
    "        c = mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.35, -d.y));\n"
    "    }\n"
    "    if (uHasMainTex > 0.5) {\n"
    // An equirectangular panorama: u around the horizon (0 at -z), v from the nadir up.
    "        vec2 uv = vec2(atan(d.x, -d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / "
    "3.1415927 + 0.5);\n"
    "        c = texture(_MainTex, uv).rgb * _Color.rgb;\n"
    "    }\n"
    "    fragColor = vec4(c, 1.0);\n"
    "}\n";

// The inverted hull: the mesh pushed out along its normals, front faces culled, one colour.
const char* const kOutlineVertex = SILK_VERTEX_INPUTS SILK_SKINNING SILK_WORLD_POSE
    "uniform float _OutlineWidth;\n"
    "out vec3 vObjectPosition;\n"
    "void main() {\n"
    "    vec3 position, normal;\n"
    "    WorldPose(position, normal);\n"
    "    position += normalize(normal) * _OutlineWidth;\n"
    "    vObjectPosition = aPosition;\n"
    "    gl_Position = uViewProjection * vec4(position, 1.0);\n"
    "}\n";

// Dissolve() is called only for its discard; the edge glow it returns is ignored. The noise
// depends on the object position and _DissolveScale, so with the same material values the hull
// loses the same places as the surface, and no outline is left hanging around burnt holes. At
// value 0.5 and edge 0.08 the threshold is 0.5 * 1.13 - 0.04 = 0.525; at value 1 it is 1.09,
// beyond the noise's top of 1, so everything goes. SILK_NOISE must stand before SILK_DISSOLVE,
// which calls Fbm.
const char* const kOutlineFragment =
    "precision highp float;\n"
    "in vec3 vObjectPosition;\n" SILK_NOISE SILK_DISSOLVE
    "uniform vec4 _OutlineColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    Dissolve(vObjectPosition);\n"
    "    fragColor = _OutlineColor;\n"
    "}\n";

// Here uViewProjection has to hold the light's view, and it must agree with the uShadowMatrix that
// the lit shaders use later, which also maps the result to 0 to 1. Going through WorldPose like
// the visible passes makes a skinned object's shadow follow its current pose. The normal is
// computed only because WorldPose returns it. No bias is applied here; the offsets against
// self-shadowing are in Shadow().
const char* const kShadowVertex = SILK_VERTEX_INPUTS SILK_SKINNING SILK_WORLD_POSE
    "out vec3 vObjectPosition;\n"
    "void main() {\n"
    "    vec3 position, normal;\n"
    "    WorldPose(position, normal);\n"
    "    vObjectPosition = aPosition;\n"
    "    gl_Position = uViewProjection * vec4(position, 1.0);\n"
    "}\n";

// Has no colour output, as only depth is wanted from this pass. A discarded fragment writes no
// depth either, so light falls through the burnt parts of a dissolving object. The dissolve
// uniforms need the same values as in the visible pass, or the shadow would show holes that the
// surface does not have.
const char* const kShadowFragment =
    "precision highp float;\n"
    "in vec3 vObjectPosition;\n" SILK_NOISE SILK_DISSOLVE
    "void main() {\n"
    "    Dissolve(vObjectPosition);\n"
    "}\n";

}  // namespace engine::shadersources
