// CreatMesh: builds the strand box from the two world ends each frame; see CreatMesh.h.
//
// Depends on: Mesh, MeshFilter, Transform.
#include "player/CreatMesh.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(CreatMesh);

namespace {

// A strand shrunk to nothing has no local space to speak of: the ends cannot be brought into
// it, and there is nothing to see anyway.
bool HasVolume(const engine::Transform& t) {
    const engine::Vector3 s = t.lossyScale();
    constexpr float kTiny = 1e-6f;
    return std::fabs(s.x) > kTiny && std::fabs(s.y) > kTiny && std::fabs(s.z) > kTiny;
}

}  // namespace

void CreatMesh::Describe(engine::TypeBuilder<CreatMesh>& t) {
    t.Field("lengh", &CreatMesh::lengh)
        .Field("tall", &CreatMesh::tall)
        .Field("upda", &CreatMesh::upda);
}

std::array<engine::Vector3, 8> CreatMesh::Vertices(engine::Vector3 start, engine::Vector3 end,
                                                   float lengh, float tall) {
    const float l = lengh, t = tall;
    return {start + engine::Vector3{-l / 2, -t / 2, 0},
            start + engine::Vector3{l / 2, -t / 2, 0},
            start + engine::Vector3{l / 2, t / 2, 0},
            start + engine::Vector3{-l / 2, t / 2, 0},
            end + engine::Vector3{-l, t, 0},
            end + engine::Vector3{l, t, 0},
            end + engine::Vector3{l, -t, 0},
            end + engine::Vector3{-l, -t, 0}};
}

void CreatMesh::CreateCobweb() {
    if (!HasVolume(transform())) return;
    const engine::Vector3 start = transform().InverseTransformPoint(startPos);
    const engine::Vector3 end = transform().InverseTransformPoint(endPos);
    const std::array<engine::Vector3, 8> corners = Vertices(start, end, lengh, tall);

    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Silking";
        // Rewritten every frame while the web flies: keep the GL buffers and refill them.
        mesh->MarkDynamic();
    }
    mesh->vertices.assign(corners.begin(), corners.end());
    mesh->triangles.assign(kIndices.begin(), kIndices.end());
    mesh->RecalculateNormals();
    mesh->MarkChanged();

    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<engine::MeshFilter>();
    if (filter->mesh != mesh) filter->mesh = mesh;
}

void CreatMesh::LateUpdate() {
    if (upda) CreateCobweb();
}
