// DynamicBatch: pieces merged into one world-space mesh a frame; see DynamicBatch.h.
#include "platform/render/DynamicBatch.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Takes over child mesh renderers that share one opaque material and draws them as a single item.
// TakeOver disables those renderers and remembers their filters, CollectDraws merges the filters'
// meshes at their current poses on each call, and GiveBack enables the renderers again. Moving or
// deactivating a piece is therefore picked up by the next merge, while added children or changed
// materials need Rebuild.
SILK_COMPONENT(DynamicBatch);

namespace {

// As MeshRenderer: a round built-in shape under this share of the screen's height is drawn
// from its coarse twin.
constexpr float kCoarseBelow = 0.05f;
// Opaque queues end here; see-through pieces need their own sorted draws.
constexpr int kTransparentQueue = 2500;

bool Mergeable(const MeshRenderer& r, const MeshFilter* filter) {
    if (!filter || !filter->mesh || !r.enabled() || r.outline) return false;
    if (r.materialCount() != 1 || !r.sharedMaterial()) return false;
    return r.sharedMaterial()->renderQueue() < kTransparentQueue;
}

}  // namespace

void DynamicBatch::Describe(TypeBuilder<DynamicBatch>& t) {
    t.Base<Renderer>();
}

void DynamicBatch::Start() {
    started_ = true;
    TakeOver();
}

void DynamicBatch::Rebuild() {
    // GiveBack must come first: Mergeable refuses disabled renderers, so TakeOver would otherwise
    // skip the pieces already held.
    GiveBack();
    TakeOver();
}

void DynamicBatch::TakeOver() {
    std::shared_ptr<const Material> material;
    // Inactive children are included too; CollectDraws leaves them out until they become active.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        if (&r->gameObject() == &gameObject()) continue;
        MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!Mergeable(*r, filter)) continue;
        // The first mergeable child found sets the material. The comparison is by pointer, so a
        // separate material with equal settings stays with its own renderer.
        if (!material) material = r->sharedMaterial();
        if (r->sharedMaterial() != material) continue;
        pieces_.emplace_back(filter);
        r->SetEnabled(false);
    }
    if (material) {
        sharedMaterials = {material};
    } else {
        sharedMaterials.clear();
    }
}

void DynamicBatch::GiveBack() {
    for (const Ref<MeshFilter>& piece : pieces_) {
        if (MeshFilter* filter = piece.Get()) {
            if (auto* r = filter->GetComponent<MeshRenderer>()) r->SetEnabled(true);
        }
    }
    pieces_.clear();
}

void DynamicBatch::CollectDraws(DrawList& out, const Camera& camera) {
    if (!started_ || pieces_.empty()) return;
    const Material* material = DrawMaterial(0);
    if (!material) return;
    if (!mesh_) {
        mesh_ = std::make_unique<Mesh>();
        mesh_->name = gameObject().name() + " (batched)";
        mesh_->MarkDynamic();
    }
    Mesh& mesh = *mesh_;
    mesh.Clear();
    for (const Ref<MeshFilter>& piece : pieces_) {
        const MeshFilter* filter = piece.Get();
        if (!filter || !filter->mesh || !filter->gameObject().activeInHierarchy()) continue;
        const Matrix4x4 toWorld = filter->transform().localToWorldMatrix();
        const Mesh* source = filter->mesh.get();
        if (const Mesh* coarse = Mesh::CoarseTwin(source)) {
            // Size is judged in world space so the piece's scale counts. In a 60-degree
            // perspective view, a radius of 0.5 falls below the 0.05 limit beyond about 17.3
            // units.
            if (camera.ScreenHeightShare(source->bounds().Transformed(toWorld)) < kCoarseBelow) {
                source = coarse;
            }
        }
        mesh.AppendTransformed(*source, toWorld);
    }
    if (mesh.triangles.empty()) return;
    mesh.RecalculateBounds();
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    // The merged vertices are already in world space, so the mesh's bounds need no transform.
    item.worldBounds = mesh.bounds();
    out.Add(item);
}

Bounds DynamicBatch::bounds() const {
    // Before the first merge, or when the last one found no geometry, there is no merged box to
    // report.
    if (!mesh_ || mesh_->vertices.empty()) return Renderer::bounds();
    return mesh_->bounds();
}

}  // namespace engine
