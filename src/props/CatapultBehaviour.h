// CatapultBehaviour: a plank on a lever. A web on the lever snaps the lever over and the plank
// springs up and forward, flinging every enemy standing on it along the plank's forward
// direction. Who stands on it is decided once, at the shot: the enemies found in the box over
// the plank (centred on `detectionCentre`, half the plank collider's size, unturned; see
// PropArea for how an enemy is found).
//
// The plank's collider is a trigger: it marks the box and lets webs and ragdolls through. The
// web hits the prop's own box collider, around the lever.
//
// Depends on: PropBase, PropArea, Enemy, VibratorManager, engine tweens.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

class CatapultBehaviour : public PropBase {
public:
    /// The throwing plank, with a box collider whose size gives the box (authored).
    engine::Ref<engine::SceneObject> plank;
    /// The lever (authored).
    engine::Ref<engine::SceneObject> switchTra;
    /// The middle of the box over the plank (authored).
    engine::Ref<engine::SceneObject> detectionCentre;

    /// Force on a flung enemy's hips along the plank's forward direction, N.
    static constexpr float kThrowForce = 150000.0f;

    static void Describe(engine::TypeBuilder<CatapultBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;

    /// The distinct enemies standing in the box over the plank now.
    std::vector<Enemy*> EnemiesOnPlank() const;

private:
    /// Springs the plank forward and flings `riders` as it goes.
    void Throw(std::vector<engine::Ref<Enemy>> riders);
};
