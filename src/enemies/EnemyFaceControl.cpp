// EnemyFaceControl: the face texture swap; see EnemyFaceControl.h.
//
// The face renderer is built with the body at run time, so a template usually cannot name it:
// when it is not authored, the face of the humanoid body this component sits on (or under) is
// used.
//
// Depends on: HumanoidCharacter (the built face), Renderer, Material.
#include "enemies/EnemyFaceControl.h"

#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(EnemyFaceControl);

void EnemyFaceControl::Describe(engine::TypeBuilder<EnemyFaceControl>& t) {
    t.Field("faceRenderer", &EnemyFaceControl::faceRenderer)
        .Field("nowFaceId", &EnemyFaceControl::nowFaceId)
        .Field("face", &EnemyFaceControl::face);
}

void EnemyFaceControl::ChangeFace(int index) {
    if (index < 0 || index >= static_cast<int>(face.size()) || !face[index]) return;
    if (!faceRenderer) {
        auto* character = GetComponentInChildren<engine::HumanoidCharacter>(true);
        if (!character) character = GetComponentInParent<engine::HumanoidCharacter>();
        if (character) faceRenderer = character->faceRenderer();
    }
    nowFaceId = index;
    if (engine::Renderer* renderer = faceRenderer.Get()) {
        renderer->material()->SetTexture("_MainTex", face[index]);
    }
}
