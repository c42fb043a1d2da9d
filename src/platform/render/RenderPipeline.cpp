// The frame: shadow pass, sorted opaque and transparent draws, sky box; see RenderPipeline.h.
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {
// Draws each camera in turn from one shared State. RenderOne derives the view-projection, Collect
// gathers and culls the draw items, ShadowPass renders the casters from the light, and then opaque
// surfaces, sky and transparent surfaces go to the target. Every mesh draw ends in Draw, which
// skips material uniforms and cull changes that the State cache says are already in place. That
// cache is right only if ResetDrawCache runs whenever the pass or its matrices change, and the
// public entry points must end with RestoreState so that later GL code finds neutral state.
constexpr const char* kTag = "Render";
using Kind = Material::Property::Kind;

// The inner side is where Dot(normal, p) + d >= 0. The normals are not unit length, so only the
// sign of that sum has meaning, not its size as a distance.
struct Plane {
    Vector3 normal;
    float d;
};

// Everything the frame reuses, so steady frames allocate nothing.
struct State {
    DrawList list;
    std::vector<uint8_t> visible;
    std::vector<uint32_t> opaque, transparent, casters;
    struct Key {
        uint32_t program, material, mesh;
    };
    std::vector<Key> keys;  // per draw, for the opaque order
    std::vector<const void*> seenPrograms, seenMaterials, seenMeshes;
    Plane planes[6];  // the camera's frustum
    std::vector<Camera*> cameras;
    std::vector<float> bones;
    std::vector<const Shader::Locations*> stamped;  // programs whose frame uniforms are set
    // One pass's draws in order, runs of small draws that share their state joined into one.
    std::vector<DrawItem> joined;
    std::vector<std::unique_ptr<Mesh>> joinMeshes;  // world-space meshes of the joined runs
    size_t joinMeshesUsed = 0;
    RenderPipeline::Stats stats;

    // Shadow map.
    unsigned shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    // The context generation in which the GL names were made. After a context loss the names mean
    // nothing, so they are dropped without a glDelete call.
    uint32_t shadowGeneration = 0;
    bool shadowFailed = false;
    Matrix4x4 shadowMatrix;
    // True only once this camera's shadow pass has finished; while it is false, Draw sends a
    // shadow strength of 0.
    bool shadowsOn = false;
    float shadowStrength = 0;

    unsigned emptyVao = 0;
    uint32_t vaoGeneration = 0;
    // Mesh textures repeat (tiling via "_ST"); these override the textures' own clamp mode,
    // which the overlay UI relies on. [0] bilinear, [1] point.
    unsigned samplers[2] = {0, 0};
    uint32_t samplerGeneration = 0;
    int boundSamplerUnits = 0;

    // Per camera pass.
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 lightDirection = Vector3(0.3f, -1.0f, 0.4f).normalized();
    Color lightColor = Color::black();

    // Draw-state cache within a pass.
    const ShaderProgram* program = nullptr;
    const Shader* shader = nullptr;  // with `skinned`, what `program` and `locations` are
    bool skinned = false;
    const Shader::Locations* locations = nullptr;
    const Mesh* mesh = nullptr;  // whose vertex array is bound
    const Material* material = nullptr;
    // Pointer and version together identify the uploaded uniforms, so editing a material between
    // two draws triggers a new upload though the pointer is the same.
    uint64_t materialVersion = 0;
    // Holds a CullMode as an int; -1 means the GL state is unknown, so the next SetCull always
    // issues its calls.
    int cull = -1;
};

State& S() {
    static State state;
    return state;
}

const Material& DefaultSky() {
    static const Material sky("Skybox");
    return sky;
}

// An unknown shader name falls back to the default shader, so callers get a usable reference and
// need no null check.
const Shader& ShaderOf(const Material& m) {
    const Shader* s = Shader::Find(m.shaderName());
    return s ? *s : Shader::Default();
}

Matrix4x4 Transposed(const Matrix4x4& m) {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) t(r, c) = m(c, r);
    }
    return t;
}

// A point is inside when -w <= x, y, z <= w in clip space. Row 3 gives w and row 0 gives x, so w +
// x >= 0 is the plane r3 + r0 and w - x >= 0 is r3 - r0; y and z follow the same way.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&m](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {p[i].xyz(), p[i].w};
}

