// Mesh: vertex and triangle data kept on the CPU, uploaded to GL lazily at the first draw.
//
// Game code edits the public arrays, then calls MarkChanged(): the next draw re-uploads, and
// the bounds are recomputed at their next use (unless set with SetBounds). A mesh marked dynamic
// keeps its buffers and refills them in place (glBufferSubData while the sizes fit), so a mesh
// rebuilt every frame (the web strand, particles, trails) costs one copy per frame, not a new
// allocation. Loading or building a mesh needs no GL context; GL objects are made at the first
// Draw.
//
// Conventions: model space is y-up, +z forward (left-handed); front faces wind clockwise seen
// from outside, as in the rest of the world (the pipeline sets glFrontFace accordingly); uv
// (0, 0) is the bottom-left of a texture.
//
// Depends on: math, Bounds, GL ES 3 (in the .cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"

namespace engine {

/// Up to four bones per vertex; weights should add up to 1.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {1, 0, 0, 0};
};

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Full: smooth up close. Coarse: the round shapes with 12 segments and half the rings, for
/// shapes drawn a few dozen pixels across (the others are the same at both details).
enum class MeshDetail { Full, Coarse };

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    /// Copies the CPU data only (the copy makes its own GL buffers); bounds come along.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vector3> vertices;        ///< Model space.
    std::vector<Vector3> normals;         ///< Empty or one per vertex.
    std::vector<Vector2> uv;              ///< Empty or one per vertex; (0, 0) bottom-left.
    std::vector<Color> colors;            ///< Empty (white) or one per vertex.
    std::vector<uint32_t> triangles;      ///< Three indices per triangle.
    std::vector<BoneWeight> boneWeights;  ///< Skinned meshes only: one per vertex.
    std::vector<Matrix4x4> bindposes;     ///< Skinned meshes only: one per bone (world→bone
                                          ///< at bind time, relative to the mesh's space).

    /// Hint: rebuilt often. Buffers are refilled in place rather than recreated.
    void MarkDynamic();
    bool isDynamic() const { return dynamic_; }
    /// The CPU arrays changed: re-upload before the next draw; bounds follow at next use.
    void MarkChanged() { changed_ = boundsDirty_ = true; }
    /// Empties every array (keeps the GL buffers for reuse) and marks the mesh changed.
    void Clear();
    /// Smooth per-vertex normals from the triangles (each face weighted by its angle at the
    /// vertex); vertices shared by faces get the average, split vertices (a cube's corners)
    /// keep their own face's normal.
    void RecalculateNormals();
    /// Bounds of the vertices now (zero box when empty).
    void RecalculateBounds();
    /// Model-space bounds; recomputed first when the mesh was marked changed.
    const Bounds& bounds() const;
    /// Fixes the bounds (until the next MarkChanged or RecalculateBounds).
    void SetBounds(const Bounds& b) {
        bounds_ = b;
        boundsDirty_ = false;
    }

    /// Adds `source`'s triangles carried by `transform` (normals by its inverse transpose, front
    /// faces kept outward under a mirroring scale), with colours `tint` times the source's
    /// (or `tint` alone). Fills in normals, uvs and colours for both meshes' vertices, so
    /// merged shapes stay one consistent mesh; bone data is the caller's. Marks it changed.
    void AppendTransformed(const Mesh& source, const Matrix4x4& transform,
                           const Color& tint = Color::white());

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    /// A mesh is drawable when it has triangles whose indices fit the vertices.
    bool IsValid() const;

    /// Unit-sized shapes: cube 1, sphere diameter 1, capsule height 2 radius 0.5, cylinder
    /// height 2 diameter 1 (all centred at the origin), plane 10 × 10 facing +y, quad 1 × 1
    /// facing -z (towards a camera looking along +z). Each call returns a new mesh.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// A shared, never-changed instance of a primitive (what authored MeshFilters use). Do not
    /// edit it; copy it first.
    static const std::shared_ptr<Mesh>& SharedPrimitive(PrimitiveType type,
                                                        MeshDetail detail = MeshDetail::Full);
    /// The coarse shared sphere, capsule or cylinder when `mesh` is the full shared one; null
    /// for any other mesh.
    static const Mesh* CoarseTwin(const Mesh* mesh);

    /// Reads a Wavefront .obj (v, vt, vn, f with polygons fanned into triangles). Null, logged
    /// under "Mesh", when the file is missing or broken.
    static std::shared_ptr<Mesh> LoadObj(const std::filesystem::path& file);

    /// Uploads if needed and binds the vertex array. Needs a current GL context. False when the
    /// mesh has nothing to draw.
    bool Bind() const;
    /// Draws all triangles of the bound mesh (call Bind() first).
    void DrawElements() const;

private:
    void Upload() const;
    void ReleaseGl() const;

    void ComputeBounds() const;

    mutable Bounds bounds_;
    mutable bool boundsDirty_ = false;
    bool dynamic_ = false;
    mutable bool changed_ = true;
    mutable unsigned vao_ = 0;
    mutable unsigned vbo_ = 0;
    mutable unsigned ibo_ = 0;
    mutable size_t vboBytes_ = 0;  // capacity of the GL buffers, for in-place refills
    mutable size_t iboBytes_ = 0;
    mutable int indexCount_ = 0;
    mutable uint32_t layout_ = 0;         // which optional attributes the buffer holds
    mutable uint32_t generation_ = 0;     // GlContextGeneration() the names belong to
    mutable std::vector<float> staging_;  // interleaved vertex data, reused between uploads
};

}  // namespace engine
