// MeshRenderer: one draw per material of the filter's mesh.
#include "platform/render/MeshRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Looks up the MeshFilter beside it on each call instead of keeping the mesh, so a swapped mesh
// shows at the next collection. CollectDraws and bounds() both carry the mesh's box to world space
// with the current transform.
SILK_COMPONENT(MeshRenderer);

namespace {

// A round built-in shape drawn smaller than this share of the screen's height takes its coarse
// twin: at 5 % (48 pixels on a 960-pixel screen) a 12-sided outline is within a pixel of round.
constexpr float kCoarseBelow = 0.05f;

}  // namespace

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
}

void MeshRenderer::CollectDraws(DrawList& out, const Camera& camera) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    DrawItem item;
    item.mesh = filter->mesh.get();
    item.localToWorld = transform().localToWorldMatrix();
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    item.worldBounds = filter->mesh->bounds().Transformed(item.localToWorld);
    // A shadow is a few texels of a blurred map: the lighter shape makes the same one.
    item.shadowMesh = filter->shadowMesh ? filter->shadowMesh.get() : Mesh::CoarseTwin(item.mesh);
    if (const Mesh* coarse = Mesh::CoarseTwin(item.mesh)) {
        if (camera.ScreenHeightShare(item.worldBounds) < kCoarseBelow) item.mesh = coarse;
    }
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