// Tests the box corner farthest along each plane's inward normal; if even that one is behind, the
// whole box is. With normal (1, 0, 0), d = 2, centre x = -4 and extent 1, the corner is at -3 and
// the sum is -1, so the box is outside. A box near a frustum edge can pass all six planes without
// being visible, which costs a draw but never loses one.
bool Outside(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = planes[i].normal;
        const Vector3 corner = b.center + Vector3(n.x >= 0 ? b.extents.x : -b.extents.x,
                                                  n.y >= 0 ? b.extents.y : -b.extents.y,
                                                  n.z >= 0 ? b.extents.z : -b.extents.z);
        if (Vector3::Dot(n, corner) + planes[i].d < 0) return true;
    }
    return false;
}

// Bounds shrunk to a point: every triangle inside is degenerate. A box flat in one or two axes
// (a quad, a squashed cube) still shows and is not collapsed.
bool Collapsed(const Bounds& b) {
    constexpr float kPoint = 1e-6f;
    return b.extents.x <= kPoint && b.extents.y <= kPoint && b.extents.z <= kPoint;
}

bool OutsidePlane(const Plane& plane, const Bounds& b) {
    const Vector3& n = plane.normal;
    const Vector3 corner = b.center + Vector3(n.x >= 0 ? b.extents.x : -b.extents.x,
                                              n.y >= 0 ? b.extents.y : -b.extents.y,
                                              n.z >= 0 ? b.extents.z : -b.extents.z);
    return Vector3::Dot(n, corner) + plane.d < 0;
}

// Whether the box `b` moved along `offset` misses the frustum on its whole way: some plane has
// both ends of the way outside it (the way is their convex hull).
bool SweptOutside(const Plane planes[6], const Bounds& b, const Vector3& offset) {
    Bounds end = b;
    end.center += offset;
    for (int i = 0; i < 6; ++i) {
        if (OutsidePlane(planes[i], b) && OutsidePlane(planes[i], end)) return true;
    }
    return false;
}

// Which winding counts as front comes from glFrontFace, set in RenderOne. GL calls that change
// culling elsewhere must be followed by ResetDrawCache, or the early return trusts a stale value.
void SetCull(CullMode mode) {
    State& s = S();
    const int m = static_cast<int>(mode);
    if (s.cull == m) return;
    s.cull = m;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Bones past kMaxBones are dropped. Each bone takes 12 floats, so a palette of 20 bones fills 240;
// the fourth matrix row is left out because it is constant for an affine matrix.
void UploadBones(const Shader::Locations& l, const DrawItem& item) {
    if (l.bones < 0 || !item.bonePalette) return;
    State& s = S();
    const int count = std::min(item.boneCount, kMaxBones);
    s.bones.resize(static_cast<size_t>(count) * 12);
    float* out = s.bones.data();
    // Each bone as mat3x4: its columns are the top three rows of the affine matrix.
    for (int b = 0; b < count; ++b) {
        const Matrix4x4& m = item.bonePalette[b];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) *out++ = m(r, c);
        }
    }
    glUniformMatrix3x4fv(l.bones, count, GL_FALSE, s.bones.data());
}

// Uniforms that stay the same for a whole camera pass, set once per program.
void SetPassUniforms(const Shader& shader, const Shader::Locations& l) {
    State& s = S();
    // Uniform values stay with their program when another is bound, so one upload per pass is
    // enough. The address of the Locations is the key; the list must be cleared when
    // viewProjection changes, or programs would keep the old matrix.
    if (std::find(s.stamped.begin(), s.stamped.end(), &l) != s.stamped.end()) return;
    s.stamped.push_back(&l);
    if (l.viewProjection >= 0)
        glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, s.viewProjection.m);
    if (l.inverseViewProjection >= 0) {
        glUniformMatrix4fv(l.inverseViewProjection, 1, GL_FALSE, s.viewProjection.inverse().m);
    }
    // Unlit shaders need only the matrices above. For lit ones a negative location means the
    // program does not use that uniform.
    if (!shader.isLit()) return;
    auto vec3 = [](int loc, float x, float y, float z) {
        if (loc >= 0) glUniform3f(loc, x, y, z);
    };
    vec3(l.cameraPosition, s.cameraPosition.x, s.cameraPosition.y, s.cameraPosition.z);
    vec3(l.lightDirection, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
    vec3(l.lightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
    const Color& sky = RenderSettings::ambientSkyColor;
    const Color& ground = RenderSettings::ambientGroundColor;
    vec3(l.ambientSky, sky.r, sky.g, sky.b);
    vec3(l.ambientGround, ground.r, ground.g, ground.b);
    if (l.shadowMatrix >= 0) glUniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, s.shadowMatrix.m);
    // The size is 0 until a shadow map has first been attempted, and the check avoids dividing by
    // it. For a 1024 map the texel step is 1/1024 in texture space.
    if (l.shadowTexel >= 0 && s.shadowSize > 0) {
        glUniform2f(l.shadowTexel, 1.0f / s.shadowSize, 1.0f / s.shadowSize);
    }
    const Color& fog = RenderSettings::fogColor;
    if (l.fogColor >= 0) glUniform4f(l.fogColor, fog.r, fog.g, fog.b, fog.a);
    if (l.fogParams >= 0) {
        glUniform3f(l.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fog ? 1.0f : 0.0f);
    }
}

