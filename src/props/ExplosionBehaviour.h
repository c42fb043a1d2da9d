// ExplosionBehaviour: a bomb. Hit() sets it off at once: the bang, a short hit-stop, the camera
// shake, the fireball, and a blast of radius `redius` around the bomb's body that detonates
// whatever it reaches (ICanBeDetonate): living enemies with 5000 × `magnitudeOfForce`, an enemy
// held by a web and anything else with the plain force; dead enemies and loose ragdoll parts
// are left alone. Every call explodes again: the callers decide how often a bomb goes off.
//
// A carried bomb pulses its warning mark over the carrier. A thrown one flies at `dir` / 3 each
// frame (`isCanMove`); its sphere collider meets what it flies into: a web knocks it back
// (BeParry: it falls back among the enemies and goes off 1 s later), the heroine takes the bang
// and 2 hit points. Boom() arms the 1 s fuse on the bomb's one handler-based delay, so a second
// Boom within that second starts the wait again and one bang follows.
//
// Depends on: ICanBeDetonate, Enemy, RagdollPartBehaviour, SilkBehaviour, ObjectPoolManager,
// TimeManager, DelayExtend, EventManager, GameManager (sound, camera), VibratorManager.
#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "props/ThrowingThingsBase.h"

namespace engine {
class Collider;
class Collision;
class RigidBody;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class ExplosionBehaviour : public ThrowingThingsBase {
public:
    /// Blast radius (m).
    float redius = 5.0f;
    /// The bomb's body; the blast is centred on it (the bomb's own object when unset).
    engine::Ref<engine::RigidBody> explosionRigibody;
    /// The warning mark over an enemy that carries this bomb.
    engine::Ref<engine::SceneObject> exclamationPoint;
    /// The bomb can still hurt the heroine.
    bool attackPlaye = true;
    /// The bomb is flying at the heroine.
    bool isCanMove = false;
    /// Flight vector; the velocity is dir / 3.
    engine::Vector3 dir;
    /// Scale of the fireball.
    engine::Vector3 effectScale = engine::Vector3::one();
    /// Detonation force; living enemies get 5000 times this.
    int32_t magnitudeOfForce = 200;

    /// Multiplier of `magnitudeOfForce` for a living enemy in reach.
    static constexpr float kEnemyForceScale = 5000.0f;
    /// Seconds from Boom() to the bang.
    static constexpr float kFuseSeconds = 1.0f;
    /// Hit points a bomb takes from the heroine.
    static constexpr int kPlayerDamage = 2;

    static void Describe(engine::TypeBuilder<ExplosionBehaviour>& t);

    /// Explodes now.
    void Hit();
    /// Arms the fuse: the bomb falls and explodes kFuseSeconds later; a second call restarts
    /// the wait.
    void Boom();
    /// Knocked back the way it came: it falls among the enemies and its fuse starts.
    void BeParry() override;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Where the blast is centred: the bomb's body, or the bomb itself.
    engine::Vector3 BlastCentre() const;

private:
    void Blast();
    /// What a flying bomb does with what it flew into (a web, the heroine).
    void Meet(engine::SceneObject* other);
    engine::RigidBody* Body() const;
};
