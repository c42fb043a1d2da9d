// BulletBehaviour: an enemy's slow bullet (the Bullet pool's object, or a gun's own copy). It
// waits where it was made until SetDir fires it, then flies at 2 m/s along `dir` and costs the
// heroine 1 hit point when it reaches her. A web that meets a fired bullet knocks it back the
// way it came at the same speed, wrapped in web (`silkMask`), onto the layer "Silk" (it passes
// the heroine and other webs from then on) and deadly: the first enemy body part it enters dies
// and is thrown along its flight. A bullet not yet fired swallows a web that touches it.
//
// Once fired, the bullet holds its velocity every frame; a knocked-back bullet with
// `isOpenGravity` is given its speed once and left to fall. A bullet that has travelled
// `maxTravel` from where it was fired, or fallen below `lowestY`, is put away (deactivated)
// so a miss costs no draws for the rest of the level.
//
// Depends on: ThrowingThingsBase, IPoolObjectBehaviour, PropBase (ShotOf), SilkBehaviour,
// RagdollPartBehaviour, Enemy, EventManager, GameManager, TimeManager, VibratorManager, physics.
#pragma once

#include <any>
#include <vector>

#include "managers/IPoolObjectBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "props/ThrowingThingsBase.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class BulletBehaviour : public ThrowingThingsBase, public IPoolObjectBehaviour {
public:
    /// Flight speed, m/s, both ways.
    static constexpr float kSpeed = 2.0f;
    /// Hit points a bullet costs the heroine.
    static constexpr int kDamage = 1;
    /// The push a killed body part gets along the bullet's flight, N.
    static constexpr float kKillPush = 10000.0f;

    /// Unit flight direction; zero until fired.
    engine::Vector3 dir;
    /// The web wrapping shown on a knocked-back bullet (authored).
    engine::Ref<engine::SceneObject> silkMask;
    /// The flight trail, shown while it flies (authored).
    engine::Ref<engine::SceneObject> partical;
    /// Its body (found on the bullet when unset).
    engine::Ref<engine::RigidBody> myRigibody;
    /// A knocked-back bullet falls under gravity.
    bool isOpenGravity = false;
    /// It kills enemies: set by a knock-back.
    bool isCanAttackEnemy = false;
    /// Metres from its firing point after which a flying bullet is put away.
    float maxTravel = 40.0f;
    /// Height below which a flying bullet is put away, m.
    float lowestY = -20.0f;
    /// The game runs slowed while this bullet flies at her (a gun in a weightless level); the
    /// bullet brings normal speed back once it hits her, is knocked back or is put away.
    bool isSlowMotion = false;

    static void Describe(engine::TypeBuilder<BulletBehaviour>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Fires the bullet along `_dir` (any length); its up axis turns along the flight.
    void SetDir(engine::Vector3 _dir);
    /// Knocked back: the way it came, deadly to enemies, on the layer "Silk".
    void BeParry() override;
    /// Whether it has been fired and not knocked back yet: the one the heroine must stop.
    bool IsIncoming() const;

    void OnInstant() override;
    void OnSpawn(const std::vector<std::any>& args) override;
    void OnDeSpawn() override;

private:
    engine::RigidBody* Body();
    /// Normal speed again, if this bullet slowed the game.
    void EndSlowMotion();
    /// Deactivates the bullet.
    void PutAway();

    engine::Vector3 firedAt_;
    bool falling_ = false;
};
