// SettingPanel: the settings screen — the game's sound-effect switch, the vibration switch, the
// publisher's privacy page and, where the publisher asks for one, the data-tracking permission.
//
// Child paths (below the panel):
//   PannelBG                                   dim background (Image)
//   SettingPanelBG                             the card (Image) and, below it,
//     Title (Text), Esc (Button, Image),
//     AudioBtn (Button, Image) with AudioBtnIcon and AudioBtnTriggerZone (Image),
//     VibratorBtn (Button, Image, VibratorBtnUI) with ButtonIcon and TriggerZone (Image),
//     PrivacyPolicyButton (Button, Image) with Explain (Text) and Lock (Image),
//     DataSetting (Button, Image) with DataText (Text)
//
// Showing re-applies the sound-effect switch with the button feedback (so opening the screen
// from a button gives that feedback twice), fades the background to half dark over 0.1 s and
// then grows the card from nothing over 0.3 s; hiding shrinks the card over 0.3 s, then clears
// the background over 0.1 s, then closes the panel. Both runs carry the id
// "SettingPanelBGImgTween". The vibration button is VibratorBtnUI's; the panel leaves it alone.
//
// Depends on: UIPanel, UIManager, GameManager, LanguageManager, engine PublisherSdk, Button,
// Image, Text, the tween library.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class SettingPanelComponents : public UIPanel {
public:
    engine::Button* EscBtn() { return escBtn_.Get(); }
    engine::Image* EscImg() { return LazyChild(escImg_, "SettingPanelBG/Esc"); }
    engine::Button* AudioBtnBtn() { return audioBtnBtn_.Get(); }
    engine::Image* AudioBtnImg() { return LazyChild(audioBtnImg_, "SettingPanelBG/AudioBtn"); }
    engine::Image* AudioBtnIconImg() {
        return LazyChild(audioBtnIconImg_, "SettingPanelBG/AudioBtn/AudioBtnIcon");
    }
    engine::Image* AudioBtnTriggerZoneImg() {
        return LazyChild(audioBtnTriggerZoneImg_, "SettingPanelBG/AudioBtn/AudioBtnTriggerZone");
    }
    engine::Button* VibratorBtnBtn() { return vibratorBtnBtn_.Get(); }
    engine::Image* VibratorBtnImg() {
        return LazyChild(vibratorBtnImg_, "SettingPanelBG/VibratorBtn");
    }
    engine::Image* ButtonIconImg() {
        return LazyChild(buttonIconImg_, "SettingPanelBG/VibratorBtn/ButtonIcon");
    }
    engine::Image* TriggerZoneImg() {
        return LazyChild(triggerZoneImg_, "SettingPanelBG/VibratorBtn/TriggerZone");
    }
    engine::Button* PrivacyPolicyButtonBtn() { return privacyPolicyButtonBtn_.Get(); }
    engine::Image* PrivacyPolicyButtonImg() {
        return LazyChild(privacyPolicyButtonImg_, "SettingPanelBG/PrivacyPolicyButton");
    }
    engine::Text* ExplainText() {
        return LazyChild(explainText_, "SettingPanelBG/PrivacyPolicyButton/Explain");
    }
    engine::Image* LockImg() {
        return LazyChild(lockImg_, "SettingPanelBG/PrivacyPolicyButton/Lock");
    }
    engine::Button* DataSettingBtn() { return dataSettingBtn_.Get(); }
    engine::Image* DataSettingImg() {
        return LazyChild(dataSettingImg_, "SettingPanelBG/DataSetting");
    }
    engine::Text* DataTextText() {
        return LazyChild(dataTextText_, "SettingPanelBG/DataSetting/DataText");
    }
    engine::Text* TitleText() { return LazyChild(titleText_, "SettingPanelBG/Title"); }
    engine::Image* SettingPanelBGImg() { return LazyChild(settingPanelBGImg_, "SettingPanelBG"); }
    engine::Image* PannelBGImg() { return LazyChild(pannelBGImg_, "PannelBG"); }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Button> escBtn_;
    engine::Ref<engine::Image> escImg_;
    engine::Ref<engine::Button> audioBtnBtn_;
    engine::Ref<engine::Image> audioBtnImg_;
    engine::Ref<engine::Image> audioBtnIconImg_;
    engine::Ref<engine::Image> audioBtnTriggerZoneImg_;
    engine::Ref<engine::Button> vibratorBtnBtn_;
    engine::Ref<engine::Image> vibratorBtnImg_;
    engine::Ref<engine::Image> buttonIconImg_;
    engine::Ref<engine::Image> triggerZoneImg_;
    engine::Ref<engine::Button> privacyPolicyButtonBtn_;
    engine::Ref<engine::Image> privacyPolicyButtonImg_;
    engine::Ref<engine::Text> explainText_;
    engine::Ref<engine::Image> lockImg_;
    engine::Ref<engine::Button> dataSettingBtn_;
    engine::Ref<engine::Image> dataSettingImg_;
    engine::Ref<engine::Text> dataTextText_;
    engine::Ref<engine::Text> titleText_;
    engine::Ref<engine::Image> settingPanelBGImg_;
    engine::Ref<engine::Image> pannelBGImg_;
};

class SettingPanel : public SettingPanelComponents, public PanelStatics<SettingPanel> {
public:
    static constexpr const char* kTweenId = "SettingPanelBGImgTween";
    /// Alpha of the dim background while shown.
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kScaleSeconds = 0.3f;

    /// The audio button's picture, switched on / off (authored).
    std::shared_ptr<const engine::Sprite> audioBtnOnSprite;
    std::shared_ptr<const engine::Sprite> audioBtnOffSprite;
    /// The audio icon's picture, switched on / off (authored).
    std::shared_ptr<const engine::Sprite> audioBtnOnBGSprite;
    std::shared_ptr<const engine::Sprite> audioBtnOffBGSprite;

    static void Describe(engine::TypeBuilder<SettingPanel>& t);

    /// The title and the privacy caption in the player's language.
    void Start() override;
    /// The data-setting button shows only while the publisher asks for tracking permission.
    void Update() override;

    /// Button feedback with sound, then the game's sound effects on (saved).
    void OpenAudio();
    /// Button feedback with sound, then the game's sound effects off (saved).
    void CloseAudio();

    void OnAudioBtnClick();
    void OnEscBtnClick();
    void OnPrivacyPolicyButtonClick();
    void OnDataSettingClick();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;
};
