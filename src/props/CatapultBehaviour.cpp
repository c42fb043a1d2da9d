// CatapultBehaviour: the plank that flings who stands on it; see CatapultBehaviour.h.
#include "props/CatapultBehaviour.h"

#include "enemies/Enemy.h"
#include "persistence/VibratorManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "props/PropArea.h"

// Runs one throw as a chain of tweens, each stage started when the one before completes.
// TriggerProp notes who is on the plank and tips it; Throw then starts the lunge and pushes the
// riders, and the plank settles last. Tip, lunge and settle take 0.1, 0.3 and 0.1 s, so the plank
// rests after about 0.5 s, but the riders are pushed at 0.1 s, as the lunge begins.
SILK_COMPONENT(CatapultBehaviour);

namespace {

/// The plank's poses in its parent's space: tipped up at the shot, the lunge that throws, and
/// where it stands after.
constexpr engine::Vector3 kTipEuler{-60, 0, 0};
constexpr engine::Vector3 kLeverEuler{-30, 0, 0};
// An absolute position, like the rest position below, so the plank ends there wherever it was
// placed. Both share x = -3: from lunge to rest it drops 1.29 and moves back 0.89 along z.
constexpr engine::Vector3 kLungePosition{-3, -0.65f, 2.28f};
constexpr engine::Vector3 kRestEuler{-90, 0, 0};
constexpr engine::Vector3 kRestPosition{-3, -1.94f, 1.39f};
constexpr float kTipSeconds = 0.1f;
constexpr float kLungeSeconds = 0.3f;
constexpr float kSettleSeconds = 0.1f;

}  // namespace

void CatapultBehaviour::Describe(engine::TypeBuilder<CatapultBehaviour>& t) {
    t.Base<PropBase>()
        .Field("plank", &CatapultBehaviour::plank)
        .Field("switchTra", &CatapultBehaviour::switchTra)
        .Field("detectionCentre", &CatapultBehaviour::detectionCentre);
}

void CatapultBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::CatapultProp, " ", 0.96f);
}

std::vector<Enemy*> CatapultBehaviour::EnemiesOnPlank() const {
    const engine::SceneObject* board = plank.Get();
    const engine::SceneObject* centre = detectionCentre.Get();
    const auto* box = board ? board->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box || !centre) return {};
    // Half extents in world units: a side of 2 under a scale of 3 gives 2 * 3 * 0.5 = 3. Only the
    // size comes from the plank; the middle of the area is `detectionCentre`.
    const engine::Vector3 half =
        engine::Vector3::Scale(box->size, board->transform().lossyScale()) * 0.5f;
    return PropArea::EnemiesIn(centre->transform().position(), half);
}

void CatapultBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    PropBase::TriggerProp(shot);
    HideHint();
    VibratorManager::Trigger(2);
    SaveKeys::CatapultProp.Write(true);
    // Gathered before the plank moves, so those standing on it at the trigger are thrown even if
    // the tip shifts them. They are kept as Refs because an enemy may be gone when the tween
    // completes.
    std::vector<engine::Ref<Enemy>> riders;
    for (Enemy* e : EnemiesOnPlank()) riders.emplace_back(e);
    if (engine::SceneObject* lever = switchTra.Get())
        engine::Tweens::LocalRotate(lever->transform(), kLeverEuler, kTipSeconds);
    engine::SceneObject* board = plank.Get();
    if (!board) return;
    engine::Tweens::LocalRotate(board->transform(), kTipEuler, kTipSeconds)
        .OnComplete([self = engine::Ref<CatapultBehaviour>(this), riders = std::move(riders)] {
            if (CatapultBehaviour* me = self.Get()) me->Throw(riders);
        });
}

void CatapultBehaviour::Throw(std::vector<engine::Ref<Enemy>> riders) {
    engine::SceneObject* board = plank.Get();
    if (!board) return;
    engine::Tweens::LocalMove(board->transform(), kLungePosition, kLungeSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([b = engine::Ref<engine::SceneObject>(board)] {
            engine::SceneObject* done = b.Get();
            if (!done) return;
            engine::Tweens::LocalRotate(done->transform(), kRestEuler, kSettleSeconds);
            engine::Tweens::LocalMove(done->transform(), kRestPosition, kSettleSeconds);
        });
    // Read once the tip has finished, so the throw follows the tilted plank's forward axis.
    // Calling Throw before the tip would send the riders another way.
    const engine::Vector3 push = board->transform().forward() * kThrowForce;
    for (const engine::Ref<Enemy>& ref : riders) {
        Enemy* enemy = ref.Get();
        if (!enemy) continue;
        enemy->Die();
        if (engine::ActiveRagdoll* puppet = enemy->ragdoll.Get()) {
            // Written after Die, so these two values stand over whatever Die left in the ragdoll,
            // and before the push on the hips.
            puppet->state = engine::RagdollState::Dead;
            puppet->pinWeight = 1.0f;
        }
        if (engine::RigidBody* hips = enemy->hips.Get()) hips->AddForce(push);
    }
}
