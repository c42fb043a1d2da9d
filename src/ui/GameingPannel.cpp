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

// --- Pick-ups: keys and coin bags flown into the HUD. ---

#include <string>

#include "economy/CoinTween.h"
#include "economy/CoinTweenPanel.h"
#include "persistence/SaveManager.h"
#include "persistence/VibratorManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinPannel.h"

namespace {
constexpr float kPopSeconds = 0.5f;
constexpr float kFlySeconds = 1.0f;
constexpr float kGiveKeySwell = 1.8f;
const engine::Vector2 kGiveKeyRise{0, 170};
}  // namespace

engine::Transform* GameingPannel::KeySlot(int held) {
    engine::Image* slot = FindChildComponent<engine::Image>("Key/Key" + std::to_string(held + 1));
    return slot ? &slot->transform() : nullptr;
}

engine::TweenHandle GameingPannel::FlyTo(engine::Transform& picture, engine::Transform& target,
                                         float seconds) {
    const engine::Vector3 from = picture.position();
    engine::Ref<engine::Transform> pictureRef(&picture), targetRef(&target);
    return engine::Tweens::Float(picture, 0, 1, seconds, [from, pictureRef, targetRef](float t) {
        engine::Transform* p = pictureRef.Get();
        engine::Transform* to = targetRef.Get();
        if (p && to) CoinTween::PlaceAt(*p, engine::Vector3::Lerp(from, to->position(), t));
    });
}

void GameingPannel::KeyAdd() {
    VibratorManager::Trigger(1);
    SaveManager* save = SaveManager::KelInstance();
    save->SetKeyNum(save->keyNum() + 1);
}

void GameingPannel::GetKeyOrCoin(engine::Vector3 worldPos, keyOrCoin kind) {
    engine::Vector3 start = worldPos;
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(worldPos);
        start = {screen.x, screen.y, 0};
    }
    engine::Transform* slot = nullptr;
    if (kind == keyOrCoin::Key) {
        const int held = SaveManager::KelInstance()->keyNum();
        if (held >= 3) return;
        slot = KeySlot(held);
    }
    CoinTweenPanel* flight = nullptr;
    if (CoinPannel* counter = static_cast<CoinPannel*>(UIManager::FindPanel("CoinPannel"))) {
        flight = counter->coinTweenPanel();
    }
    engine::Ref<CoinTweenPanel> flightRef(flight);
    // The coin bag's three coins, from the pick-up's point into the counter.
    auto payCoins = [flightRef, start] {
        CoinTweenPanel* f = flightRef.Get();
        if (!f) {
            GameManager* game = GameManager::KelInstance();
            game->SetCoinNum(game->coinNum() + kCoinBagCoins * kCoinBagCoinValue);
            return;
        }
        if (engine::RectTransform* marker = f->startTran.Get()) {
            CoinTween::PlaceAt(marker->transform(), start);
        }
        for (int i = 0; i < kCoinBagCoins; ++i) {
            f->ShowSingleCoin(start, f->tarTran.Get(), kCoinBagCoinValue, 1, 1);
        }
    };

    engine::Image* picture =
        FindChildComponent<engine::Image>(kind == keyOrCoin::Key ? "GetKey" : "GetCoin");
    if (!picture) {
        if (kind == keyOrCoin::Key) {
            KeyAdd();
        } else {
            payCoins();
        }
        return;
    }
    engine::Transform& pic = picture->transform();
    picture->gameObject().SetActive(true);
    CoinTween::PlaceAt(pic, start);
    pic.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> picRef(&pic), slotRef(slot);
    engine::Tweens::PunchScale(pic, engine::Vector3::one(), kPopSeconds, 10, 1)
        .OnComplete([this, kind, picRef, slotRef, payCoins] {
            VibratorManager::Trigger(1);
            engine::Transform* p = picRef.Get();
            if (kind == keyOrCoin::Coin) {
                if (p) p->gameObject().SetActive(false);
                payCoins();
                return;
            }
            engine::Transform* to = slotRef.Get();
            if (!p || !to) {
                if (p) p->gameObject().SetActive(false);
                KeyAdd();
                return;
            }
            FlyTo(*p, *to, kFlySeconds).OnComplete([this, picRef] {
                if (engine::Transform* q = picRef.Get()) q->gameObject().SetActive(false);
                KeyAdd();
            });
        });
}

void GameingPannel::GiveKey() {
    const int held = SaveManager::KelInstance()->keyNum();
    if (held >= 3) return;
    engine::Image* picture = FindChildComponent<engine::Image>("GetKey");
    engine::Transform* slot = KeySlot(held);
    if (!picture || !slot) {
        KeyAdd();
        return;
    }
    engine::Transform& pic = picture->transform();
    if (engine::Image* marker =
            FindChildComponent<engine::Image>("Milestone/MilestoneBG/GetKeyHint")) {
        CoinTween::PlaceAt(pic, marker->transform().position());
        marker->gameObject().SetActive(false);
    }
    picture->gameObject().SetActive(true);
    pic.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> picRef(&pic), slotRef(slot);
    if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
        engine::UITweens::AnchorPos(*rect, kGiveKeyRise, kFlySeconds);
    }
    engine::Tweens::Scale(pic, kGiveKeySwell, kFlySeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, picRef, slotRef] {
            engine::Transform* p = picRef.Get();
            engine::Transform* to = slotRef.Get();
            if (!p || !to) {
                KeyAdd();
                return;
            }
            engine::Tweens::Scale(*p, 1.0f, kFlySeconds);
            FlyTo(*p, *to, kFlySeconds).OnComplete([this, picRef] {
                if (engine::Transform* q = picRef.Get()) q->gameObject().SetActive(false);
                KeyAdd();
            });
        });
}
