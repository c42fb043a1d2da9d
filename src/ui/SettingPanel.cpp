// SettingPanel: the settings screen; see SettingPanel.h.
#include "ui/SettingPanel.h"

#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/PublisherSdk.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"

// Shows and hides the settings card with two-step tween chains and turns button clicks into calls
// on GameManager and PublisherSdk. Awake looks the buttons up and then binds them; Start fills in
// the texts. The show and hide chains share one tween id, and each kills that id first, so a quick
// reopen or close replaces whatever step was running. The sound switch itself lives in
// GameManager, and the panel's pictures are refreshed from it on each show.
SILK_COMPONENT(SettingPanel);

void SettingPanelComponents::Awake() {
    UIPanel::Awake();
    escBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("SettingPanelBG/Esc"));
    audioBtnBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("SettingPanelBG/AudioBtn"));
    vibratorBtnBtn_ = engine::Ref<engine::Button>(
        FindChildComponent<engine::Button>("SettingPanelBG/VibratorBtn"));
    privacyPolicyButtonBtn_ = engine::Ref<engine::Button>(
        FindChildComponent<engine::Button>("SettingPanelBG/PrivacyPolicyButton"));
    dataSettingBtn_ = engine::Ref<engine::Button>(
        FindChildComponent<engine::Button>("SettingPanelBG/DataSetting"));
    // This must come last: the button getters return the stored refs without searching, so binding
    // earlier would find null and silently skip the buttons. The call is virtual and reaches
    // SettingPanel's version.
    BindButtonEvent();
}

void SettingPanel::Describe(engine::TypeBuilder<SettingPanel>& t) {
    t.Field("audioBtnOnSprite", &SettingPanel::audioBtnOnSprite)
        .Field("audioBtnOffSprite", &SettingPanel::audioBtnOffSprite)
        .Field("audioBtnOnBGSprite", &SettingPanel::audioBtnOnBGSprite)
        .Field("audioBtnOffBGSprite", &SettingPanel::audioBtnOffBGSprite);
}

void SettingPanel::BindButtonEvent() {
    if (engine::Button* b = EscBtn()) b->onClick.AddListener(*this, [this] { OnEscBtnClick(); });
    if (engine::Button* b = AudioBtnBtn()) {
        b->onClick.AddListener(*this, [this] { OnAudioBtnClick(); });
    }
    if (engine::Button* b = PrivacyPolicyButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnPrivacyPolicyButtonClick(); });
    }
    if (engine::Button* b = DataSettingBtn()) {
        b->onClick.AddListener(*this, [this] { OnDataSettingClick(); });
    }
}

void SettingPanel::Start() {
    // The texts are read once here; a language change after Start does not reach them through this
    // panel.
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* title = TitleText()) title->SetText(texts->GetString(texts->SETTINGS));
    if (engine::Text* caption = ExplainText()) {
        caption->SetText(texts->GetString(texts->PrivacySettings));
    }
}

void SettingPanel::Update() {
    engine::Image* data = DataSettingImg();
    if (!data) return;
    // Polled each frame because the answer can change while the panel is open. The Image and the
    // Button sit on the same child, so switching its object hides both, and SetActive is called
    // only when the state differs.
    const bool required = engine::PublisherSdk::IsTrackingPermissionRequired();
    if (data->gameObject().activeSelf() != required) data->gameObject().SetActive(required);
}

