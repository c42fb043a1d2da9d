// Entity: hit points, death with its hit-stop, and animator parameters; see Entity.h.
#include "player/Entity.h"

#include <string_view>

#include "managers/DelayExtend.h"
#include "managers/TimeManager.h"
#include "persistence/VibratorManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(Entity);

namespace {

// While one of these plays, the character is busy reacting and new triggers are dropped.
constexpr std::string_view kBusyStates[] = {"Spat In Face", "Hit"};

}  // namespace

void Entity::Describe(engine::TypeBuilder<Entity>& t) {
    t.Field("Maxhp", &Entity::Maxhp)
        .Field("attackInterval", &Entity::attackInterval)
        .Field("moveSpeed", &Entity::moveSpeed)
        .Field("ATK", &Entity::ATK)
        .Field("myAnimator", &Entity::myAnimator);
}

void Entity::Awake() {
    living = true;
    hp = Maxhp;
}

void Entity::ReduceHp(engine::SceneObject* /*silk*/, engine::SceneObject* /*injuredPart*/,
                      int _hp) {
    VibratorManager::InTrigger(3);
    hp -= _hp;
    if (hp == 0) Die();
}

void Entity::RestoreHp(int _hp) {
    hp += _hp;
}

void Entity::Die() {
    // The hit-stop starts a moment after the blow so the blow itself reads before time slows.
    DelayExtend::NewDelay(this, 0.1f,
                          [] { TimeManager::KelInstance()->TimePauseAndStart(0.1f, 0.1f, 0.0f); });
    VibratorManager::InTrigger(3);
    living = false;
}

void Entity::ChangeAnimator(AnimatorType type, const char* aniName, bool isTrue) {
    engine::Animator* animator = myAnimator.Get();
    if (!animator || !aniName) return;
    if (type == AnimatorType::aBool) {
        animator->SetBool(aniName, isTrue);
        return;
    }
    for (std::string_view busy : kBusyStates) {
        if (animator->currentStateName() == busy) return;
    }
    animator->SetTrigger(aniName);
}
