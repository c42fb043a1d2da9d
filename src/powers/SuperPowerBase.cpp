// SuperPowerBase: the defaults every power starts from; see SuperPowerBase.h.
#include "powers/SuperPowerBase.h"

#include "enemies/Enemy.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(SuperPowerBase);

// Registers just the two authored flags; the shot and the enemy references are filled in at run
// time by OnSpawn and the hit callbacks.
void SuperPowerBase::Describe(engine::TypeBuilder<SuperPowerBase>& t) {
    t.Field("_isClearNetSKin", &SuperPowerBase::_isClearNetSKin)
        .Field("isCreatCobweb", &SuperPowerBase::isCreatCobweb);
}

SilkBehaviour* SuperPowerBase::silkBehaviour() const {
    return silkBehaviour_.Get();
}

void SuperPowerBase::SetSilkBehaviour(SilkBehaviour* value) {
    silkBehaviour_ = value;
}

Enemy* SuperPowerBase::attackedEnemy() const {
    return attackedEnemy_.Get();
}

void SuperPowerBase::SetAttackedEnemy(Enemy* value) {
    attackedEnemy_ = value;
}

void SuperPowerBase::OnSpawn(SilkBehaviour* silk) {
    SetSilkBehaviour(silk);
}

void SuperPowerBase::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                 engine::SceneObject*& /*attackPart*/) {
    // Keeps the first enemy: once A is recorded, a later report of B changes nothing until
    // SetAttackedEnemy is called directly. The parameter hides the accessor of the same name,
    // hence `this->`.
    if (!this->attackedEnemy()) SetAttackedEnemy(attackedEnemy);
}

bool SuperPowerBase::OnAttackEnemy_Enemy(Enemy* attackedEnemy) {
    // Same empty check as in the other enemy callback, so whichever of the two runs first records
    // the enemy.
    if (!this->attackedEnemy()) SetAttackedEnemy(attackedEnemy);
    return true;
}

void SuperPowerBase::OnAttackGroundOrWall(engine::SceneObject* /*other*/) {}

void SuperPowerBase::OnAttackProp(engine::SceneObject* /*other*/) {}

bool SuperPowerBase::OnDestroyNet_PlayerControl() {
    return true;
}
