// The periodic double hop; see UIJumpTween.h.
#include "ui/UIJumpTween.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

// Counts a timer down in Update and starts a chain of four tween steps whenever it runs out. After
// that the chain drives itself: each step's move calls JumpStep for the next one, and the call
// with step 5 ends it.
SILK_COMPONENT(UIJumpTween);

void UIJumpTween::Describe(engine::TypeBuilder<UIJumpTween>& t) {
    t.Field("rect", &UIJumpTween::rect)
        .Field("delayTime", &UIJumpTween::delayTime)
        .Field("loopbase", &UIJumpTween::loopbase)
        .Field("scaleX", &UIJumpTween::scaleX)
        .Field("scaleY", &UIJumpTween::scaleY)
        .Field("hight", &UIJumpTween::hight)
        .Field("active", &UIJumpTween::active);
}

void UIJumpTween::Awake() {
    if (!rect) rect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void UIJumpTween::Start() {
    timer = delayTime;
}

void UIJumpTween::Update() {
    // Clearing `active` freezes the countdown, but a jump already under way still finishes.
    if (!active) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
        // The interval runs from the start of a jump, not its end. The four moves take 0.3 + 0.2 +
        // 0.3 + 0.2 = 1 s, so loopbase has to stay above that to keep jumps apart.
        timer = loopbase;
        JumpStep(1);
    }
}

// Steps 1 and 3 rise with a squash-stretch; 2 lands; 4 lands with a wobble. The next step
// starts when this step's move completes.
void UIJumpTween::JumpStep(int step) {
    engine::RectTransform* r = rect.Get();
    if (!r || step > 4) return;
    const std::string id = "UITweenJump" + name();
    const bool rising = step == 1 || step == 3;
    const float scaleSeconds = rising ? 0.3f : (step == 2 ? 0.2f : 0.3f);
    const float moveSeconds = rising ? 0.3f : 0.2f;
    const engine::Vector3 scale =
        rising ? engine::Vector3(scaleX, scaleY, 1) : engine::Vector3::one();

    engine::Tweens::Scale(r->transform(), scale, scaleSeconds)
        .SetEase(rising ? engine::Ease::OutQuad : engine::Ease::OutBack)
        .SetId(id);
    // Relative to the current position, so rises and landings cancel out: from y = 100 the steps
    // end at 180, 100, 180, 100.
    const float endY = r->anchoredPosition().y + (rising ? hight : -hight);
    engine::UITweens::AnchorPosY(*r, endY, moveSeconds)
        .SetEase(rising ? engine::Ease::OutQuad : engine::Ease::Linear)
        .SetId(id)
        .OnComplete([self = engine::Ref<UIJumpTween>(this), step] {
            // The component may be destroyed while the move runs; the Ref then yields null and the
            // chain stops.
            if (UIJumpTween* jump = self.Get()) jump->JumpStep(step + 1);
        });
}
