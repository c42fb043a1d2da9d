// Re-centring a mesh on its bounds; see ResetModelPivot.h.
#include "devtools/ResetModelPivot.h"

#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(ResetModelPivot);

void ResetModelPivot::Describe(engine::TypeBuilder<ResetModelPivot>& t) {
    t.Field("Model", &ResetModelPivot::Model)
        .Field("m_resetBtn", &ResetModelPivot::m_resetBtn)
        .Operation("_ResetModelPivot", &ResetModelPivot::_ResetModelPivot);
}

void ResetModelPivot::MyResetModelPivot() {
    engine::SceneObject* model = Model.Get();
    engine::MeshFilter* filter = model ? model->GetComponent<engine::MeshFilter>() : nullptr;
    if (!filter || !filter->mesh) {
        engine::Log::Warning("ResetModelPivot", "the model needs a mesh filter with a mesh");
        return;
    }
    engine::Mesh& mesh = *filter->mesh;
    // The collider's mesh gives the centre when there is one (it is what the model was measured
    // by); otherwise the drawn mesh does.
    engine::MeshCollider* collider = model->GetComponent<engine::MeshCollider>();
    engine::Mesh* measured =
        collider && collider->sharedMesh ? collider->sharedMesh.get() : filter->mesh.get();
    measured->RecalculateBounds();
    const engine::Vector3 centre = measured->bounds().center;
    for (engine::Vector3& v : mesh.vertices) v = v - centre;
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    if (collider) {
        // A new collider, built from the moved mesh, in place of the old one.
        const bool convex = collider->convex;
        engine::Scene::Destroy(collider);
        auto* fresh = model->AddComponent<engine::MeshCollider>();
        fresh->SetConvex(convex);
        fresh->SetSharedMesh(filter->mesh);
    }
}
