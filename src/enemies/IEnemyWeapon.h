// IEnemyWeapon: the weapon behaviour an enemy's ranged blow goes through. Its attack id picks
// the enemy's attack animation ("AttackID"); Attack() fires and returns what it fired.
#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

class IEnemyWeapon {
public:
    virtual ~IEnemyWeapon() = default;
    /// The weapon's attack kind: 0 none, 1 and 2 aimed guns (2 also shows the aiming face).
    virtual int attackID() const = 0;
    virtual void SetAttackID(int id) = 0;
    /// Fires; the fired object, or none.
    virtual engine::SceneObject* Attack() = 0;
};
