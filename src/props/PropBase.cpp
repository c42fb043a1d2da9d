// PropBase: the trigger contract, the base contact step and the first-use hint; see PropBase.h.
#include "props/PropBase.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/TimeManager.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

// Carries a prop from its first-use hint to its armed state. A contact enters through
// OnCollisionEnter, ShotOf decides whether it is a web, and the virtual TriggerProp lets the
// derived prop act before the shot is concealed. The flags and the shot stored by the base
// TriggerProp are what derived props read afterwards. The static lookups and the hint and
// slow-motion helpers serve those props too.
SILK_COMPONENT(PropBase);

namespace {

constexpr const char* kHintPannel = "HintPannel";
/// The hit-stop of a prop's strong hit.
constexpr float kHitStopRate = 0.1f;
constexpr float kHitStopSeconds = 0.2f;

}  // namespace

void PropBase::Describe(engine::TypeBuilder<PropBase>& t) {
    t.Field("isTrigger", &PropBase::isTrigger)
        .Field("attack", &PropBase::attack)
        .Field("silk", &PropBase::silk)
        .Field("hintLight", &PropBase::hintLight)
        .Field("triggerMaterial", &PropBase::triggerMaterial)
        .Field("hintAttack", &PropBase::hintAttack)
        .Field("reach", &PropBase::reach);
}

void PropBase::OnCollisionEnter(const engine::Collision& collision) {
    const GameManager* game = GameManager::KelInstance();
    // Without a GameManager the contact is still handled; only a game known to be over blocks it.
    if (game && game->gameOver) return;
    SilkBehaviour* shot = ShotOf(collision.gameObject);
    if (!shot) return;
    VibratorManager::Trigger(1);
    TriggerProp(shot);
    // Concealed last, so TriggerProp overrides work with the shot before it is stopped.
    shot->Conceal();
}

void PropBase::TriggerProp(SilkBehaviour* shot) {
    if (engine::SceneObject* light = hintLight.Get()) {
        // The look changes only if the indicator, its renderer and the material are all there; the
        // prop is triggered either way.
        if (auto* renderer = light->GetComponent<engine::MeshRenderer>();
            renderer && triggerMaterial)
            renderer->SetSharedMaterial(triggerMaterial);
    }
    if (shot && shot->superPower() == SuperPower::HeadShot) {
        if (engine::SceneObject* power = shot->prop.Get()) power->SetActive(false);
    }
    // There is no guard against a second call here: it would arm the prop again and replace the
    // stored shot. Overrides that must run once, such as those of LightBehaviour and
    // SpineBehaviour, return early on isTrigger before calling this.
    isTrigger = true;
    attack = true;
    silk = shot;
}

engine::Vector3 PropBase::AimPoint() const {
    if (const engine::SceneObject* point = hintAttack.Get()) return point->transform().position();
    return transform().position();
}

Enemy* PropBase::LivingEnemyOf(engine::SceneObject* part) {
    if (!part) return nullptr;
    // Only the object itself is searched, not its parents, so a collider without a
    // RagdollPartBehaviour gives none even if it sits below an enemy.
    auto* bodyPart = part->GetComponent<RagdollPartBehaviour>();
    Enemy* enemy = bodyPart ? bodyPart->enemy.Get() : nullptr;
    return enemy && enemy->living ? enemy : nullptr;
}

SilkBehaviour* PropBase::ShotOf(engine::SceneObject* other) {
    // The layer is checked on the touched object itself; only the component may sit higher up.
    if (!other || other->layer() != engine::LayerMask::NameToLayer("Silk")) return nullptr;
    return other->GetComponentInParent<SilkBehaviour>();
}

void PropBase::ShowFirstUseHint(const SaveKeys::Flag& key, engine::Vector3 at,
                                std::string_view text, float scale) const {
    // The key is read here but not written. Props write it in TriggerProp, so a hint that was
    // shown but not acted on appears again at the next Init.
    if (key.Read() || isTrigger) return;
    if (UIPanel* hint = UIManager::FindPanel(kHintPannel)) {
        hint->Show({at, std::string(text), std::string("3D"), scale});
    }
}

void PropBase::ShowFirstUseHint(const SaveKeys::Flag& key, std::string_view text,
                                float scale) const {
    if (const engine::SceneObject* point = hintAttack.Get())
        ShowFirstUseHint(key, point->transform().position(), text, scale);
}

void PropBase::HideHint() {
    if (UIPanel* hint = UIManager::FindPanel(kHintPannel); hint && hint->isShowIng) hint->Hide();
}

void PropBase::HitStopAfter(float delay) {
    // The callback captures nothing and looks up the TimeManager when the delay ends; if there is
    // none by then, no slow motion happens.
    DelayExtend::NewDelay(this, delay, [] {
        if (TimeManager* time = TimeManager::KelInstance())
            time->TimePauseAndStart(kHitStopRate, kHitStopSeconds, 0.0f);
    });
}
