// Re-centring a mesh on its bounds; see ResetModelPivot.h.
#include "tools/ResetModelPivot.h"

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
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
    mesh.RecalculateBounds();
    const engine::Vector3 centre = mesh.bounds().center;
    for (engine::Vector3& v : mesh.vertices) v = v - centre;
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}
