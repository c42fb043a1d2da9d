// HumanoidCharacter: builds (or adopts) the rig and body at Awake.
#include "platform/anim/rig/HumanoidCharacter.h"

#include "platform/anim/Animator.h"
#include "platform/anim/rig/HumanoidBody.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Gives one scene object a humanoid body and keeps references to its rig, body renderer and face
// renderer. Awake fills those references, either from children that already exist or by building
// the skeleton first and then dressing it, and finally rebinds an Animator on the same object. The
// accessors and SetFace work through the stored references, so they find nothing until Awake has
// run. _SetFace turns a resource path into a texture and hands it to SetFace.
SILK_COMPONENT(HumanoidCharacter);

namespace {
constexpr const char* kTag = "Rig";
constexpr const char* kDefaultMaterial = "Materials/Character";
constexpr const char* kDefaultFace = "Textures/Faces/Normal";
}  // namespace

void HumanoidCharacter::Describe(TypeBuilder<HumanoidCharacter>& t) {
    t.Field("proportions", &HumanoidCharacter::proportions);
    t.Field("bodyMaterial", &HumanoidCharacter::bodyMaterial);
    t.Field("faceTexture", &HumanoidCharacter::faceTexture);
    t.Operation("_SetFace", &HumanoidCharacter::_SetFace);
}

Transform* HumanoidCharacter::rig() const {
    return rig_.Get();
}

SkinnedMeshRenderer* HumanoidCharacter::bodyRenderer() const {
    return body_.Get();
}

MeshRenderer* HumanoidCharacter::faceRenderer() const {
    return face_.Get();
}

Transform* HumanoidCharacter::bone(std::string_view name) const {
    Transform* root = rig_.Get();
    return root ? HumanoidRig::FindBone(*root, name) : nullptr;
}

void HumanoidCharacter::Awake() {
    Transform& self = transform();
    // A copy of a built character arrives with its bones and body: keep them.
    if (Transform* existing = self.Find("Rig")) {
        rig_ = Ref<Transform>(existing);
        if (Transform* body = self.Find("Body")) {
            body_ =
                Ref<SkinnedMeshRenderer>(body->gameObject().GetComponent<SkinnedMeshRenderer>());
        }
        if (Transform* face = HumanoidRig::FindBone(*existing, "face")) {
            face_ = Ref<MeshRenderer>(face->gameObject().GetComponent<MeshRenderer>());
        }
    } else {
        Scene* scene = gameObject().scene();
        // Leaves before the Animator step too, so all three references stay unset.
        if (!scene) return;
        // The hip must lie strictly between floor and head top: height 0.8 with the default
        // legLength 0.9 is rejected. The fallback replaces every proportion, not just the bad one.
        if (proportions.height <= 0.1f || proportions.legLength <= 0 ||
            proportions.legLength >= proportions.height) {
            Log::Error(kTag, name() + ": proportions out of range (height " +
                                 std::to_string(proportions.height) + ", legLength " +
                                 std::to_string(proportions.legLength) + "); using the defaults");
            proportions = HumanoidProportions{};
        }
        if (!bodyMaterial) bodyMaterial = Resources::Load<Material>(kDefaultMaterial);
        if (!faceTexture) faceTexture = Resources::Load<Texture>(kDefaultFace);
        SceneObject* rig = HumanoidRig::BuildSkeleton(*scene, proportions, &self);
        rig->SetLayerRecursively(gameObject().layer());
        rig_ = Ref<Transform>(&rig->transform());
        body_ = Ref<SkinnedMeshRenderer>(
            HumanoidBody::Dress(self, rig->transform(), proportions, bodyMaterial, faceTexture));
        // Dress returns only the skinned renderer, so the face renderer it added is fetched from
        // its bone.
        if (Transform* face = HumanoidRig::FindBone(rig->transform(), "face")) {
            face_ = Ref<MeshRenderer>(face->gameObject().GetComponent<MeshRenderer>());
        }
    }
    // Runs for adopted and built rigs alike, after the bones exist so that Rebind can find them. A
    // height of 2.7 gives a scale of 1.5.
    if (Animator* animator = GetComponent<Animator>()) {
        animator->positionScale = proportions.height / 1.8f;
        animator->Rebind();
    }
}

void HumanoidCharacter::SetFace(std::shared_ptr<const Texture> texture) {
    // Stored even without a renderer, so a texture set before Awake becomes the face it builds
    // with.
    faceTexture = texture;
    if (MeshRenderer* face = face_.Get()) HumanoidBody::SetFace(*face, std::move(texture));
}

void HumanoidCharacter::_SetFace(std::string texturePath) {
    // Asked first: a missing texture would load as the magenta stand-in, and a face that is
    // not there keeps the one shown.
    auto texture = Resources::FileFor(typeid(Texture), texturePath).empty()
                       ? nullptr
                       : Resources::Load<Texture>(texturePath);
    // Returns before SetFace, where a null texture would hide the face.
    if (!texture) {
        Log::Warning(kTag, name() + ": no face texture '" + texturePath + "'");
        return;
    }
    SetFace(std::move(texture));
}

}  // namespace engine
