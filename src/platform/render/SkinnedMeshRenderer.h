// SkinnedMeshRenderer: a mesh deformed by bones, skinned in the vertex shader.
//
// The seam a rig drives: it sets `bones` (transforms in the scene, any hierarchy), the mesh's
// `boneWeights` (up to four bones per vertex, indices into `bones`) and `bindposes` (one per
// bone: the inverse of the bone's world matrix at bind time, times the mesh's world matrix at
// bind time, i.e. mesh space → bone space). Each frame the palette is bone.localToWorld ×
// bindpose (mesh space → world), so moving a bone moves its vertices. Up to kMaxBones (64)
// bones; extra bones are ignored (logged once). A vertex whose bone is gone follows this
// renderer's transform as if unskinned.
//
// BakeMesh copies the current pose into a plain mesh in this renderer's local space, e.g. to
// keep a dying enemy's pose on a dissolving copy.
//
// Depends on: Renderer, Mesh, Transform.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer : public Renderer {
public:
    /// Shared with whoever built it (the rig); must carry boneWeights and bindposes.
    std::shared_ptr<Mesh> sharedMesh;
    /// Optional: the same shape with fewer triangles and the same bones, bind poses and bounds.
    /// It draws the shadow, and the whole character while it is shown smaller than a fifth of
    /// the screen's height.
    std::shared_ptr<Mesh> coarseMesh;
    std::vector<Ref<Transform>> bones;
    /// Where the bounds are centred (this object when empty).
    Ref<Transform> rootBone;
    /// A body's skin draws its character's outline (with `outline` or not); merged clothing
    /// turns it off, as its pieces drew none.
    bool outlinesCharacter = true;

    void CollectDraws(DrawList& out, const Camera& camera) override;
    /// Around the bones' current positions, grown by the mesh's size.
    Bounds bounds() const override;

    /// The current pose as a plain mesh (vertices and normals in this renderer's local space;
    /// uvs, colours and triangles copied; no bone data). Marks `out` changed.
    void BakeMesh(Mesh& out) const;

    /// Mesh space → world per bone, for the current bone poses (valid until the next call).
    const std::vector<Matrix4x4>& UpdatePalette() const;

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

private:
    mutable std::vector<Matrix4x4> palette_;
    mutable bool warnedBoneCount_ = false;
};

}  // namespace engine
