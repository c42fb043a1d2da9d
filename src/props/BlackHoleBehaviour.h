// BlackHoleBehaviour: a black hole in a cage. A web lets it out: the hole opens for 2 s and,
// half a second after the trigger, swallows every enemy that was within 5 m of it at the
// trigger — its ragdoll goes limp and over to the "Swallowed" layer, its animated body is held
// at the hole and its hips are flung into it; a second later it is gone. Enemies that come
// near only after the trigger are not taken.
//
// Depends on: PropBase, Enemy, EnemyFaceControl, DelayExtend, VibratorManager, engine physics
// queries, EventList.
#pragma once

#include <vector>

#include "platform/scene/EventList.h"
#include "props/PropBase.h"

class BlackHoleBehaviour : public PropBase {
public:
    /// The hole itself (authored; hidden until the trigger).
    engine::Ref<engine::SceneObject> effect;
    /// Runs on the trigger (authored).
    engine::EventList onTrigger;
    /// Whether the hole shows when it opens.
    bool isShowEffect = true;

    /// Radius around the hole of what it takes, m, and the pull on a taken body's hips.
    static constexpr float kCaptureRadius = 5.0f;
    static constexpr float kPull = 11000.0f;
    /// Seconds from the trigger to the swallow, from the swallow to the body's end, and the
    /// hole's time open.
    static constexpr float kSwallowDelay = 0.5f;
    static constexpr float kVanishDelay = 1.0f;
    static constexpr float kOpenSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<BlackHoleBehaviour>& t);

    void Awake() override;
    void TriggerProp(SilkBehaviour* shot) override;

    /// The enemies taken at the trigger (living or not at that moment).
    const std::vector<engine::Ref<Enemy>>& captured() const { return captured_; }

private:
    void Swallow(Enemy& enemy, const engine::Vector3& hole);

    std::vector<engine::Ref<Enemy>> captured_;
};
