// SuperPower_BlackHole: the swallowing shot; see SuperPower_BlackHole.h.
#include "powers/SuperPower_BlackHole.h"

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "managers/TimeManager.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tweens.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"

// Kills the enemy hit and plays its disappearance on delayed tweens. With the hit at 0 s, the
// enemy shrinks from 0.3 to 0.7 s and the hole closes from 1.0 to 1.2 s, so the enemy is hidden
// before the hole goes. Delayed steps hold a Ref and look the object up again, since it may be
// destroyed while they wait.
SILK_COMPONENT(SuperPower_BlackHole);

void SuperPower_BlackHole::Describe(engine::TypeBuilder<SuperPower_BlackHole>& t) {
    t.Base<SuperPowerBase>().Field("blackHole", &SuperPower_BlackHole::blackHole);
}

void SuperPower_BlackHole::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The ball and strand hide, but the web-skin decoration stays: the shot still shows the
    // player's skin in flight.
    SetIsClearNetSKin(false);
    if (!silk) return;
    if (auto* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
    if (auto* ball = silk->silk.Get()) ball->SetActive(false);
}

bool SuperPower_BlackHole::OnAttackEnemy_Enemy(Enemy* attackedEnemy) {
    SuperPowerBase::OnAttackEnemy_Enemy(attackedEnemy);
    if (!attackedEnemy) return true;
    engine::Transform& enemyAt = attackedEnemy->transform();
    // Without an authored hole the enemy still dies and shrinks.
    if (blackHole) {
        // The hole hangs under the enemy's parent and not the enemy itself, so the enemy's
        // shrinking does not scale it. It opens one unit above the enemy's position.
        engine::SceneObject* hole =
            blackHole->Instantiate(enemyAt.position() + engine::Vector3::up(),
                                   engine::Quaternion::Euler(90.0f, 0.0f, 0.0f), enemyAt.parent());
        if (hole) {
            hole->transform().SetLocalScale({0.5f, 1.0f, 1.0f});
            // The hole closes on the game's own clock, whatever becomes of the shot or the
            // enemy meanwhile.
            if (TimeManager* clock = TimeManager::KelInstance()) {
                engine::Timer::Register(
                    *clock, kHoleOpenSeconds, [ref = engine::Ref<engine::SceneObject>(hole)] {
                        engine::SceneObject* h = ref.Get();
                        if (!h) return;
                        engine::Tweens::Scale(h->transform(), 0.1f, kHoleCloseSeconds)
                            .OnComplete([ref] {
                                if (engine::SceneObject* gone = ref.Get()) gone->SetActive(false);
                            });
                    });
            }
        }
    }
    // The delay runs on this component, so it is started only while the component is active; the
    // death below does not depend on it.
    if (isActiveAndEnabled()) {
        DelayExtend::NewDelay(this, kSwallowDelay, [enemy = engine::Ref<Enemy>(attackedEnemy)] {
            Enemy* e = enemy.Get();
            if (!e) return;
            engine::Tweens::Scale(e->transform(), 0.5f, kSwallowSeconds).OnComplete([enemy] {
                if (Enemy* swallowed = enemy.Get()) swallowed->gameObject().SetActive(false);
            });
        });
    }
    attackedEnemy->Die();
    // True lets the ordinary damage go on as well.
    return true;
}