// Walks the shader's declared properties rather than the material's, so a value the material lacks
// is set to its default instead of keeping what the previous material left in the program.
// l.properties and l.textureSt are indexed in step with shader.properties().
void SetMaterialUniforms(const Shader& shader, const Shader::Locations& l, const Material& m) {
    const auto& props = m.properties();
    int unit = 0;
    bool hasMainTex = false;
    for (size_t i = 0; i < shader.properties().size(); ++i) {
        const Shader::PropertyInfo& info = shader.properties()[i];
        const int location = l.properties[i];
        auto it = props.find(info.name);
        if (info.kind == Kind::Texture) {
            // A missing or null texture binds plain white, so the unit never keeps the texture of
            // an earlier draw.
            const Texture* texture = it != props.end() && it->second.texture
                                         ? it->second.texture.get()
                                         : Texture::White().get();
            if (location >= 0) {
                texture->Bind(unit);
                glBindSampler(static_cast<GLuint>(unit),
                              S().samplers[texture->filterMode() == FilterMode::Point ? 1 : 0]);
                // Remembers how many units carry a sampler object, so that RestoreState can unbind
                // them all.
                S().boundSamplerUnits = std::max(S().boundSamplerUnits, unit + 1);
            }
            if (info.name == "_MainTex" && it != props.end() && it->second.texture)
                hasMainTex = true;
            if (l.textureSt[i] >= 0) {
                auto st = props.find(info.tilingName);
                // The default is a scale of 1 in xy and an offset of 0 in zw, which leaves the uv
                // as authored.
                const Vector4 v = st != props.end() ? st->second.value : Vector4(1, 1, 0, 0);
                glUniform4f(l.textureSt[i], v.x, v.y, v.z, v.w);
            }
            // Advances even when the program does not use this texture, so a texture's unit
            // depends only on its place among the shader's texture properties.
            ++unit;
            continue;
        }
        if (location < 0) continue;
        const Vector4 v = it != props.end() ? it->second.value : info.defaultValue;
        if (info.kind == Kind::Float) {
            glUniform1f(location, v.x);
        } else {
            glUniform4f(location, v.x, v.y, v.z, v.w);
        }
    }
    if (l.hasMainTex >= 0) glUniform1f(l.hasMainTex, hasMainTex ? 1.0f : 0.0f);
}

// One draw of `item` with `shader` (the material's, or the outline/shadow pass's).
bool Draw(const DrawItem& item, const Shader& shader, CullMode cull) {
    State& s = S();
    const bool skinned = item.bonePalette && item.boneCount > 0;
    // The program and the mesh of the draw before stay bound: nothing between two draws of a
    // pass changes them, and the sorted order puts draws that share them together.
    const Shader::Locations* l = s.locations;
    if (&shader != s.shader || skinned != s.skinned || !l) {
        ShaderProgram* program = shader.Use(skinned, &l);
        if (!program) return false;
        ++s.stats.programBinds;
        s.shader = &shader;
        s.skinned = skinned;
        s.locations = l;
        if (program != s.program) {
            s.program = program;
            s.material = nullptr;
        }
    }
    if (item.mesh != s.mesh) {
        s.mesh = nullptr;
        if (!item.mesh->Bind()) return false;
        s.mesh = item.mesh;
    }
    SetPassUniforms(shader, *l);
    if (s.material != item.material || s.materialVersion != item.material->version()) {
        SetMaterialUniforms(shader, *l, *item.material);
        s.material = item.material;
        s.materialVersion = item.material->version();
    }
    if (skinned) {
        UploadBones(*l, item);
    } else {
        if (l->model >= 0) glUniformMatrix4fv(l->model, 1, GL_FALSE, item.localToWorld.m);
        if (l->normalMatrix >= 0) {
            const Matrix4x4 normal = Transposed(item.localToWorld.inverse());
            glUniformMatrix4fv(l->normalMatrix, 1, GL_FALSE, normal.m);
        }
    }
    if (l->shadowStrength >= 0) {
        glUniform1f(l->shadowStrength,
                    s.shadowsOn && item.receiveShadows ? s.shadowStrength : 0.0f);
    }
    SetCull(cull);
    item.mesh->DrawElements();
    return true;
}

