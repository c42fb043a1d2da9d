// EndScreenControls: the end-of-level screens' shared controls; see EndScreenControls.h.
#include "ui/EndScreenControls.h"

#include "ads/VideoManager.h"
#include "economy/VideoButtonHop.h"
#include "helpers/WidgetSteps.h"

void EndScreenControls::Awake() {
    UIPanel::Awake();
    nextBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/Next"));
    videoNextBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/VideoNext"));
    FindMoreButtons();
    BindButtonEvent();
}

void EndScreenControls::BindButtonEvent() {
    if (engine::Button* b = VideoNextBtn()) {
        b->onClick.AddListener(*this, [this] { OnVideoNextBtnClick(); });
    }
    if (engine::Button* b = NextBtn()) b->onClick.AddListener(*this, [this] { OnNextBtnClick(); });
}

void EndScreenControls::ResetButtons() {
    for (engine::Button* b : {VideoNextBtn(), NextBtn()}) {
        if (!b) continue;
        widget::SetScale(b, 0);
        b->SetInteractable(false);
    }
}

void EndScreenControls::FreezeButtons(engine::Vector2 at) {
    VideoButtonHop::Stop();
    if (engine::Button* video = VideoNextBtn()) {
        widget::SetAnchored(video, at);
        widget::SetScale(video, 1);
        video->SetInteractable(false);
    }
    if (engine::Button* next = NextBtn()) next->SetInteractable(false);
}

bool EndScreenControls::LightVideoOnceReady() {
    engine::Button* video = VideoNextBtn();
    engine::Button* next = NextBtn();
    if (video && next && VideoManager::KelInstance()->isHaveRewardedAds && !video->interactable() &&
        next->interactable()) {
        video->SetInteractable(true);
        return true;
    }
    return false;
}
