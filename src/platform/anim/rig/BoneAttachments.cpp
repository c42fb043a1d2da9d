// BoneAttachments: moves authored pieces onto a humanoid's bones; see BoneAttachments.h.
#include "platform/anim/rig/BoneAttachments.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/rig/ClothingBatch.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/foundation/Log.h"
#include "platform/ik/BipedIK.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(BoneAttachments);

namespace {
constexpr const char* kTag = "Rig";
}  // namespace

void BoneAttachments::Describe(TypeBuilder<BoneAttachments>&) {}

int BoneAttachments::Dress(Transform& character) {
    Transform* holder = nullptr;
    for (Transform* child : character.children()) {
        if (child->gameObject().name() == kHolderName) {
            holder = child;
            break;
        }
    }
    auto* humanoid = character.gameObject().GetComponent<HumanoidCharacter>();
    Transform* rig = humanoid ? humanoid->rig() : nullptr;
    if (!holder || !rig) return 0;

    int moved = 0;
    for (Transform* group : holder->children()) {
        const std::string& boneName = group->gameObject().name();
        // Searched under the rig only: the group itself carries the bone's name.
        Transform* bone = HumanoidRig::FindBone(*rig, boneName);
        if (!bone) {
            Log::Warning(kTag, character.gameObject().name() + ": no bone '" + boneName +
                                   "' to carry its attachments; they are dropped");
            continue;
        }
        for (Transform* piece : group->children()) {
            piece->SetParent(bone, false);
            ++moved;
        }
    }
    // Out of the character at once, so no bone search meets the groups again; gone at the end
    // of the frame (with whatever named no bone).
    holder->SetParent(nullptr, true);
    Scene::Destroy(&holder->gameObject());
    // Dressed in pieces, drawn in a few meshes.
    if (SkinnedMeshRenderer* body = humanoid->bodyRenderer()) ClothingBatch::Merge(*body);

    if (auto* animator = character.gameObject().GetComponent<Animator>()) animator->Rebind();
    if (auto* ik = character.gameObject().GetComponent<BipedIK>()) ik->Rebind();
    return moved;
}

void BoneAttachments::TryDress() {
    if (dressed_) return;
    auto* humanoid = GetComponent<HumanoidCharacter>();
    if (!humanoid || !humanoid->rig()) return;
    Dress(transform());
    dressed_ = true;
}

void BoneAttachments::Awake() {
    TryDress();
}

void BoneAttachments::Start() {
    TryDress();
    if (!dressed_) {
        Log::Warning(kTag, name() + ": no HumanoidCharacter with bones here; nothing dressed");
        dressed_ = true;
    }
}

}  // namespace engine
