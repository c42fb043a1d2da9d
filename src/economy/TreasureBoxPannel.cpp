// TreasureBoxPannel: the treasure boxes after a win; see TreasureBoxPannel.h.
#include "economy/TreasureBoxPannel.h"

#include "ads/VideoManager.h"
#include "economy/KeyManager.h"
#include "economy/TreasureBox.h"
#include "economy/TreasureBoxManager.h"
#include "economy/VideoButtonHop.h"
#include "helpers/CanvasFit.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/CoinPannel.h"

// Frames one showing of the boxes, from binding the buttons to handing over to the victory screen.
// LShow puts the panel in its starting state and then lets the grid's manager deal. The close
// button, "No thanks" and the ad reward each check the manager's isCanOpenBox before acting, so
// none of them interferes once a payout has begun. A payout hides the panel through the static
// HidePanel, and LHide clears up the tweens, the counter and the leftover keys before the end
// screen is requested.
SILK_COMPONENT(TreasureBoxPannel);

namespace {
constexpr const char* kProgressBarTween = "videoButtonProgressBarTween";
}  // namespace

// These buttons are looked up here because their accessors return the stored reference without
// searching, unlike the other children, which are found on first use. Binding has to come last: it
// skips a button whose reference is still null, and that button would then do nothing.
void TreasureBoxPannelComponents::Awake() {
    UIPanel::Awake();
    escBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("TreasureBox/Esc"));
    keyBGBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Key/KeyBG"));
    getKeyVideoButtonBGBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("GetKeyVideoButtonBG"));
    noThankButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NoThankButton"));
    BindButtonEvent();
}

void TreasureBoxPannel::BindButtonEvent() {
    if (engine::Button* b = EscBtn()) b->onClick.AddListener(*this, [this] { OnEscBtnClick(); });
    if (engine::Button* b = NoThankButtonBtn()) {
        b->onClick.AddListener(*this, [this] { NoThankButtonEvent(); });
    }
    if (engine::Button* b = GetKeyVideoButtonBGBtn()) {
        b->onClick.AddListener(*this, [this] { GetKeyVideoButtonEvent(); });
    }
}

void TreasureBoxPannel::Start() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* title = TitleTextText()) {
        title->SetText(texts->GetString(texts->TreasureBoxTitle));
    }
    if (engine::Text* noThanks = NoThankButtonText()) {
        noThanks->SetText(texts->GetString(texts->NoThanks));
    }
}

void TreasureBoxPannel::LShow() {
    UIPanel::LShow();
    VornFramework::FitToCanvas(*this, kLayoutHeight, true);
    // The coins fly into the counter: it is drawn over the boxes while they are up, and goes
    // back to its place when they are gone.
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(true);
    // A grid found once is kept for later showings. If the lookup fails the reference stays null,
    // so the next showing searches again.
    if (!treasureBoxManager) {
        engine::Transform* grid = transform().Find("TreasureBox");
        treasureBoxManager = engine::Ref<TreasureBoxManager>(
            grid ? grid->gameObject().GetComponent<TreasureBoxManager>() : nullptr);
    }
    // Both offer buttons must be hidden before InitBox runs. With no key saved, InitBox makes the
    // offer immediately, and hiding them afterwards would remove it for the whole showing.
    if (engine::Button* video = GetKeyVideoButtonBGBtn()) video->gameObject().SetActive(false);
    if (engine::Button* noThanks = NoThankButtonBtn()) noThanks->gameObject().SetActive(false);
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager) {
        // No grid to play: the level goes on as if the player had closed the boxes.
        engine::Log::Error("TreasureBox",
                           "TreasureBoxPannel has no TreasureBoxManager on "
                           "\"TreasureBox\"; the boxes are skipped");
        // Hiding works without a manager because LHide checks for null, so the keys are still
        // emptied and the end screen still follows.
        Hide();
        return;
    }
    if (engine::RectTransform* keys = KeyRect()) {
        if (auto* row = keys->gameObject().GetComponent<KeyManager>()) row->ShowKey();
    }
    manager->InitBox();

    // Missing parts become null entries and are skipped. The close button is a child of the grid,
    // so its visible size is the product of both growths. OutBack goes a little past full size
    // before it settles at 1.
    for (engine::Transform* grow : {TitleImg() ? &TitleImg()->transform() : nullptr,
                                    EscImg() ? &EscImg()->transform() : nullptr,
                                    TreasureBoxRect() ? &TreasureBoxRect()->transform() : nullptr,
                                    KeyRect() ? &KeyRect()->transform() : nullptr}) {
        if (!grow) continue;
        grow->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(*grow, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::Image* bg = BGImg()) {
        // The backdrop is made transparent at every showing, since the last fade left it opaque.
        bg->SetColor(engine::Color(1, 1, 1, 0));
        engine::UITweens::Fade(*bg, 1.0f, kFadeSeconds);
    }
}

