// UIJumpTween: a control that hops twice, 2 s after it is first shown and then every 3 s (with
// the defaults), to draw the eye (the "tap" prompt, a free reward).
//
// One jump is four chained steps, each starting when the previous move ends, all with the tween
// id "UITweenJump" + the object's name: squash-stretch up, land, up again, land with a wobble.
//
// Depends on: RectTransform, the tween library.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class UIJumpTween : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rect;
    float timer = 2;
    float delayTime = 2;
    float loopbase = 3;
    float scaleX = 0.8f;
    float scaleY = 1.15f;
    float hight = 80;
    bool active = true;

    static void Describe(engine::TypeBuilder<UIJumpTween>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void JumpStep(int step);
};
