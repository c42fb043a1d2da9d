// EnemyPartNets: gives every physical part of an enemy's ragdoll its body-part component and its
// own web wrapping. The ragdoll's parts only exist once the active ragdoll has built them, so
// the template cannot author them: at Start this component builds the ragdoll if it is not
// built yet, puts a RagdollPartBehaviour bound to the enemy on each part that lacks one, and
// gives each part without a `partNet` a copy of `netTemplate`, hidden, on the visible bone the
// part follows, centred on the part and sized to its collider (so the net rides with the body
// whether the animation or the ragdoll shows it). The head part also gets the tag "Head".
//
// Safe to run beside the enemy's own part set-up in any order: parts that already carry a
// bound behaviour or a net keep them.
//
// Depends on: Enemy, RagdollPartBehaviour, ActiveRagdoll (muscles), physics colliders,
// Template, Log.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class ActiveRagdoll;
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class EnemyPartNets : public engine::Component {
public:
    /// The enemy the parts belong to (authored; usually the root).
    engine::Ref<Enemy> enemy;
    /// Its ragdoll (authored; on the animated body).
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    /// One web wrapping of 1 m across, copied per part (authored; "Enemy/PartNet").
    std::shared_ptr<const engine::Template> netTemplate;
    /// How much larger than the part's collider its net is (1.15: a little proud of the skin).
    float sizeMargin = 1.15f;

    static void Describe(engine::TypeBuilder<EnemyPartNets>& t);

    void Start() override;
    /// Does Start's work now (idempotent); false when there is no ragdoll to dress.
    bool Dress();
};
