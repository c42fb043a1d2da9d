// BulletBehaviour: firing, flight, the knock-back and what a bullet does to what it meets; see
// BulletBehaviour.h.
#include "props/BulletBehaviour.h"

#include "enemies/Enemy.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/TimeManager.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "player/SilkBehaviour.h"
#include "props/PropBase.h"

// Carries one bullet through waiting, flight and knock-back, told apart by two fields: a zero
// `dir` means waiting, and `isCanAttackEnemy` means knocked back. SetDir starts the flight, Update
// renews the speed and checks the limits, and OnTriggerEnter either ends the flight through
// PutAway or turns it round through BeParry. PutAway stops and hides the bullet but leaves the
// knock-back state as it is; OnSpawn clears that, so it has to run before a knocked-back bullet is
// fired afresh.
SILK_COMPONENT(BulletBehaviour);

void BulletBehaviour::Describe(engine::TypeBuilder<BulletBehaviour>& t) {
    t.Base<ThrowingThingsBase>()
        .Field("dir", &BulletBehaviour::dir)
        .Field("silkMask", &BulletBehaviour::silkMask)
        .Field("partical", &BulletBehaviour::partical)
        .Field("myRigibody", &BulletBehaviour::myRigibody)
        .Field("isOpenGravity", &BulletBehaviour::isOpenGravity)
        .Field("isCanAttackEnemy", &BulletBehaviour::isCanAttackEnemy)
        .Field("maxTravel", &BulletBehaviour::maxTravel)
        .Field("lowestY", &BulletBehaviour::lowestY);
}

engine::RigidBody* BulletBehaviour::Body() {
    // Looked up once and then cached. It can still be null on an object without a rigid body, so
    // code that uses the result tests it first.
    if (!myRigibody) myRigibody = GetComponent<engine::RigidBody>();
    return myRigibody.Get();
}

void BulletBehaviour::Start() {
    Body();
    if (engine::SceneObject* mask = silkMask.Get(); mask && !isCanAttackEnemy)
        mask->SetActive(false);
}

void BulletBehaviour::OnInstant() {
    if (engine::SceneObject* trail = partical.Get()) trail->SetActive(false);
    Body();
}

void BulletBehaviour::OnSpawn(const std::vector<std::any>& /*args*/) {
    if (engine::SceneObject* mask = silkMask.Get()) mask->SetActive(false);
    if (engine::SceneObject* trail = partical.Get()) trail->SetActive(false);
    // A returned bullet may have been knocked back last time: it starts harmless to enemies and
    // on its own layer again.
    isCanAttackEnemy = false;
    isSlowMotion = false;
    falling_ = false;
    gameObject().SetLayerRecursively(engine::LayerMask::NameToLayer("Bullet"));
    if (engine::RigidBody* body = Body()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
        body->SetVelocity({});
        // The freeze is OR-ed in, so constraints already on the body stay. Physics then cannot
        // turn the bullet, and its heading comes from SetDir and BeParry.
        body->SetConstraints(body->constraints() | engine::FreezeRotation);
    }
    dir = engine::Vector3::zero();
}

void BulletBehaviour::OnDeSpawn() {
    if (engine::SceneObject* trail = partical.Get()) trail->SetActive(false);
    if (engine::RigidBody* body = Body()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    dir = engine::Vector3::zero();
}

void BulletBehaviour::SetDir(engine::Vector3 _dir) {
    // A vector shorter than about 0.000001 gives no usable heading, so the call is dropped and a
    // waiting bullet goes on waiting. Any other length is normalized: (0, 0, 5) becomes (0, 0, 1)
    // and flies at 2 m/s, not 10.
    if (_dir.sqrMagnitude() < 1e-12f) return;
    dir = _dir.normalized();
    firedAt_ = transform().position();
    transform().SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), dir));
}

bool BulletBehaviour::IsIncoming() const {
    return dir.sqrMagnitude() > 0.0f && !isCanAttackEnemy && gameObject().activeInHierarchy();
}

