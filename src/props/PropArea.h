// PropArea: who stands in the box an area prop reads at its trigger (the catapult's plank, the
// wind machine's wind). An enemy is found by its outer capsule on "Enemy" or by any of its
// ragdoll parts on "EnemyMaster" (or "Enemy" once dead): the parts follow the body that root
// motion walks ahead of the enemy's root, which carries the capsule, so a walking enemy's
// capsule may lag a metre or more behind where it stands. Each enemy is found once.
#pragma once

#include <vector>

#include "platform/math/Vector3.h"

class Enemy;

class PropArea {
public:
    PropArea() = delete;

    /// The distinct enemies with a collider in the unturned box, in the order found.
    static std::vector<Enemy*> EnemiesIn(engine::Vector3 centre, engine::Vector3 halfExtents);
};
