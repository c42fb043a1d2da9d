// TransitionPanel: a full-screen change of scene: the spider drops on its thread while the
// screen closes into a circle (HoleMaskPanel); once closed the show callback runs (the caller
// changes what lies behind) and the panel hides itself, which opens the circle again while the
// spider climbs back; the panel deactivates once open.
//
//   TransitionPanel::ShowPanel().OnPanelShow(CallBack<>(owner, [] { ...change... }));
//
// Show: the spider moves to anchored y = -(canvas height) × 0.5 and the thread stretches to
// y scale 9, both over 0.5 s (linear), while the ring closes from 0 to 1 around the centre's
// anchored position in 0.5 s. Hide: the spider moves back to anchored y = (its height) × 0.5,
// the thread to y scale 1, the ring opens from 1 to 0, 0.5 s each; then the base hide step.
//
// Fields: canvas (the overlay's root rectangle; the parent canvas when not set), holeMaskPanel
// (the child "HoleMaskPanel" when not set). Children: "Spider", "Net" (the thread), "Center",
// "HoleMaskPanel", "HoleMaskPanel/HoleMask".
//
// Depends on: UIPanel, HoleMaskPanel, the tween library.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/HoleMaskPanel.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TransitionPanelComponents : public UIPanel {
public:
    engine::Image* SpiderImg() { return LazyChild(spiderImg_, "Spider"); }
    engine::Image* NetImg() { return LazyChild(netImg_, "Net"); }
    engine::RectTransform* CenterRect() { return LazyChild(centerRect_, "Center"); }
    engine::RectTransform* HoleMaskPanelRect() {
        return LazyChild(holeMaskPanelRect_, "HoleMaskPanel");
    }
    engine::RectTransform* HoleMaskRect() {
        return LazyChild(holeMaskRect_, "HoleMaskPanel/HoleMask");
    }

private:
    engine::Ref<engine::Image> spiderImg_;
    engine::Ref<engine::Image> netImg_;
    engine::Ref<engine::RectTransform> centerRect_;
    engine::Ref<engine::RectTransform> holeMaskPanelRect_;
    engine::Ref<engine::RectTransform> holeMaskRect_;
};

class TransitionPanel : public TransitionPanelComponents, public PanelStatics<TransitionPanel> {
public:
    static constexpr const char* kTweenId = "TransitionPanelTween";
    static constexpr float kSeconds = 0.5f;
    /// The thread's y scale with the spider down.
    static constexpr float kThreadStretch = 9.0f;

    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<HoleMaskPanel> holeMaskPanel;

    static void Describe(engine::TypeBuilder<TransitionPanel>& t);

    void Awake() override;

protected:
    void LShow() override;
    void LHide() override;

private:
    engine::Vector2 HoleCentre();
    void MoveSpider(float y, float threadScale);
    /// Counts shows, so the end of an earlier show's closing does not hide a later one twice.
    int generation_ = 0;
};
