// MeshRenderer: draws its object's MeshFilter mesh with its materials, one pass per material
// (every material draws the whole mesh).
//
// Authored: {"MeshRenderer": {"materials": ["Materials/Ground"], "castShadows": true}}.
//
// A built-in sphere, capsule or cylinder that a camera sees smaller than 5 % of its screen's
// height is drawn with its coarse twin (Mesh::CoarseTwin): the same shape to the pixel there,
// at a quarter of the triangles. It casts its shadow with the coarse twin (or the filter's
// shadowMesh) always.
//
// Depends on: Renderer, MeshFilter, Mesh.
#pragma once

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    void CollectDraws(DrawList& out, const Camera& camera) override;
    /// The mesh's bounds carried into world space (a unit box at the object without a mesh).
    Bounds bounds() const override;

    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
