// RopeController: drags the second of two roped enemies down once the first has fallen and the
// rope is taut; see RopeController.h.
//
// The rope's ends start pinned to the hands (static ends: the rope never pulls while both
// stand). When one enemy goes down and the rope stretches well past its rest length, the other is
// knocked limp, blown over from its hips and marked fallen, and the rope's end on it becomes a
// dynamic end on its hand's body, so from then on the rope pulls the two bodies together.
#include "player/RopeController.h"

#include <string_view>

#include "enemies/Enemy.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/rope/Rope.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(RopeController);

namespace {

// The pull that knocks a roped enemy over, applied at its hips.
constexpr float kDragDownForce = 1000.0f;
// How far past its rest length the rope must be to count as taut, as a fraction of that length.
// A strand hanging between two standing enemies already reads a few per cent long under its own
// weight; only a real pull (a body falling away) goes past a tenth.
constexpr float kTautStretch = 0.1f;

// Alive: its ragdoll still stands on its own (an enemy without one: it has hit points left).
bool IsAlive(const Enemy& enemy) {
    if (const engine::ActiveRagdoll* ragdoll = enemy.ragdoll.Get())
        return ragdoll->state == engine::RagdollState::Alive;
    return enemy.GetHp() > 0;
}

// Knocks `enemy` over and hands the rope's end named `end` (the marker on its hand) over to
// the hand's body as a dynamic end.
void DragDown(engine::Rope& r, Enemy& enemy, std::string_view end) {
    if (engine::ActiveRagdoll* ragdoll = enemy.ragdoll.Get()) {
        ragdoll->mappingWeight = 1.0f;
        ragdoll->pinWeight = 0.0f;
        ragdoll->muscleWeight = 0.0f;
    }
    const engine::Vector3 at =
        enemy.hips ? enemy.hips->transform().position() : enemy.transform().position();
    enemy.Detonate(kDragDownForce, at);
    enemy.isFall = true;

    // The end tied to this enemy now rides on the hand's body and pulls it along. The rope
    // collider on the hand comes here once the rope has one.
    for (int i = 0; i < static_cast<int>(r.attachments.size()) && i < 2; ++i) {
        engine::Transform* target = r.attachments[static_cast<size_t>(i)].target.Get();
        if (!target || target->gameObject().name() != end) continue;
        engine::Transform* holder = target->parent() ? target->parent() : target;
        r.SetAttachment(i, holder, engine::RopeAttachmentMode::Dynamic);
        break;
    }
}

}  // namespace

void RopeController::Describe(engine::TypeBuilder<RopeController>& t) {
    t.Field("rope", &RopeController::rope)
        .Field("enemyLeft", &RopeController::enemyLeft)
        .Field("enemyRight", &RopeController::enemyRight);
}

void RopeController::Start() {
    if (!rope) rope = GetComponent<engine::Rope>();
    // The ends have been tied to the hands by now: the rope's length at rest is the distance
    // between the hands of the two standing enemies.
    if (engine::Rope* r = rope.Get()) r->RecomputeRestLength();
}

void RopeController::Update() {
    engine::Rope* r = rope.Get();
    Enemy* left = enemyLeft.Get();
    Enemy* right = enemyRight.Get();
    if (!r || !left || !right) return;
    if (r->currentLength() <= r->restLength * (1.0f + kTautStretch)) return;

    if (!left->isFall && right->isFall && IsAlive(*left)) DragDown(*r, *left, "Left");
    if (!right->isFall && left->isFall && IsAlive(*right)) DragDown(*r, *right, "Right");
}
