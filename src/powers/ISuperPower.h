// ISuperPower: the component of a web shot's power attachment ("Net/SuperPower/<member>"). The
// shot, the enemy it hits and the heroine report each event of the shot's life to it, and it
// decides what the power does.
#pragma once

namespace engine {
class SceneObject;
}
class Enemy;
class SilkBehaviour;

class ISuperPower {
public:
    virtual ~ISuperPower() = default;

    /// The shot's web-skin model is destroyed right after OnSpawn.
    virtual bool isClearNetSKin() const = 0;
    virtual void SetIsClearNetSKin(bool value) = 0;
    /// The shot that carries this power.
    virtual SilkBehaviour* silkBehaviour() const = 0;
    virtual void SetSilkBehaviour(SilkBehaviour* value) = 0;
    /// The first enemy this shot reported.
    virtual Enemy* attackedEnemy() const = 0;
    virtual void SetAttackedEnemy(Enemy* value) = 0;

    /// The shot was taken from its pool with this power.
    virtual void OnSpawn(SilkBehaviour* silk) = 0;
    /// The shot hit `attackedEnemy`'s body part `attackPart`; the power may hit another part by
    /// replacing it.
    virtual void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                             engine::SceneObject*& attackPart) = 0;
    /// The enemy is being damaged by this shot; false stops the ordinary damage.
    virtual bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) = 0;
    /// The shot stuck to ground or a wall (`other`, the object hit).
    virtual void OnAttackGroundOrWall(engine::SceneObject* other) = 0;
    /// The shot hit a prop (`other`, the prop's object).
    virtual void OnAttackProp(engine::SceneObject* other) = 0;
    /// The heroine lets the shot go; false keeps it held.
    virtual bool OnDestroyNet_PlayerControl() = 0;
};
