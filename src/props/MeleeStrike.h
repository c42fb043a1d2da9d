// MeleeStrike: what the striking props share when their deadly part touches a body — which
// enemy the touched body part belongs to, the kill (limp ragdoll, Die, a shove on the hips) and
// the splash of blood where it was struck.
#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class Collision;
}  // namespace engine
class Enemy;

class MeleeStrike {
public:
    MeleeStrike() = delete;

    /// The living enemy whose body part the contact is with, when that part is on `layer`;
    /// otherwise none.
    static Enemy* LivingEnemyStruck(const engine::Collision& collision, int layer);
    /// Ragdoll dead, `Die()`, then `hipsForce` (N) on the hips; `mapped` also hands the
    /// skeleton to the bodies at once (mapping weight 1).
    static void Kill(Enemy& enemy, engine::Vector3 hipsForce, bool mapped = false);
    /// A blood burst at `at`, gone after 1 s.
    static void Bleed(engine::Vector3 at);
};
