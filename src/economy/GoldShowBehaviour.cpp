// GoldShowBehaviour: the coin burst's pieces; see GoldShowBehaviour.h.
#include "economy/GoldShowBehaviour.h"

#include <string>

#include "economy/GoldShowGoToPlayer.h"
#include "helpers/KelRandom.h"
#include "platform/foundation/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Runs one coin burst from pool spawn to pool return. OnSpawn releases the pieces and arms a
// countdown, Update runs it out and calls Blast, and Blast pushes the pieces and hands them to
// their own GoldShowGoToPlayer. OnDeSpawn undoes this so that the same object can be spawned
// again. The two childerInitial lists link both ends: they are filled before physics moves a piece
// and read on return by the same index as childer.
SILK_COMPONENT(GoldShowBehaviour);

namespace {
constexpr std::string_view kTag = "GoldShow";
}  // namespace

void GoldShowBehaviour::Describe(engine::TypeBuilder<GoldShowBehaviour>& t) {
    t.Field("childer", &GoldShowBehaviour::childer)
        .Field("childerInitialPosition", &GoldShowBehaviour::childerInitialPosition)
        .Field("childerInitialRotation", &GoldShowBehaviour::childerInitialRotation);
}

void GoldShowBehaviour::OnInstant() {}

void GoldShowBehaviour::OnSpawn(const std::vector<std::any>&) {
    // Recorded only while both lists are empty, when the pieces still stand where they were
    // authored. An empty reference pushes a zero entry, so index i keeps meaning piece i in all
    // three lists.
    if (childerInitialPosition.empty() && childerInitialRotation.empty()) {
        for (const auto& piece : childer) {
            engine::RigidBody* body = piece.Get();
            childerInitialPosition.push_back(body ? body->transform().localPosition()
                                                  : engine::Vector3::zero());
            childerInitialRotation.push_back(body ? body->transform().localEulerAngles()
                                                  : engine::Vector3::zero());
        }
    }
    for (const auto& piece : childer) {
        if (engine::RigidBody* body = piece.Get()) {
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
        }
    }
    // Counted in Update: the pool activates the burst only after this call.
    blastPending_ = true;
    // A reused burst gets the full delay, even if the last one was taken back before its blast.
    sinceSpawn_ = 0;
}

void GoldShowBehaviour::Update() {
    if (!blastPending_) return;
    sinceSpawn_ += engine::Time::deltaTime();
    if (sinceSpawn_ < kBlastDelay) return;
    blastPending_ = false;
    Blast();
}

void GoldShowBehaviour::Blast() {
    // The centre is index 4, so five entries are the minimum. With fewer, the pieces just fall
    // under gravity and none starts homing. The warning is logged once per component, not once per
    // spawn.
    if (childer.size() <= static_cast<size_t>(kCentrePiece)) {
        if (!warnedFewPieces_) {
            warnedFewPieces_ = true;
            engine::Log::Warning(kTag, "'" + gameObject().name() + "' has " +
                                           std::to_string(childer.size()) +
                                           " coin pieces, at least 5 are needed; no blast");
        }
        return;
    }
    engine::RigidBody* centre = childer[kCentrePiece].Get();
    const engine::Vector3 at = centre ? centre->transform().position() : transform().position();
    engine::SceneObject* heroine = nullptr;
    if (engine::Scene* scene = engine::Scene::Current()) heroine = scene->Find("Player");
    for (const auto& piece : childer) {
        engine::RigidBody* body = piece.Get();
        if (!body) continue;
        // The + 1 is there so that 199 itself can be drawn. Each piece draws its own strength,
        // which keeps the burst uneven.
        body->AddExplosionForce(static_cast<float>(KelRandom::Range(kBlastMin, kBlastMax + 1)), at,
                                kBlastRadius);
        if (auto* homing = body->GetComponent<GoldShowGoToPlayer>()) homing->Init(heroine);
    }
}

void GoldShowBehaviour::OnDeSpawn() {
    for (size_t i = 0; i < childer.size(); ++i) {
        engine::RigidBody* body = childer[i].Get();
        if (!body) continue;
        // Clear also voids a homing start that is still waiting, so it can't push a piece already
        // back at rest.
        if (auto* homing = body->GetComponent<GoldShowGoToPlayer>()) homing->Clear();
        // A collected piece has hidden itself and must be visible again for the next spawn.
        body->gameObject().SetActive(true);
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        if (i < childerInitialPosition.size()) {
            body->transform().SetLocalPosition(childerInitialPosition[i]);
        }
        if (i < childerInitialRotation.size()) {
            body->transform().SetLocalEulerAngles(childerInitialRotation[i]);
        }
    }
}
