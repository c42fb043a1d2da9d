// GameingPannel: the in-game screen; see GameingPannel.h.
#include "ui/GameingPannel.h"

#include "managers/CallBack.h"
#include "managers/DeviceInfo.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/SettingPanel.h"

SILK_COMPONENT(GameingPannel);

void GameingPannelComponents::Awake() {
    UIPanel::Awake();
    BindButtonEvent();
}

void GameingPannel::Start() {
    LevelManager::KelInstance()->OnLevelNumberAltered(
        CallBack<std::string>(*this, [this](std::string number) { SetLevelText(number); }));
}

void GameingPannel::LShow() {
    UIPanel::LShow();
    engine::Text* tip = StartTipText();
    if (!tip) return;
    tip->SetText(kStartTip);
    tip->gameObject().SetActive(true);
    tipPulse_.Kill();
    tip->transform().SetLocalScale(engine::Vector3::one());
    tipPulse_ = engine::Tweens::Scale(tip->transform(), 1.08f, 0.6f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameingPannel::Update() {
    if (startTipShowing() && engine::Input::GetMouseButtonDown(0)) HideStartTip();
    // The settings button's stand-in on desktop builds, with the button's feedback.
    if (DeviceInfo::IsEditor() && engine::Input::GetKeyDown(engine::KeyCode::O)) OpenSettings();
}

void GameingPannel::OpenSettings() {
    GameManager::KelInstance()->ButtonTrigger(true);
    SettingPanel::ShowPanel();
}

void GameingPannel::SkillRateAdd(float from, float to) {
    engine::Image* fill = SkillFillImg();
    if (!fill) return;
    skillTween_.Kill();
    fill->SetFillAmount(from);
    skillTween_ = engine::UITweens::FillAmount(*fill, to, kSkillFillSeconds);
}

void GameingPannel::SetLevelText(const std::string& number) {
    if (engine::Text* label = LevelText()) label->SetText("LEVEL " + number);
}

void GameingPannel::HideStartTip() {
    tipPulse_.Kill();
    if (engine::Text* tip = StartTipText()) tip->gameObject().SetActive(false);
}

bool GameingPannel::startTipShowing() {
    const engine::Text* tip = StartTipText();
    return tip && tip->gameObject().activeSelf();
}