void ResetDrawCache() {
    State& s = S();
    s.program = nullptr;
    s.shader = nullptr;
    s.locations = nullptr;
    s.mesh = nullptr;
    s.material = nullptr;
    s.stamped.clear();
    s.cull = -1;
}

// Returns true when a depth-only framebuffer of this size exists in the current context, making it
// if needed. A size change frees the old objects first. A failure is remembered, so an unsupported
// device does not retry and log every frame. Creation leaves the new framebuffer bound.
bool EnsureShadowMap(int size) {
    State& s = S();
    if (s.shadowFramebuffer != 0 &&
        (s.shadowGeneration != GlContextGeneration() || s.shadowSize != size)) {
        if (s.shadowGeneration == GlContextGeneration()) {
            glDeleteFramebuffers(1, &s.shadowFramebuffer);
            glDeleteTextures(1, &s.shadowTexture);
        }
        s.shadowFramebuffer = s.shadowTexture = 0;
        s.shadowFailed = false;
    }
    if (s.shadowFramebuffer != 0) return true;
    if (s.shadowFailed) return false;
    s.shadowGeneration = GlContextGeneration();
    s.shadowSize = size;
    glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison instead of the depth. ES 3 needs this mode
    // for linear filtering of a depth texture, which then blends neighbouring comparison results
    // into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour writing and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(kTag, "the shadow map framebuffer is not complete on this device; no shadows");
        glDeleteFramebuffers(1, &s.shadowFramebuffer);
        glDeleteTextures(1, &s.shadowTexture);
        s.shadowFramebuffer = s.shadowTexture = 0;
        s.shadowFailed = true;
        return false;
    }
    return true;
}

// The camera's view slice out to the shadow distance, as eight world points.
void SliceCorners(const Camera& camera, float aspect, float nearDistance, float farDistance,
                  Vector3 out[8]) {
    const Transform& t = camera.transform();
    const Vector3 position = t.position(), forward = t.forward(), up = t.up(), right = t.right();
    int k = 0;
    for (float d : {nearDistance, farDistance}) {
        // An orthographic slice has the same height at both distances, while a perspective one
        // grows with d: a 60 degree field of view at d = 10 gives tan(30°) * 10, about 5.77.
        const float halfHeight = camera.orthographic
                                     ? camera.orthographicSize
                                     : std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f) * d;
        const float halfWidth = halfHeight * aspect;
        for (float sy : {-1.0f, 1.0f}) {
            for (float sx : {-1.0f, 1.0f}) {
                out[k++] =
                    position + forward * d + up * (sy * halfHeight) + right * (sx * halfWidth);
            }
        }
    }
}

// Index of `p` in `seen`, added at the end when new: keys that group draws in first-seen order,
// the same from run to run.
uint32_t FirstSeen(std::vector<const void*>& seen, const void* p) {
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == p) return static_cast<uint32_t>(i);
    }
    seen.push_back(p);
    return static_cast<uint32_t>(seen.size() - 1);
}

bool HasOutline(const DrawItem& item) {
    return item.outline && &ShaderOf(*item.material) == &Shader::Default() &&
           item.material->GetFloat("_OutlineWidth") > 0.0f;
}

float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

const Mesh& PassMesh(const DrawItem& item, bool shadow) {
    return shadow && item.shadowMesh ? *item.shadowMesh : *item.mesh;
}

// A draw that may share one GL call with its neighbours once its mesh is moved into world
// space: no bones (the palette differs per draw), small enough to copy each frame, not
// mirrored (GL would turn its winding around, the copy would not), no outline of its own (the
// outline pass draws the items themselves) and no noise read in the object's own space.
bool Joinable(const DrawItem& item, bool shadow) {
    if (item.bonePalette && item.boneCount > 0) return false;
    const Mesh& mesh = PassMesh(item, shadow);
    if (mesh.triangles.size() > static_cast<size_t>(RenderSettings::mergeMaxTriangles) * 3)
        return false;
    if (Determinant3(item.localToWorld) <= 0.0f) return false;
    if (shadow) return true;  // one depth-only program for every caster
    if (HasOutline(item)) return false;
    return item.material->GetFloat("_DissolveValue") <= 0.0f &&
           item.material->GetFloat("_BurnAmount") <= 0.0f;
}

// Whether two neighbouring draws bind the same state: then drawing them as one mesh, in the
// same triangle order, sets the same pixels (blending included).
bool SameState(const DrawItem& a, const DrawItem& b, bool shadow) {
    if (shadow) return true;
    return a.material == b.material && a.receiveShadows == b.receiveShadows;
}