void TreasureBoxPannel::OnEscBtnClick() {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager || !manager->isCanOpenBox) return;
    GameManager::KelInstance()->ButtonTrigger(true);
    // Disabling "No thanks" also stops the manager's Update from enabling the video button again
    // when an ad becomes ready during the payout.
    if (engine::Button* noThanks = NoThankButtonBtn()) noThanks->SetInteractable(false);
    if (engine::Button* video = GetKeyVideoButtonBGBtn()) video->SetInteractable(false);
    VideoButtonHop::Stop();
    engine::TweenManager::Get().Kill(kProgressBarTween);
    // The manager passes the hide action on through opened boxes only, so starting a payout with
    // none open would leave the panel on screen.
    if (manager->openBoxNum() == 0) {
        // Nothing to pay: closing is a plain hide (and its isCanOpenBox guard stays for LHide).
        manager->isCanOpenBox = false;
        Hide();
        return;
    }
    // The flag is cleared before the payout starts. A second press then returns at the top, and an
    // end already scheduled by the sixth box finds the flag false and does nothing.
    manager->isCanOpenBox = false;
    manager->GetAward([] { TreasureBoxPannel::HidePanel(); });
}

void TreasureBoxPannel::NoThankButtonEvent() {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    // Checked here as well as in OnEscBtnClick, so a press during the payout gives no button
    // feedback. The flag is still true when the call below tests it again.
    if (!manager || !manager->isCanOpenBox) return;
    GameManager::KelInstance()->ButtonTrigger(true);
    // OnEscBtnClick gives the button feedback again; the sound plays once per frame anyway.
    OnEscBtnClick();
}

void TreasureBoxPannel::GetKeyVideoButtonEvent() {
    TreasureBoxManager* manager = treasureBoxManager.Get();
    if (!manager || !manager->isCanOpenBox) return;
    GameManager::KelInstance()->ButtonTrigger(true);
    VideoManager::KelInstance()->PlayRewardedAds(
        "Extra_Keys", CallBack<>(*this, [this] {
            TreasureBoxManager* paid = treasureBoxManager.Get();
            // The reward arrives some time after the press, so the state is tested again. Keys
            // given after the payout had begun could open nothing in this showing.
            if (!paid || !paid->isCanOpenBox) return;
            VideoButtonHop::Stop();
            if (engine::Button* video = GetKeyVideoButtonBGBtn()) {
                // An inactive button also makes the manager's Update return early. The manager's
                // offer counter stays at 1, so using up the new keys does not bring a second
                // offer.
                video->gameObject().SetActive(false);
            }
            // The keys are filled up to three, not increased by three: a player holding one gets
            // two more.
            SaveManager* keys = SaveManager::KelInstance();
            // One at a time, so the key row fills slot by slot.
            while (keys->keyNum() < 3) keys->SetKeyNum(keys->keyNum() + 1);
            if (engine::Button* noThanks = NoThankButtonBtn()) {
                // If the delayed growth of "No thanks" is still pending it will change the scale
                // of an inactive object, so the button stays out of sight. The close button
                // remains for ending the showing.
                noThanks->gameObject().SetActive(false);
            }
        }));
}

// The end screen is requested last, after the wobbles have stopped, the counter is back in its
// place and the keys are gone, so the next screen starts from a settled state.
void TreasureBoxPannel::LHide() {
    VideoButtonHop::Stop();
    // The boxes left shut stop wobbling while nobody sees them.
    if (TreasureBoxManager* manager = treasureBoxManager.Get()) {
        for (const engine::Ref<TreasureBox>& ref : manager->treasureBoxes) {
            if (TreasureBox* box = ref.Get()) {
                // The tween is found by text made from the box object's name. Boxes with equal
                // names would share one id, and a renamed object changes the id this call looks
                // for.
                engine::TweenManager::Get().Kill("BoxTween" + box->gameObject().name(), true);
            }
        }
    }
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(false);
    UIPanel::LHide();
    SaveManager* keys = SaveManager::KelInstance();
    // Keys are not kept past a showing: the row empties slot by slot.
    while (keys->keyNum() > 0) keys->SetKeyNum(keys->keyNum() - 1);
    GameManager::KelInstance()->ShowEndScreen(
        VideoManager::KelInstance()->isUseNewVictoryPanel ? "NewVictoryPanel" : "VictoryPannel",
        true);
}
