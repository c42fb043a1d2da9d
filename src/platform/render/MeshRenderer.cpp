// MeshRenderer: one draw per material of the filter's mesh.
#include "platform/render/MeshRenderer.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Looks up the MeshFilter beside it on each call instead of keeping the mesh, so a swapped mesh
// shows at the next collection. CollectDraws and bounds() both carry the mesh's box to world space
// with the current transform.
SILK_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
}

void MeshRenderer::CollectDraws(DrawList& out, const Camera&) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    DrawItem item;
    item.mesh = filter->mesh.get();
    item.localToWorld = transform().localToWorldMatrix();
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    item.worldBounds = filter->mesh->bounds().Transformed(item.localToWorld);
    // With no materials the loop still runs once, leaving DrawMaterial(0) to supply one; a slot
    // that yields null is skipped while the others still draw.
    const size_t passes = materialCount() == 0 ? 1 : materialCount();
    for (size_t i = 0; i < passes; ++i) {
        item.material = DrawMaterial(i);
        if (item.material) out.Add(item);
    }
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return Renderer::bounds();
    return filter->mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
