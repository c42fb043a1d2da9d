// HelpUIPannel: the pulsing help bubble; see HelpUIPannel.h.
#include "ui/HelpUIPannel.h"

#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"

// Keeps an endless scale tween on the bubble while the panel is shown, started in LShow and
// stopped through the stored handle in LHide.
SILK_COMPONENT(HelpUIPannel);

void HelpUIPannelComponents::Awake() {
    UIPanel::Awake();
    BindButtonEvent();
}

void HelpUIPannel::LShow() {
    UIPanel::LShow();
    engine::Image* bubble = BGImg();
    if (!bubble) return;
    tweener.Kill();
    // A killed pulse can stop part-way, so the scale returns to 1 first.
    bubble->transform().SetLocalScale(engine::Vector3::one());
    tweener = engine::Tweens::Scale(bubble->transform(), 1.1f, 0.5f)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void HelpUIPannel::LHide() {
    UIPanel::LHide();
    tweener.Kill();
}
