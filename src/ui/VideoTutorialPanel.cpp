// VideoTutorialPanel: the drag tutorial clip; see VideoTutorialPanel.h.
#include "ui/VideoTutorialPanel.h"

#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "ui/SpriteFramePlayer.h"

// Plays the tutorial clip and holds back the OK button: LShow starts the clip, scales the frame in
// and then starts a delay that reveals the button, whose click calls Hide. LHide stops the clip
// and sets playerIsCanAttack.
SILK_COMPONENT(VideoTutorialPanel);

void VideoTutorialPanelComponents::Awake() {
    UIPanel::Awake();
    okButtonBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("OKButton"));
    // Must follow the lookup: OKButtonBtn returns the stored reference without searching, so
    // binding earlier would add no handler.
    BindButtonEvent();
}

void VideoTutorialPanel::Describe(engine::TypeBuilder<VideoTutorialPanel>& t) {
    t.Field("hintDragVideo", &VideoTutorialPanel::hintDragVideo);
}

void VideoTutorialPanel::BindButtonEvent() {
    if (engine::Button* ok = OKButtonBtn()) {
        ok->onClick.AddListener(*this, [this] { OnOKButtonClick(); });
    }
}

void VideoTutorialPanel::OnOKButtonClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
}

void VideoTutorialPanel::LShow() {
    UIPanel::LShow();
    if (SpriteFramePlayer* clip = hintDragVideo.Get()) clip->Play();
    if (engine::Image* ok = OKButtonImg()) ok->gameObject().SetActive(false);
    // A show that replaces one still running must not get the older one's OK button early.
    const int generation = ++showGeneration_;
    auto showOk = [this, generation] {
        DelayExtend::NewDelay(this, kOkDelaySeconds, [this, generation] {
            // Hiding leaves the counter as it is, so isShowIng stops the button after a hide; the
            // counter catches a hide followed by a new show.
            if (generation != showGeneration_ || !isShowIng) return;
            if (engine::Image* ok = OKButtonImg()) ok->gameObject().SetActive(true);
        });
    };
    engine::Image* frame = VideoBGImg();
    if (!frame) {
        // With no frame to scale, the button comes after 2 s instead of 0.5 + 2 = 2.5 s.
        showOk();
        return;
    }
    frame->transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(frame->transform(), 1.0f, kScaleInSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(showOk);
}

void VideoTutorialPanel::LHide() {
    if (SpriteFramePlayer* clip = hintDragVideo.Get()) clip->Stop();
    UIPanel::LHide();
    // Runs after the hide callback, so it overrides a value set there.
    GameManager::KelInstance()->playerIsCanAttack = true;
}
