// TransitionPanel: the spider-and-circle transition; see TransitionPanel.h.
#include "ui/TransitionPanel.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITweens.h"

// Runs a show as a round trip: LShow lowers the spider and closes the ring, the ring's completion
// runs the show callback and calls Hide, and LHide plays the way back before the base step
// deactivates the object. Both directions share kTweenId and generation_, so starting one kills
// the spider and thread tweens of the other and makes its pending ring callback return early.
SILK_COMPONENT(TransitionPanel);

void TransitionPanel::Describe(engine::TypeBuilder<TransitionPanel>& t) {
    t.Field("canvas", &TransitionPanel::canvas)
        .Field("holeMaskPanel", &TransitionPanel::holeMaskPanel);
}

void TransitionPanel::Awake() {
    TransitionPanelComponents::Awake();
    if (!canvas) {
        if (engine::Canvas* root = GetComponentInParent<engine::Canvas>()) {
            canvas = engine::Ref<engine::RectTransform>(
                root->gameObject().GetComponent<engine::RectTransform>());
        }
    }
    if (!holeMaskPanel) {
        if (engine::RectTransform* rect = HoleMaskPanelRect()) {
            holeMaskPanel =
                engine::Ref<HoleMaskPanel>(rect->gameObject().GetComponent<HoleMaskPanel>());
        }
    }
}

engine::Vector2 TransitionPanel::HoleCentre() {
    engine::RectTransform* centre = CenterRect();
    return centre ? centre->anchoredPosition() : engine::Vector2();
}

// Spider and thread are handled apart, so a missing one does not hold back the other. Both tweens
// carry kTweenId, which is what Kill goes by.
void TransitionPanel::MoveSpider(float y, float threadScale) {
    if (engine::Image* spider = SpiderImg()) {
        if (engine::RectTransform* rect = spider->rectTransform()) {
            engine::UITweens::AnchorPosY(*rect, y, kSeconds)
                .SetEase(engine::Ease::Linear)
                .SetId(kTweenId);
        }
    }
    if (engine::Image* thread = NetImg()) {
        engine::Tweens::ScaleY(thread->transform(), threadScale, kSeconds)
            .SetEase(engine::Ease::Linear)
            .SetId(kTweenId);
    }
}

void TransitionPanel::LShow() {
    UIPanel::LShow();
    engine::TweenManager::Get().Kill(kTweenId);
    // A canvas 1920 high gives a target of -960; with no canvas the target is 0.
    const float height = canvas ? canvas->rect().height : 0.0f;
    MoveSpider(-height * 0.5f, kThreadStretch);
    const int generation = ++generation_;
    HoleMaskPanel* hole = holeMaskPanel.Get();
    auto closed = [this, generation] {
        // If this show took number 1 and a hide follows before the ring has closed, generation_ is
        // 2 and the callback does nothing.
        if (generation != generation_ || !isShowIng) return;
        InvokeShowAction();
        Hide();
    };
    if (!hole) {
        // No circle to close: the change happens at once, the spider still climbs back.
        closed();
        return;
    }
    hole->DoScaleFromTo(HoleCentre(), 0, 1, kSeconds)->OnComplete(CallBack<>(*this, closed));
}

void TransitionPanel::LHide() {
    engine::TweenManager::Get().Kill(kTweenId);
    float spiderHeight = 0;
    if (engine::Image* spider = SpiderImg()) {
        if (engine::RectTransform* rect = spider->rectTransform())
            spiderHeight = rect->rect().height;
    }
    MoveSpider(spiderHeight * 0.5f, 1.0f);
    const int generation = ++generation_;
    HoleMaskPanel* hole = holeMaskPanel.Get();
    auto open = [this, generation] {
        if (generation != generation_) return;
        // The mask goes before the base step because that step runs the hide callback, which may
        // show this panel again; done afterwards, this would hit the new show's ring.
        if (HoleMaskPanel* h = holeMaskPanel.Get()) h->HidePanel();
        UIPanel::LHide();
    };
    if (!hole) {
        open();
        return;
    }
    hole->DoScaleFromTo(HoleCentre(), 1, 0, kSeconds)->OnComplete(CallBack<>(*this, open));
}
