// BoneAttachments: pieces that ride on a humanoid's bones (a cap on the head, a net on the
// wrists, a muzzle in the hand) are authored under the character object as
//
//   <character>/Attachments/<bone name>/<piece>...
//
// because the bones do not exist in the template: HumanoidCharacter builds them when the object
// wakes. Dress moves every piece onto its bone, keeping the piece's local pose (so a piece is
// placed in the bone's own space, rest pose), and then takes the emptied "Attachments" holder
// out of the character: its groups are named like bones, and the Animator, BipedIK and the
// active ragdoll find bones by name among the character's descendants.
//
// The plain pieces are then merged into a few skinned meshes on the body's bones (see
// ClothingBatch), so a dressed character costs a few draws, not one per piece.
//
// The component does it by itself: put it on the character object after HumanoidCharacter; it
// dresses at Awake (or at Start when the bones were not there yet) and rebinds the Animator and
// BipedIK on the same object. Code that dresses by hand calls Dress.
//
// Depends on: HumanoidCharacter (the bones), HumanoidRig, ClothingBatch, Animator, BipedIK,
// Scene, Log.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class BoneAttachments : public Component {
public:
    /// The holder's name under the character object.
    static constexpr const char* kHolderName = "Attachments";

    /// Moves the pieces under `character`/Attachments/<bone>/ onto the bones of the character's
    /// HumanoidCharacter, removes the holder (destroyed at the end of the frame, detached now)
    /// and rebinds an Animator and BipedIK on `character`. A group naming no bone is logged
    /// (tag "Rig") and its pieces stay behind with the holder. Returns the pieces moved; 0
    /// when there is no holder or the bones are not built yet (nothing is changed then).
    static int Dress(Transform& character);

    /// Whether this component has dressed its character.
    bool dressed() const { return dressed_; }

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<BoneAttachments>& t);

private:
    void TryDress();
    bool dressed_ = false;
};

}  // namespace engine