void SettingPanel::LShow() {
    // A hide still running would close the panel under the new show.
    engine::TweenManager::Get().Kill(kTweenId);
    UIPanel::LShow();
    // Both branches write back the value just read; the call is made for the pictures, which may
    // be out of step with the switch.
    if (GameManager::KelInstance()->AudioIsOpen()) {
        OpenAudio();
    } else {
        CloseAudio();
    }
    engine::Image* card = SettingPanelBGImg();
    engine::Image* dim = PannelBGImg();
    // The card is shrunk to nothing before the fade, or it would stand at full size while the
    // background darkens.
    if (card) card->transform().SetLocalScale(engine::Vector3::zero());
    // The card grows from the fade's completion, so without a background it would stay at zero
    // scale; it is put at full size at once instead.
    if (!dim) {
        if (card) card->transform().SetLocalScale(engine::Vector3::one());
        return;
    }
    // Only alpha changes, so the authored tint stays. Starting from 0 also clears whatever alpha
    // an interrupted hide left behind.
    engine::Color clear = dim->color();
    clear.a = 0;
    dim->SetColor(clear);
    engine::Ref<engine::Image> cardRef(card);
    engine::UITweens::Fade(*dim, kDimAlpha, kFadeSeconds).SetId(kTweenId).OnComplete([cardRef] {
        if (engine::Image* c = cardRef.Get()) {
            // The growth carries the same id as the fade, so LHide can stop the show in either
            // step. OutBack takes the card slightly past full size before it settles at 1, and the
            // whole show lasts 0.1 + 0.3 = 0.4 s.
            engine::Tweens::Scale(c->transform(), 1.0f, kScaleSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetId(kTweenId);
        }
    });
}

void SettingPanel::LHide() {
    engine::TweenManager::Get().Kill(kTweenId);
    engine::Image* card = SettingPanelBGImg();
    engine::Ref<engine::Image> dimRef(PannelBGImg());
    // The base step closes the panel (and runs the caller's hide callback) once both are done.
    auto fadeThenClose = [this, dimRef] {
        engine::Image* dim = dimRef.Get();
        if (!dim) {
            // The qualified call goes to the base step directly; a plain LHide() would come back
            // to this override and start hiding again.
            UIPanel::LHide();
            return;
        }
        engine::UITweens::Fade(*dim, 0.0f, kFadeSeconds).SetId(kTweenId).OnComplete([this] {
            UIPanel::LHide();
        });
    };
    // Without a card there is nothing to shrink, so hiding starts at the fade; if the background
    // is missing too, the panel closes within this call.
    if (!card) {
        fadeThenClose();
        return;
    }
    engine::Tweens::Scale(card->transform(), 0.0f, kScaleSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(kTweenId)
        .OnComplete(fadeThenClose);
}

void SettingPanel::OpenAudio() {
    GameManager* game = GameManager::KelInstance();
    // The feedback is triggered before the switch is written, here and in CloseAudio, so it runs
    // while the switch still has its old value.
    game->ButtonTrigger(true);
    if (engine::Image* button = AudioBtnImg()) button->SetSprite(audioBtnOnSprite);
    // Despite their names, the BG sprites go on the icon, and the plain on and off sprites go on
    // the button itself.
    if (engine::Image* icon = AudioBtnIconImg()) icon->SetSprite(audioBtnOnBGSprite);
    game->SetAudioIsOpen(true);
}

void SettingPanel::CloseAudio() {
    GameManager* game = GameManager::KelInstance();
    game->ButtonTrigger(true);
    if (engine::Image* button = AudioBtnImg()) button->SetSprite(audioBtnOffSprite);
    if (engine::Image* icon = AudioBtnIconImg()) icon->SetSprite(audioBtnOffBGSprite);
    game->SetAudioIsOpen(false);
}

void SettingPanel::OnAudioBtnClick() {
    // The picture tells the state; content without the pictures goes by the switch itself.
    const engine::Image* button = AudioBtnImg();
    // Sprites are compared by identity, not by content. If the button shows the off sprite,
    // showsOn is false and the click opens the sound; if it shows the on sprite, the click closes
    // it.
    const bool showsOn = button && audioBtnOnSprite ? button->sprite() == audioBtnOnSprite
                                                    : GameManager::KelInstance()->AudioIsOpen();
    if (showsOn) {
        CloseAudio();
    } else {
        OpenAudio();
    }
}

void SettingPanel::OnEscBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
}

void SettingPanel::OnPrivacyPolicyButtonClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    engine::PublisherSdk::OpenPrivacySettings();
}

void SettingPanel::OnDataSettingClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    // Nothing is hidden here: Update removes the button once the publisher stops asking for the
    // permission.
    engine::PublisherSdk::RequestTrackingPermission();
}
