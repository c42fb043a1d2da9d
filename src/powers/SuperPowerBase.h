// SuperPowerBase: the component every power derives from. Its defaults: remember the shot on
// spawn and the first enemy reported, let the ordinary damage happen, let the heroine release
// the shot; ground, wall and prop hits do nothing.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "powers/ISuperPower.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SuperPowerBase : public engine::Component, public ISuperPower {
public:
    bool _isClearNetSKin = false;
    /// Authored only: the strand between the heroine and the shot is drawn for this power.
    bool isCreatCobweb = false;

    static void Describe(engine::TypeBuilder<SuperPowerBase>& t);

    bool isClearNetSKin() const override { return _isClearNetSKin; }
    void SetIsClearNetSKin(bool value) override { _isClearNetSKin = value; }
    SilkBehaviour* silkBehaviour() const override;
    void SetSilkBehaviour(SilkBehaviour* value) override;
    Enemy* attackedEnemy() const override;
    void SetAttackedEnemy(Enemy* value) override;

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
    bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) override;
    void OnAttackGroundOrWall(engine::SceneObject* other) override;
    void OnAttackProp(engine::SceneObject* other) override;
    bool OnDestroyNet_PlayerControl() override;

protected:
    engine::Ref<SilkBehaviour> silkBehaviour_;
    engine::Ref<Enemy> attackedEnemy_;
};