Mesh& NextJoinMesh() {
    State& s = S();
    if (s.joinMeshesUsed == s.joinMeshes.size()) {
        auto mesh = std::make_unique<Mesh>();
        mesh->name = "Joined draws";
        mesh->MarkDynamic();
        s.joinMeshes.push_back(std::move(mesh));
    }
    Mesh& mesh = *s.joinMeshes[s.joinMeshesUsed++];
    mesh.Clear();
    return mesh;
}

// The draws of `order` as the pass sends them: each run of consecutive joinable draws that
// share their state becomes one draw of a world-space mesh holding their triangles in order.
void JoinRuns(const std::vector<uint32_t>& order, bool shadow) {
    State& s = S();
    const auto& items = s.list.items();
    s.joined.clear();
    for (size_t k = 0; k < order.size();) {
        const DrawItem& first = items[order[k]];
        size_t end = k + 1;
        if (RenderSettings::mergeSmallDraws && Joinable(first, shadow)) {
            while (end < order.size() && Joinable(items[order[end]], shadow) &&
                   SameState(first, items[order[end]], shadow))
                ++end;
        }
        if (end == k + 1) {
            s.joined.push_back(first);
            k = end;
            continue;
        }
        Mesh& mesh = NextJoinMesh();
        Bounds bounds = first.worldBounds;
        for (size_t j = k; j < end; ++j) {
            const DrawItem& item = items[order[j]];
            mesh.AppendTransformed(PassMesh(item, shadow), item.localToWorld);
            bounds.Encapsulate(item.worldBounds);
        }
        DrawItem run = first;
        run.mesh = &mesh;
        run.shadowMesh = nullptr;
        run.localToWorld = Matrix4x4();
        run.outline = false;
        run.worldBounds = bounds;
        mesh.SetBounds(bounds);
        s.joined.push_back(run);
        k = end;
    }
}

void ShadowPass(const Camera& camera, float aspect, const Light& light) {
    State& s = S();
    const int size = std::clamp(RenderSettings::shadowMapSize, 64, 4096);
    if (!EnsureShadowMap(size)) return;

    // Light basis: forward along the light, any up not parallel to it.
    const Vector3 f = light.transform().forward().normalized();
    const Vector3 upHint = std::fabs(f.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Vector3 r = Vector3::Cross(upHint, f).normalized();
    const Vector3 u = Vector3::Cross(f, r);

    // A sphere around the view slice keeps the map's size steady as the camera turns.
    Vector3 corners[8];
    const float reach = std::min(camera.farClipPlane, RenderSettings::shadowDistance);
    SliceCorners(camera, aspect, camera.nearClipPlane, std::max(reach, camera.nearClipPlane + 0.1f),
                 corners);
    Vector3 centre;
    for (const Vector3& c : corners) centre += c * 0.125f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    radius = std::max(radius, 1.0f);
    // Snap to whole texels so the shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(size);
    float cx = std::floor(Vector3::Dot(centre, r) / texel) * texel;
    float cy = std::floor(Vector3::Dot(centre, u) / texel) * texel;
    const float cd = Vector3::Dot(centre, f);
    float nearD = cd - radius, farD = cd + radius;

    // The casters. A shadow only matters where it lands on a receiver the camera sees, so it
    // never needs to reach deeper along the light than the deepest such receiver: a caster
    // counts when its bounds, moved along the light down to that depth, pass through the
    // camera's frustum (so casters out of view still darken the view) and meet the map's box.
    // Casters between the light and the slice still throw shadows into it, so the box's near
    // side moves back to the nearest of them.
    auto depthExtent = [](const Vector3& axis, const Bounds& b) {
        return std::fabs(axis.x) * b.extents.x + std::fabs(axis.y) * b.extents.y +
               std::fabs(axis.z) * b.extents.z;
    };
    const auto& items = s.list.items();
    float deepestReceiver = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!s.visible[i] || !item.receiveShadows || item.material->isTransparent()) continue;
        const Bounds& b = item.worldBounds;
        deepestReceiver = std::max(deepestReceiver, Vector3::Dot(b.center, f) + depthExtent(f, b));
    }
    s.casters.clear();
    const float minSize = RenderSettings::minShadowCasterSize;
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.castShadows || item.material->isTransparent()) continue;
        const Bounds& b = item.worldBounds;
        if (2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}) < minSize) continue;
        const float top = Vector3::Dot(b.center, f) - depthExtent(f, b);
        if (top > deepestReceiver) continue;
        if (SweptOutside(s.planes, b, f * (deepestReceiver - top))) continue;
        const float bx = Vector3::Dot(b.center, r), by = Vector3::Dot(b.center, u);
        if (std::fabs(bx - cx) > radius + depthExtent(r, b) ||
            std::fabs(by - cy) > radius + depthExtent(u, b))
            continue;
        nearD = std::min(nearD, top);
        s.casters.push_back(i);
    }
    if (s.casters.empty()) return;  // no shadow map: receivers read as unshadowed
    nearD -= 0.5f;
    // Plain casters, then skinned, each grouped by the mesh they draw, so the pass switches
    // program once and binds each vertex array once. Depth only: the order changes no pixel.
    s.seenMeshes.clear();
    s.keys.resize(items.size());
    for (uint32_t i : s.casters) {
        const DrawItem& item = items[i];
        const bool skinned = item.bonePalette && item.boneCount > 0;
        const Mesh* mesh = item.shadowMesh ? item.shadowMesh : item.mesh;
        s.keys[i] = {skinned ? 1u : 0u, 0u, FirstSeen(s.seenMeshes, mesh)};
    }
    std::stable_sort(s.casters.begin(), s.casters.end(), [&s](uint32_t a, uint32_t b) {
        const State::Key &ka = s.keys[a], &kb = s.keys[b];
        return ka.program != kb.program ? ka.program < kb.program : ka.mesh < kb.mesh;
    });

    Matrix4x4 view;  // rows r, u, -f: GL view space looking down -z along the light
    for (int c = 0; c < 3; ++c) {
        view(0, c) = r[c];
        view(1, c) = u[c];
        view(2, c) = -f[c];
    }
    Matrix4x4 projection;
    projection(0, 0) = 1.0f / radius;
    projection(0, 3) = -cx / radius;
    projection(1, 1) = 1.0f / radius;
    projection(1, 3) = -cy / radius;
    projection(2, 2) = -2.0f / (farD - nearD);
    projection(2, 3) = -(farD + nearD) / (farD - nearD);
    const Matrix4x4 lightViewProjection = projection * view;
    Matrix4x4 bias;  // clip space -1..1 → texture space 0..1
    for (int i = 0; i < 3; ++i) {
        bias(i, i) = 0.5f;
        bias(i, 3) = 0.5f;
    }
    s.shadowMatrix = bias * lightViewProjection;

    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);

    const Matrix4x4 cameraViewProjection = s.viewProjection;
    s.viewProjection = lightViewProjection;
    ResetDrawCache();
    const Shader& caster = Shader::ShadowCaster();
    JoinRuns(s.casters, true);
    for (DrawItem& item : s.joined) {
        if (item.shadowMesh) item.mesh = item.shadowMesh;
        if (Draw(item, caster, CullMode::Off)) ++s.stats.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    s.viewProjection = cameraViewProjection;
    ResetDrawCache();
    s.shadowsOn = true;
}

