// GroudCracksBehaviour: a stretch of floor with a crack down its middle. A web on the crack
// splits it: the two halves slide 2 m apart in 0.3 s, stay open half a second and close again
// in 0.2 s. Whoever stood on it falls into what lies below; the floor itself harms nobody —
// an enemy with no ground under it dies of that, as every enemy does.
//
// The halves are floor ("Groud") colliders with no body of their own, moved by their
// transforms. The prop's own thin box over them (layer "Prop") is what a web touches; it is
// switched off when the floor opens.
//
// Depends on: PropBase, tweens.
#pragma once

#include "props/PropBase.h"

class GroudCracksBehaviour : public PropBase {
public:
    /// The two floor halves (authored).
    engine::Ref<engine::SceneObject> leftGround;
    engine::Ref<engine::SceneObject> rightGround;

    /// How far each half slides out, m; the seconds it takes, stays open, and closes.
    static constexpr float kOpenWidth = 2.0f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kStayOpen = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;

    static void Describe(engine::TypeBuilder<GroudCracksBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
};
