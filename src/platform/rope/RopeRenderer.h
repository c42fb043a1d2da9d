// RopeRenderer: draws the Rope on the same object as a round tube through its particles.
//
// Each draw rebuilds one world-space dynamic mesh (rings of `sides` vertices around every
// particle, turned along the strand without twisting), reusing its arrays. With no material
// authored it uses a shared plain "Standard" material tinted `color`.
//
// Depends on: Renderer, Rope, Mesh, Material.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace engine {

class Mesh;
class Material;
class Rope;

class RopeRenderer : public Renderer {
public:
    RopeRenderer();
    ~RopeRenderer() override;
    static void Describe(TypeBuilder<RopeRenderer>& t);

    // Authored.
    float radius = 0.03f;             ///< Metres.
    int sides = 6;                    ///< Vertices around the tube (3..16).
    Color color{0.95f, 0.95f, 1.0f};  ///< Tint of the built-in material.

    void CollectDraws(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

    /// The tube as last built (world space); for tools and tests.
    const Mesh& mesh() const { return *mesh_; }
    /// Rebuilds the tube from the rope now; false when there is nothing to draw.
    bool BuildMesh();

private:
    std::unique_ptr<Mesh> mesh_;
    std::shared_ptr<Material> builtinMaterial_;
};

}  // namespace engine