void BulletBehaviour::Update() {
    if (dir.sqrMagnitude() == 0.0f) return;
    if (engine::SceneObject* trail = partical.Get(); trail && !trail->activeSelf())
        trail->SetActive(true);
    // A falling bullet keeps the speed it was knocked back with and lets gravity bend it.
    if (engine::RigidBody* body = Body(); body && !falling_) body->SetVelocity(dir * kSpeed);

    const engine::Vector3 here = transform().position();
    // The distance is the straight line from `firedAt_`, not the path flown. At the default 40 m
    // and 2 m/s a straight flight lasts about 20 s, and BeParry moves `firedAt_`, so the way back
    // gets the full range again.
    if ((here - firedAt_).magnitude() > maxTravel || here.y < lowestY) PutAway();
}

void BulletBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (const GameManager* game = GameManager::KelInstance(); game && game->gameOver) return;
    engine::SceneObject* o = &other.gameObject();
    SilkBehaviour* shot = PropBase::ShotOf(o);

    // Waiting in the gun: a web that touches it is swallowed, nothing else happens.
    if (dir.sqrMagnitude() == 0.0f) {
        if (shot) {
            VibratorManager::Trigger(1);
            shot->Conceal();
            shot->NoSpining(true);
        }
        return;
    }

    // This test comes before the one on `isCanAttackEnemy`, so a knocked-back bullet would cost
    // her a hit point too if it met her; the layer change in BeParry is what keeps them apart.
    if (o->CompareTag("Player")) {
        VibratorManager::Trigger(1);
        EndSlowMotion();
        EventManager::Broadcast<int>(EventID::PlayerReduceHp, kDamage);
        PutAway();
        return;
    }
    if (shot && !isCanAttackEnemy) {
        VibratorManager::Trigger(1);
        if (engine::SceneObject* mask = silkMask.Get()) mask->SetActive(true);
        shot->Conceal();
        shot->NoSpining(true);
        BeParry();
        return;
    }
    // Deadly after a knock-back: the first living body part it enters dies and flies on with it.
    if (!isCanAttackEnemy) return;
    Enemy* enemy = PropBase::LivingEnemyOf(o);
    if (!enemy) return;
    VibratorManager::Trigger(1);
    // Worked out before PutAway, which zeroes both `dir` and the velocity. A falling bullet's
    // `dir` still holds the heading of the knock-back, so the body's real velocity is preferred
    // and `dir` serves when there is no body or it hardly moves.
    engine::Vector3 push = dir;
    if (engine::RigidBody* body = Body()) {
        if (body->velocity().sqrMagnitude() > 1e-8f) push = body->velocity().normalized();
    }
    enemy->Die();
    if (engine::RigidBody* part = other.attachedRigidbody()) part->AddForce(push * kKillPush);
    PutAway();
}

void BulletBehaviour::BeParry() {
    EndSlowMotion();
    dir = -dir;
    firedAt_ = transform().position();
    transform().SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), dir));
    isCanAttackEnemy = true;
    // On the webs' layer it passes the heroine and the other webs.
    gameObject().SetLayerRecursively(engine::LayerMask::NameToLayer("Silk"));
    if (engine::RigidBody* body = Body()) {
        if (isOpenGravity) {
            body->SetUseGravity(true);
            falling_ = true;
        }
        // A falling bullet gets its speed here and nowhere else, since Update skips it. One that
        // came in along (0, 0, 1) leaves with velocity (0, 0, -2).
        body->SetVelocity(dir * kSpeed);
    }
}

void BulletBehaviour::EndSlowMotion() {
    if (!isSlowMotion) return;
    // Clearing the flag makes later calls do nothing: after a hit on the heroine, the second call,
    // from PutAway, leaves the game's speed alone.
    isSlowMotion = false;
    if (TimeManager* time = TimeManager::KelInstance()) time->SetTimeImmediate(1.0f);
}

void BulletBehaviour::PutAway() {
    EndSlowMotion();
    dir = engine::Vector3::zero();
    if (engine::RigidBody* body = Body()) body->SetVelocity({});
    gameObject().SetActive(false);
}