void DrawSky(const Material& sky) {
    State& s = S();
    const Shader* shader = Shader::Find(sky.shaderName());
    if (!shader || shader != &Shader::Skybox()) shader = &Shader::Skybox();
    const Shader::Locations* l = nullptr;
    ShaderProgram* program = shader->Use(false, &l);
    if (!program) return;
    ++s.stats.programBinds;
    if (s.emptyVao == 0 || s.vaoGeneration != GlContextGeneration()) {
        glGenVertexArrays(1, &s.emptyVao);
        s.vaoGeneration = GlContextGeneration();
    }
    glBindVertexArray(s.emptyVao);
    s.program = program;
    s.shader = nullptr;
    s.locations = nullptr;
    s.mesh = nullptr;
    SetPassUniforms(*shader, *l);
    SetMaterialUniforms(*shader, *l, sky);
    s.material = &sky;
    s.materialVersion = sky.version();
    SetCull(CullMode::Off);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::CountDraw(1);
    glDepthMask(GL_TRUE);
    ++s.stats.drawCalls;
}

void DrawOutline(const DrawItem& item) {
    if (HasOutline(item) && Draw(item, Shader::Outline(), CullMode::Front)) ++S().stats.drawCalls;
}

void DrawSurface(const DrawItem& item, bool withOutline) {
    State& s = S();
    const Shader& shader = ShaderOf(*item.material);
    if (Draw(item, shader, shader.cull())) ++s.stats.drawCalls;
    if (withOutline) DrawOutline(item);
}

