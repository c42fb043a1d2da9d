// HumanoidBody: the visible body of a humanoid rig — one smooth skinned mesh and a face.
//
// The body is built from rounded, tapered segments (torso, neck, head, upper arm, forearm,
// hand, thigh, shin, foot) whose skin weights blend between neighbouring bones around each
// joint, so elbows, knees and the spine bend without tearing. The weights come from one
// position-based rule per joint, so two segments that overlap at a joint move together. Body
// parts carry grey vertex colours (shoes and gloves darker) that the body material's _Color
// tints, which keeps one material per character and lets the game dissolve it as a whole.
//
// The face is a curved patch just in front of the head, drawn by its own MeshRenderer on the
// "face" bone with an "UnlitTransparent" material whose _MainTex is the face texture; swapping
// faces swaps that material (one shared material per face texture).
//
// Meshes depend only on the proportions and are shared between characters built alike. Mesh
// space is the character root's space: Dress expects the skeleton's "Rig" object and the new
// "Body" object to sit at the root with identity local poses, in the rest pose.
//
// Depends on: HumanoidRig, render (Mesh, Material, Texture, SkinnedMeshRenderer, MeshRenderer,
// MeshFilter), scene.
#pragma once

#include <memory>

#include "platform/anim/rig/HumanoidRig.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
class Texture;

class HumanoidBody {
public:
    /// The skinned body for `p`: vertices in the character root's space, bone indices in
    /// HumanoidRig::BoneNames() order, one bind pose per bone. Shared, do not change it.
    static std::shared_ptr<Mesh> BodyMesh(const HumanoidProportions& p);
    /// The same body with a third of the triangles and the same bones: what its shadow and a
    /// character far from the camera draw (SkinnedMeshRenderer::coarseMesh). Shared.
    static std::shared_ptr<Mesh> CoarseBodyMesh(const HumanoidProportions& p);
    /// The face patch for `p`, in the "face" bone's space (uv (0, 0) bottom-left of the face
    /// as seen from the front). Shared, do not change it.
    static std::shared_ptr<Mesh> FaceMesh(const HumanoidProportions& p);
    /// Head centre and radius in the "face" bone's space (for colliders and look-at aims).
    static Vector3 HeadCentre(const HumanoidProportions& p);
    static float HeadRadius(const HumanoidProportions& p);

    /// Adds a "Body" child under `characterRoot` with a SkinnedMeshRenderer over the bones
    /// found below `rig` (drawn with `bodyMaterial`, the shared material; null: a plain
    /// Standard one) and a face renderer on the "face" bone. Returns the skinned renderer, or
    /// null (logged under "Rig") when `rig` lacks a bone.
    static SkinnedMeshRenderer* Dress(Transform& characterRoot, Transform& rig,
                                      const HumanoidProportions& p,
                                      std::shared_ptr<const Material> bodyMaterial,
                                      std::shared_ptr<const Texture> faceTexture);
    /// Shows `faceTexture` on a face renderer made by Dress (null hides the face).
    static void SetFace(MeshRenderer& face, std::shared_ptr<const Texture> faceTexture);
};

}  // namespace engine
