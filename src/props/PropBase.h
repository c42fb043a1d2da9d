// PropBase: a level object that the heroine sets off with a web instead of shooting an enemy —
// a knife, a hammer, a saw, a gun, a sprayer, a lamp. The web touching it triggers it
// (TriggerProp), and from then on the prop does its own harm. Each combat position holds at
// most one prop (its last child that has one); the position calls Init() when the heroine
// arrives, which shows the prop's first-use hint once per installation. While untriggered, the
// prop's `hintAttack` point is where head-shot darts and the HUD's head-shot marker go.
//
// Trigger contract: every override of TriggerProp calls PropBase::TriggerProp, which lights
// the indicator, strips a head-shot dart of its power object, marks the prop triggered and
// deadly and keeps the shot. The base contact step ignores everything once the game is over;
// a web shot touching the prop vibrates, triggers it and is concealed (it stops and sparks).
// Props with a deadly contact of their own call the base contact step first.
//
// `reach` is the radius around the prop's own position in which it strikes: level authors put
// the prop's origin at the middle of what it hits, and the play bot waits for enemies there.
//
// Depends on: SilkBehaviour, GameManager, HintPannel (through UIManager), SaveKeys,
// VibratorManager, engine MeshRenderer, LayerMask.
#pragma once

#include <memory>
#include <string_view>

#include "persistence/SaveKeys.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
class Collision;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;
class SilkBehaviour;

class PropBase : public engine::Component {
public:
    /// A web has set the prop off.
    bool isTrigger = false;
    /// The prop's striking part is deadly now.
    bool attack = false;
    /// The web shot that set it off.
    engine::Ref<SilkBehaviour> silk;
    /// Indicator whose mesh renderer takes `triggerMaterial` on the trigger (authored, optional).
    engine::Ref<engine::SceneObject> hintLight;
    /// The indicator's triggered look (authored).
    std::shared_ptr<const engine::Material> triggerMaterial;
    /// The point to aim at: the first-use hint points here, head-shot darts and the HUD's
    /// head-shot marker go here while the prop is untriggered (authored).
    engine::Ref<engine::SceneObject> hintAttack;
    /// Radius around the prop's position in which it strikes, m (authored).
    float reach = 3.0f;

    static void Describe(engine::TypeBuilder<PropBase>& t);

    /// The base contact step; overrides call it first.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The trigger contract; every override calls it.
    virtual void TriggerProp(SilkBehaviour* shot);
    /// Called by the combat position when the heroine arrives there.
    virtual void Init() {}

    /// Where head-shot darts and the head-shot marker aim: `hintAttack`, or the prop itself.
    engine::Vector3 AimPoint() const;

    /// The living enemy a struck body part belongs to, or none (not a part, already dead).
    static Enemy* LivingEnemyOf(engine::SceneObject* part);
    /// Whether the web shot `other` is (its object or one above carries a SilkBehaviour on
    /// layer "Silk"); the shot, or none.
    static SilkBehaviour* ShotOf(engine::SceneObject* other);

protected:
    /// The first-use hint: unless `key` is set or the prop is triggered, the hint panel points
    /// at `at` with `text` (" " a rocking hand, "  " a press-and-drag hand) and `scale`.
    void ShowFirstUseHint(const SaveKeys::Flag& key, engine::Vector3 at, std::string_view text,
                          float scale) const;
    /// Shows the first-use hint at `hintAttack`; a prop without it has no hint.
    void ShowFirstUseHint(const SaveKeys::Flag& key, std::string_view text, float scale) const;
    /// Hides the hint panel if it is up; a scene without one has nothing to hide.
    static void HideHint();
    /// A short slow motion after a strong hit (rate 0.1 back to 1 over 0.2 s), `delay` s later,
    /// owned by this prop.
    void HitStopAfter(float delay);
};
