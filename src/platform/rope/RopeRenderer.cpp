// Tube building for ropes; see RopeRenderer.h.
#include "platform/rope/RopeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/rope/Rope.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(RopeRenderer);

// Only the authored settings are listed. mesh_ and builtinMaterial_ are working state that each
// instance makes for itself.
void RopeRenderer::Describe(TypeBuilder<RopeRenderer>& t) {
    t.Base<Renderer>();
    t.Field("radius", &RopeRenderer::radius);
    t.Field("sides", &RopeRenderer::sides);
    t.Field("color", &RopeRenderer::color);
}

RopeRenderer::RopeRenderer() : mesh_(std::make_unique<Mesh>()) {
    mesh_->name = "Rope";
    mesh_->MarkDynamic();
}

// Defined here, where Mesh is a complete type: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
RopeRenderer::~RopeRenderer() = default;

Bounds RopeRenderer::bounds() const {
    Bounds b = mesh_->bounds();
    // Zero extents mean no tube has been built yet, so the base class bounds stand in until
    // BuildMesh has run.
    return b.extents == Vector3::zero() ? Renderer::bounds() : b;
}

bool RopeRenderer::BuildMesh() {
    const Rope* rope = GetComponent<Rope>();
    if (!rope || rope->particles().size() < 2) return false;
    const std::vector<Vector3>& points = rope->particles();
    const size_t n = points.size();
    const size_t k = static_cast<size_t>(std::clamp(sides, 3, 16));
    Mesh& mesh = *mesh_;
    // One ring of k vertices per particle, with ring i starting at index i * k. Ten particles with
    // 6 sides give 60 vertices and 9 * 6 * 6 = 324 indices.
    mesh.vertices.resize(n * k);
    mesh.normals.resize(n * k);
    mesh.uv.resize(n * k);
    mesh.colors.clear();

    // A frame carried along the strand (each ring turned by the bend since the previous one),
    // so the tube does not twist where the rope swings.
    Vector3 tangent = (points[1] - points[0]).normalized();
    if (tangent.sqrMagnitude() == 0) tangent = Vector3::up();
    // The cross product needs an axis that is not nearly parallel to the tangent, so a strand
    // starting close to vertical uses right instead of up.
    Vector3 normal =
        Vector3::Cross(tangent, std::fabs(tangent.y) < 0.9f ? Vector3::up() : Vector3::right())
            .normalized();
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        // Inner rings take their direction from both neighbours. The clamped indices make the
        // first and last ring use their single segment.
        Vector3 next = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
        // When the neighbouring points coincide there is no direction, and the ring keeps the
        // frame of the one before it.
        if (next.sqrMagnitude() > 0) {
            normal = Quaternion::FromToRotation(tangent, next) * normal;
            tangent = next;
            // Removes the rounding error that would otherwise build up from ring to ring and tilt
            // the normal off the cross-section.
            normal = Vector3::ProjectOnPlane(normal, tangent).normalized();
        }
        const Vector3 binormal = Vector3::Cross(tangent, normal);
        if (i > 0) along += Vector3::Distance(points[i - 1], points[i]);
        for (size_t s = 0; s < k; ++s) {
            float angle = 2.0f * Mathf::PI * float(s) / float(k);
            Vector3 out = normal * std::cos(angle) + binormal * std::sin(angle);
            mesh.vertices[i * k + s] = points[i] + out * radius;
            mesh.normals[i * k + s] = out;
            mesh.uv[i * k + s] = {float(s) / float(k), along};
        }
    }

    // Two triangles per quad between neighbouring rings, wound so that the front faces out.
    const Vector3 a = mesh.vertices[0], b = mesh.vertices[k], c = mesh.vertices[k + 1];
    // Tests one sample triangle against its outward normal and applies the answer to the whole
    // tube, since each quad is indexed the same way.
    const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), mesh.normals[0]) < 0;
    mesh.triangles.resize((n - 1) * k * 6);
    uint32_t* t = mesh.triangles.data();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t s = 0; s < k; ++s) {
            const auto v00 = static_cast<uint32_t>(i * k + s);
            // The modulo closes the ring: with k = 6, side 5 joins back to vertex 0.
            const auto v01 = static_cast<uint32_t>(i * k + (s + 1) % k);
            const auto v10 = static_cast<uint32_t>((i + 1) * k + s);
            const auto v11 = static_cast<uint32_t>((i + 1) * k + (s + 1) % k);
            if (!flip) {
                t[0] = v00, t[1] = v10, t[2] = v11, t[3] = v00, t[4] = v11, t[5] = v01;
            } else {
                t[0] = v00, t[1] = v11, t[2] = v10, t[3] = v00, t[4] = v01, t[5] = v11;
            }
            t += 6;
        }
    }
    mesh.MarkChanged();
    return true;
}

void RopeRenderer::CollectDraws(DrawList& out, const Camera& /*camera*/) {
    if (!BuildMesh()) return;
    const Material* material = materialCount() > 0 ? DrawMaterial(0) : nullptr;
    if (!material) {
        if (!builtinMaterial_) {
            builtinMaterial_ = std::make_shared<Material>("Standard");
            builtinMaterial_->name = "Rope";
        }
        // Set on each draw, so a changed color shows without making a new material.
        builtinMaterial_->SetColor(color);
        material = builtinMaterial_.get();
    }
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    // The vertices are already in world space, so the mesh bounds serve directly. They are read
    // after BuildMesh so that they match this draw's shape.
    item.worldBounds = mesh_->bounds();
    out.Add(item);
}

}  // namespace engine
