// EndScreenControls: the end-of-level screens' shared controls; see EndScreenControls.h.
#include "ui/EndScreenControls.h"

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
