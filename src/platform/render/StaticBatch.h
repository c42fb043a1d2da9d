// StaticBatch: a level's still scenery drawn in a few meshes instead of a draw per piece.
//
// Put it on the group that holds a level's scenery (walls, crates, barrels, posts, rocks):
//
//   { "name": "Scenery", "components": [{ "StaticBatch": { "cellSize": 12 } }], ... }
//
// Once before its first frame it merges the renderers under it that cannot move into one mesh
// per material and layer and per stretch of the level (`cellSize` metres along z, the way the
// heroine goes, so culling still leaves out what is behind the camera), on children named
// "StaticBatch" under its object. A merged
// piece keeps its object, colliders included, with its renderer disabled.
//
// A renderer merges when its object is active, carries only a MeshFilter, its MeshRenderer and
// colliders, has no rigid body on itself or between it and the batch, and draws one opaque
// shared material (no instance made by code) from a static mesh without an outline. Anything
// else (a crate the web drags, a floating barrel, water, a glowing strip) draws as it did. A
// material, layer and stretch shared by one renderer only leaves that renderer as it is.
//
// The promise of the content: what is plain under a batch stays where it is. Code that moves
// or hides a merged piece later calls Rebuild.
//
// Depends on: MeshRenderer, MeshFilter, Mesh, Material, RigidBody and Collider (what may move),
// Transform.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class MeshRenderer;
class SceneObject;
template <class T>
class TypeBuilder;

class StaticBatch : public Component {
public:
    /// The name of the objects carrying the merged meshes.
    static constexpr const char* kObjectName = "StaticBatch";

    /// Length of the stretches of the level (along z, world metres) batches are split by (> 0).
    float cellSize = 12.0f;

    void Start() override;

    /// Undoes the last merge (the pieces draw again, the merged meshes go at once) and merges
    /// what is plain and still now.
    void Rebuild();

    /// Renderers drawn by the merged meshes now.
    int mergedRenderers() const { return static_cast<int>(merged_.size()); }
    const std::vector<Ref<SceneObject>>& batches() const { return objects_; }

    static void Describe(TypeBuilder<StaticBatch>& t);

private:
    void Undo();

    std::vector<Ref<MeshRenderer>> merged_;
    std::vector<Ref<SceneObject>> objects_;
};

}  // namespace engine
