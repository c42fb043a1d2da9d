// MeshRenderer: draws its object's MeshFilter mesh with its materials, one pass per material
// (every material draws the whole mesh).
//
// Authored: {"MeshRenderer": {"materials": ["Materials/Ground"], "castShadows": true}}.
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
