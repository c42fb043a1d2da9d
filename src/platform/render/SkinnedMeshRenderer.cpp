// SkinnedMeshRenderer: bone palettes for the GPU, and CPU skinning for BakeMesh.
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Shader.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Turns bone transforms into skinning matrices, hands them to the draw list, and applies the same
// matrices on the CPU to bake a pose. UpdatePalette() refills the shared buffer palette_ from the
// bones' current transforms; CollectDraws() points its draw items at that buffer and BakeMesh()
// blends vertices with it. BakeMesh() uses the renderer's own transform when there is nothing to
// skin with. Since the buffer is shared, a call to one of the three can change matrices an earlier
// call handed out.
SILK_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    t.Field("coarseMesh", &SkinnedMeshRenderer::coarseMesh);
    t.Field("bones", &SkinnedMeshRenderer::bones);
    t.Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

const std::vector<Matrix4x4>& SkinnedMeshRenderer::UpdatePalette() const {
    palette_.clear();
    if (!sharedMesh) return palette_;
    // A bone without a bind pose, or the reverse, is dropped: 20 bones and 18 bind poses give 18
    // matrices.
    size_t count = std::min(bones.size(), sharedMesh->bindposes.size());
    if (count > static_cast<size_t>(kMaxBones)) {
        if (!warnedBoneCount_) {
            Log::Warning("Render", name() + ": " + std::to_string(count) +
                                       " bones; only the first " + std::to_string(kMaxBones) +
                                       " are used");
            warnedBoneCount_ = true;
        }
        count = kMaxBones;
    }
    const Matrix4x4& self = transform().localToWorldMatrix();
    for (size_t i = 0; i < count; ++i) {
        const Transform* bone = bones[i].Get();
        // A missing bone still gets an entry, as skipping it would shift the later matrices away
        // from the boneIndex values that refer to them.
        palette_.push_back(bone ? bone->localToWorldMatrix() * sharedMesh->bindposes[i] : self);
    }
    return palette_;
}

namespace {
// Below this share of the screen's height the coarse mesh draws the character (a fifth of a
// 960-pixel screen: at that size its 8-sided limbs are within half a pixel of round).
constexpr float kCoarseBelow = 0.2f;
}  // namespace

void SkinnedMeshRenderer::CollectDraws(DrawList& out, const Camera& camera) {
    if (!sharedMesh) return;
    DrawItem item;
    item.mesh = sharedMesh.get();
    // Without bone weights the && stops before UpdatePalette(), so palette_ may be stale here and
    // is read below only when skinned is true.
    const bool skinned = !sharedMesh->boneWeights.empty() && !UpdatePalette().empty();
    item.localToWorld = transform().localToWorldMatrix();
    if (skinned) {
        item.bonePalette = palette_.data();
        item.boneCount = static_cast<int>(palette_.size());
    }
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.outline = skinned && outlinesCharacter;
    item.sortingOrder = sortingOrder;
    item.worldBounds = bounds();
    // The coarse mesh is drawn with this same palette, so it needs a bind pose for each matrix in
    // it.
    const bool coarse = coarseMesh && skinned && coarseMesh->bindposes.size() >= palette_.size();
    if (coarse) {
        item.shadowMesh = coarseMesh.get();
        if (camera.ScreenHeightShare(item.worldBounds) < kCoarseBelow) item.mesh = coarseMesh.get();
    }
    // With no materials one pass is still tried, and DrawMaterial(0) decides whether anything is
    // drawn.
    const size_t passes = materialCount() == 0 ? 1 : materialCount();
    for (size_t i = 0; i < passes; ++i) {
        item.material = DrawMaterial(i);
        if (item.material) out.Add(item);
    }
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform& centre = rootBone ? *rootBone.Get() : transform();
    Bounds b(centre.position(), Vector3::zero());
    for (const Ref<Transform>& bone : bones) {
        if (const Transform* t = bone.Get()) b.Encapsulate(t->position());
    }
    // Skin reaches past the joints: grow by a share of the mesh's own size.
    if (sharedMesh) {
        const Vector3 size = Vector3::Scale(sharedMesh->bounds().size(), transform().lossyScale());
        // A mesh measuring 1 x 2 x 0.5 gives 0.5, added to all three half-extents, so the box gets
        // 1 longer on each axis.
        const float grow = std::max({size.x, size.y, size.z}) * 0.25f;
        b.extents += Vector3(grow, grow, grow);
    }
    return b;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!sharedMesh) {
        out.Clear();
        return;
    }
    const Mesh& src = *sharedMesh;
    const std::vector<Matrix4x4>& palette = UpdatePalette();
    const Matrix4x4 toLocal = transform().localToWorldMatrix().inverse();
    // Stricter than in CollectDraws(): the loop indexes weights by vertex, so the counts must
    // match or the mesh is treated as unskinned.
    const bool skinned = src.boneWeights.size() == src.vertices.size() && !palette.empty();
    std::vector<Vector3> vertices(src.vertices.size());
    std::vector<Vector3> normals(src.normals.size() == src.vertices.size() ? src.vertices.size()
                                                                           : 0);
    const Matrix4x4& self = transform().localToWorldMatrix();
    for (size_t v = 0; v < src.vertices.size(); ++v) {
        Vector3 p, n;
        if (skinned) {
            const BoneWeight& w = src.boneWeights[v];
            for (int k = 0; k < 4; ++k) {
                if (w.weight[k] == 0.0f) continue;
                const int bone = w.boneIndex[k];
                const Matrix4x4& m =
                    bone >= 0 && static_cast<size_t>(bone) < palette.size() ? palette[bone] : self;
                // Weights are used as they are, not rescaled, so they should sum to 1, such as
                // 0.75 and 0.25.
                p += m.MultiplyPoint3x4(src.vertices[v]) * w.weight[k];
                if (!normals.empty()) n += m.MultiplyVector(src.normals[v]) * w.weight[k];
            }
        } else {
            p = self.MultiplyPoint3x4(src.vertices[v]);
            if (!normals.empty()) n = self.MultiplyVector(src.normals[v]);
        }
        // Unskinned vertices went out through self and come back here to where they were, up to
        // rounding.
        vertices[v] = toLocal.MultiplyPoint3x4(p);
        if (!normals.empty()) normals[v] = toLocal.MultiplyVector(n).normalized();
    }
    out.name = src.name + " (Baked)";
    out.vertices = std::move(vertices);
    out.normals = std::move(normals);
    out.uv = src.uv;
    out.colors = src.colors;
    out.triangles = src.triangles;
    // The pose is already in the vertices; leftover bone data in out would let it be applied
    // twice.
    out.boneWeights.clear();
    out.bindposes.clear();
    out.RecalculateBounds();
    out.MarkChanged();
}

}  // namespace engine
