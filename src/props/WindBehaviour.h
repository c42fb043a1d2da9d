// WindBehaviour: a wind machine. A web on it starts its fans, and every enemy in the box of
// its wind is blown off its feet and up into the air; it dies on landing (it counts as flung
// a second later) or, at the latest, 2 s after the gust.
//
// The box is `colliderT`'s box collider, read at the shot with half-extents the collider's
// full size; each enemy found in it (see PropArea) is blown once.
//
// Depends on: PropBase, PropArea, FanBehaviour, Enemy, DelayExtend, VibratorManager.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

class FanBehaviour;

class WindBehaviour : public PropBase {
public:
    /// The machine's fans, started on the trigger (authored).
    std::vector<engine::Ref<FanBehaviour>> fan;
    /// The object with the box collider that bounds the wind (authored).
    engine::Ref<engine::SceneObject> colliderT;

    /// Upward force on a blown enemy's hips, N.
    static constexpr float kGustForce = 20000.0f;
    /// Seconds after the gust at which a blown enemy counts as flung, and at which it dies.
    static constexpr float kFlungAfter = 1.0f;
    static constexpr float kDieAfter = 2.0f;

    static void Describe(engine::TypeBuilder<WindBehaviour>& t);

    void TriggerProp(SilkBehaviour* shot) override;
};