void SetBlend(const DrawItem& item) {
    const Shader& shader = ShaderOf(*item.material);
    if (shader.blendsByAdditive() && item.material->GetFloat("_Additive") > 0.5f) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Alpha has its own factors so that the target accumulates coverage: 0.5 over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Collect(Camera& camera, const Plane planes[6]) {
    State& s = S();
    s.list.Clear();
    s.visible.clear();
    auto& all = Renderer::All();
    bool dead = false;
    const Vector3 position = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* renderer = all[i].Get();
        if (!renderer) {
            dead = true;
            continue;
        }
        if (!renderer->isActiveAndEnabled()) continue;
        const int layer = renderer->gameObject().layer();
        if (!camera.SeesLayer(layer)) continue;
        const size_t first = s.list.items().size();
        try {
            renderer->CollectDraws(s.list, camera);
        } catch (const std::exception& e) {
            Log::Error(kTag, renderer->typeName() + " on '" + renderer->name() +
                                 "' failed to collect its draws: " + e.what());
            s.list.items().resize(first);
            continue;
        }
        bool anyVisible = false;
        for (size_t k = first; k < s.list.items().size(); ++k) {
            DrawItem& item = s.list.items()[k];
            if (!item.mesh || !item.material) {
                item.material = nullptr;
                s.visible.push_back(0);
                continue;
            }
            item.layer = layer;
            item.outline = item.outline || renderer->outline;
            if (item.worldBounds.extents == Vector3::zero() &&
                item.worldBounds.center == Vector3::zero()) {
                item.worldBounds = item.mesh->bounds().Transformed(item.localToWorld);
            }
            item.sortDepth = Vector3::Dot(item.worldBounds.center - position, forward);
            // An object scaled down to nothing (a shot's ball or strand once it has shrunk
            // away) covers no pixel; drawing it, and its outline, would only cost draws.
            const bool inView = !Collapsed(item.worldBounds) && !Outside(planes, item.worldBounds);
            s.visible.push_back(inView ? 1 : 0);
            if (!inView) ++s.stats.culled;
            anyVisible = anyVisible || inView;
        }
        if (anyVisible) renderer->SetVisible(true);
    }
    if (dead) {
        all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Renderer>& r) { return !r; }),
                  all.end());
    }
    // Draws with nothing to draw leave the list, so the passes need no checks.
    size_t w = 0;
    for (size_t k = 0; k < s.list.items().size(); ++k) {
        if (!s.list.items()[k].material) continue;
        s.list.items()[w] = s.list.items()[k];
        s.visible[w] = s.visible[k];
        ++w;
    }
    s.list.items().resize(w);
    s.visible.resize(w);
}

