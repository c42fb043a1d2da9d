// HumanoidCharacter: builds a whole humanoid (skeleton, skinned body, face) from a few
// authored fields when its object awakes, so a template names proportions, not bones:
//
//   { "HumanoidCharacter": { "proportions": { "height": 2.7, "girth": 1.3 },
//                            "bodyMaterial": "Materials/Character",
//                            "faceTexture": "Textures/Faces/Normal" } }
//
// Under its object it adds "Rig" (the bones, see HumanoidRig) and "Body" (the skinned mesh);
// the face renderer sits on the "face" bone. An Animator on the same object is rebound to the
// new bones and its positionScale set to height / 1.8, whichever of the two awakes first. A
// copy of an already built character (Instantiate of a live object) keeps the copied bones
// and body instead of building a second set.
//
// Depends on: HumanoidRig, HumanoidBody, Animator, Resources, render.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/rig/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Material;
class Texture;
template <class T>
class TypeBuilder;

class HumanoidCharacter : public Component {
public:
    /// Sizes of the body; read once, at Awake.
    HumanoidProportions proportions;
    /// Shared body material (Standard); null: "Materials/Character". Dissolve the instance
    /// from bodyRenderer()->material().
    std::shared_ptr<const Material> bodyMaterial;
    /// The face shown at Awake; null: "Textures/Faces/Normal".
    std::shared_ptr<const Texture> faceTexture;

    /// The "Rig" object whose child is "hips"; null before Awake.
    Transform* rig() const;
    /// A bone by name ("hand.R"); null before Awake or for an unknown name.
    Transform* bone(std::string_view name) const;
    /// The body's renderer (its material() is this character's own instance); null before Awake.
    SkinnedMeshRenderer* bodyRenderer() const;
    /// The face's renderer on the "face" bone; null before Awake.
    MeshRenderer* faceRenderer() const;

    /// Shows another face texture (null hides the face).
    void SetFace(std::shared_ptr<const Texture> texture);
    /// Event-list form: a face texture by resource path ("Textures/Faces/Hurt").
    void _SetFace(std::string texturePath);

    void Awake() override;

    static void Describe(TypeBuilder<HumanoidCharacter>& t);

private:
    Ref<Transform> rig_;
    Ref<SkinnedMeshRenderer> body_;
    Ref<MeshRenderer> face_;
};

}  // namespace engine
