// Entity: what the heroine and the enemies share — hit points, the shot timer, walking speed,
// attack strength and the animator — and the base reactions to damage and death.
//
// Hit points drop by ReduceHp; reaching exactly 0 calls Die. Die marks the entity dead after a
// short hit-stop (0.1 s later, 0.1 s at a tenth of the speed) and a strong vibration.
// ChangeAnimator sets a bool or fires a trigger; a character in the middle of being hit or spat
// at ("Hit", "Spat In Face") ignores new triggers.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

enum class AnimatorType : int { aBool = 0, aTrigger = 1 };

class Entity : public engine::Component {
public:
    /// Full hit points (authored).
    int Maxhp = 3;
    int hp = 3;
    /// Seconds between two shots (authored).
    float attackInterval = 0.2f;
    /// Seconds since the last shot; counts up until it passes attackInterval.
    float attackTime = 0.0f;
    /// Walking speed, units per second (authored).
    float moveSpeed = 3.5f;
    /// Attack strength (authored).
    float ATK = 1.0f;
    engine::Ref<engine::Animator> myAnimator;
    bool living = true;

    static void Describe(engine::TypeBuilder<Entity>& t);

    /// living = true, hp = Maxhp.
    void Awake() override;

    /// Damage by `silk` (the web shot's object) on `injuredPart` (the body part's object).
    virtual void ReduceHp(engine::SceneObject* silk, engine::SceneObject* injuredPart, int _hp);
    virtual void RestoreHp(int _hp);
    virtual void Die();
    virtual void ChangeAnimator(AnimatorType type, const char* aniName, bool isTrue);
};