void RenderOne(Camera& camera, int width, int height) {
    State& s = S();
    // The target and the viewport in it.
    int targetWidth = width, targetHeight = height;
    RenderTexture* target = camera.targetTexture.get();
    if (target) {
        targetWidth = target->width();
        targetHeight = target->height();
    }
    const ViewportRect& rect = camera.rect;
    const int x0 = static_cast<int>(std::lround(std::clamp(rect.x, 0.0f, 1.0f) * targetWidth));
    const int y0 = static_cast<int>(std::lround(std::clamp(rect.y, 0.0f, 1.0f) * targetHeight));
    const int x1 =
        static_cast<int>(std::lround(std::clamp(rect.x + rect.width, 0.0f, 1.0f) * targetWidth));
    const int y1 =
        static_cast<int>(std::lround(std::clamp(rect.y + rect.height, 0.0f, 1.0f) * targetHeight));
    if (x1 <= x0 || y1 <= y0) return;
    const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);

    s.viewProjection = camera.ProjectionForAspect(aspect) * camera.worldToCameraMatrix();
    s.cameraPosition = camera.transform().position();
    FrustumPlanes(s.viewProjection, s.planes);
    Collect(camera, s.planes);
    s.joinMeshesUsed = 0;

    const Light* light = Light::main();
    s.shadowsOn = false;
    if (light) {
        s.lightDirection = light->transform().forward().normalized();
        s.lightColor = light->color * light->intensity;
        s.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    } else {
        s.lightColor = Color::black();
    }

    glFrontFace(GL_CW);  // the engine's front faces wind clockwise (see Mesh.h)
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ResetDrawCache();
    if (light && light->castsShadows() && !s.list.items().empty())
        ShadowPass(camera, aspect, *light);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (target) {
        if (!target->Bind()) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    const Color& bg = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (s.shadowsOn) {
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
        RenderStats::CountTextureBind();
    }

    s.opaque.clear();
    s.transparent.clear();
    const auto& items = s.list.items();
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (!s.visible[i]) continue;
        (items[i].material->isTransparent() ? s.transparent : s.opaque).push_back(i);
    }
    // Opaque draws by queue, then program, material and mesh, so that consecutive draws share
    // their binds, then nearest first.
    s.keys.resize(items.size());
    s.seenPrograms.clear();
    s.seenMaterials.clear();
    s.seenMeshes.clear();
    for (uint32_t i : s.opaque) {
        const DrawItem& item = items[i];
        const Shader* shader = &ShaderOf(*item.material);
        const bool skinned = item.bonePalette && item.boneCount > 0;
        // A shader's two programs: the address of a byte inside it stands for the skinned one.
        const void* program = reinterpret_cast<const char*>(shader) + (skinned ? 1 : 0);
        s.keys[i] = {FirstSeen(s.seenPrograms, program), FirstSeen(s.seenMaterials, item.material),
                     FirstSeen(s.seenMeshes, item.mesh)};
    }
    std::sort(s.opaque.begin(), s.opaque.end(), [&items, &s](uint32_t a, uint32_t b) {
        const int qa = items[a].material->renderQueue(), qb = items[b].material->renderQueue();
        if (qa != qb) return qa < qb;
        const State::Key &ka = s.keys[a], &kb = s.keys[b];
        if (ka.program != kb.program) return ka.program < kb.program;
        if (ka.material != kb.material) return ka.material < kb.material;
        if (ka.mesh != kb.mesh) return ka.mesh < kb.mesh;
        return items[a].sortDepth < items[b].sortDepth;
    });
    std::sort(s.transparent.begin(), s.transparent.end(), [&items](uint32_t a, uint32_t b) {
        const int qa = items[a].material->renderQueue(), qb = items[b].material->renderQueue();
        if (qa != qb) return qa < qb;
        if (items[a].sortingOrder != items[b].sortingOrder) {
            return items[a].sortingOrder < items[b].sortingOrder;
        }
        return items[a].sortDepth > items[b].sortDepth;
    });

    glDepthMask(GL_TRUE);
    JoinRuns(s.opaque, false);
    for (const DrawItem& item : s.joined) DrawSurface(item, false);
    // Outlines after every surface: one program for all of them, and the same picture, since
    // the hull only shows where no surface covers it.
    for (uint32_t i : s.opaque) DrawOutline(items[i]);

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(RenderSettings::skybox ? *RenderSettings::skybox : DefaultSky());
    }

    if (!s.transparent.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        JoinRuns(s.transparent, false);
        for (const DrawItem& item : s.joined) {
            SetBlend(item);
            DrawSurface(item, true);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Makes the two samplers once per GL context. Neither filter uses mipmaps, so a texture without
// them can still be sampled.
void EnsureSamplers() {
    State& s = S();
    if (s.samplers[0] != 0 && s.samplerGeneration == GlContextGeneration()) return;
    glGenSamplers(2, s.samplers);
    s.samplerGeneration = GlContextGeneration();
    for (int i = 0; i < 2; ++i) {
        const GLint filter = i == 0 ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(s.samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(s.samplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(s.samplers[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(s.samplers[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
}

void RestoreState(int width, int height) {
    // A bound sampler object overrides the texture's own filter and wrap settings, so one left
    // behind would change how later code samples its textures.
    for (int unit = 0; unit < S().boundSamplerUnits; ++unit)
        glBindSampler(static_cast<GLuint>(unit), 0);
    S().boundSamplerUnits = 0;
    glBindVertexArray(0);
    glUseProgram(0);
    RenderTexture::BindActive();
    const std::shared_ptr<RenderTexture>& active = RenderTexture::active();
    glViewport(0, 0, active ? active->width() : width, active ? active->height() : height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
    // Besides matching the state just changed, this drops the material pointer, so a later
    // material at the same address is not mistaken for one already uploaded.
    ResetDrawCache();
}

}  // namespace

// The reference is to live counters: they restart at each RenderFrame or RenderCamera call, so
// copy them to keep a frame's values.
const RenderPipeline::Stats& RenderPipeline::lastFrameStats() {
    return S().stats;
}

void RenderPipeline::RenderCamera(Camera& camera, int width, int height) {
    if (!HasCurrentGlContext()) return;
    CheckGlContext();
    EnsureSamplers();
    Shader::WarmUp();
    S().stats = Stats();
    RenderOne(camera, width, height);
    RestoreState(width, height);
}

void RenderPipeline::RenderFrame(int width, int height) {
    if (!HasCurrentGlContext()) return;
    CheckGlContext();
    EnsureSamplers();
    Shader::WarmUp();
    State& s = S();
    s.stats = Stats();
    for (const Ref<Renderer>& r : Renderer::All()) {
        if (Renderer* renderer = r.Get()) renderer->SetVisible(false);
    }
    Camera::GetAllCameras(s.cameras);
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // With no camera nothing is drawn: the frame keeps the app's clear colour.
    for (size_t i = 0; i < s.cameras.size(); ++i) RenderOne(*s.cameras[i], width, height);
    RestoreState(width, height);
}

}  // namespace engine
