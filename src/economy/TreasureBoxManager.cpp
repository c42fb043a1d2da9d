// TreasureBoxManager: the grid of one showing; see TreasureBoxManager.h.
#include "economy/TreasureBoxManager.h"

#include <utility>

#include "ads/VideoManager.h"
#include "economy/TreasureBox.h"
#include "economy/TreasureBoxPannel.h"
#include "economy/VideoButtonHop.h"
#include "helpers/KelRandom.h"
#include "managers/DelayExtend.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "skins/SkinDataManager.h"

// Runs one showing from the moment the panel calls InitBox: places are recorded, coins dealt,
// skins shown, and a timer later calls Shuffle, which uses up those recorded places. The boxes and
// the panel then share two values with this code, the open count and isCanOpenBox. The count
// starts the payout or the key offer from inside its setter, so a change to it has to go through
// SetOpenBoxNum. Clearing isCanOpenBox is how a payout is claimed: whoever clears it first starts
// GetAward, and later attempts see false and stop.
SILK_COMPONENT(TreasureBoxManager);

namespace {
constexpr float kShuffleAfter = 1.5f;
constexpr float kEndAfterSixth = 0.3f;
constexpr float kPayGap = 0.1f;
constexpr float kNoThanksAfter = 2.0f;
constexpr float kNoThanksGrow = 0.2f;
constexpr int kLeastCoins = 100;
// The highest amount that can be dealt. KelRandom::Range leaves out its upper bound, as its use
// for array indices here shows, which is why InitBox passes this value plus one.
constexpr int kMostCoins = 199;
constexpr int kBoxesUsed = 9;
}  // namespace

void TreasureBoxManager::Describe(engine::TypeBuilder<TreasureBoxManager>& t) {
    t.Field("coinSprites", &TreasureBoxManager::coinSprites)
        .Field("treasureBoxes", &TreasureBoxManager::treasureBoxes)
        .Field("GetKeyVideoButton", &TreasureBoxManager::GetKeyVideoButton)
        .Field("noThankButton", &TreasureBoxManager::noThankButton);
}

// The count is stored before anything reacts to it. The test is for equality, so the end of the
// showing is scheduled when the count lands on six and not by other values.
void TreasureBoxManager::SetOpenBoxNum(int value) {
    _openBoxNum = value;
    if (value == kBoxesPerShowing) {
        DelayExtend::NewDelay(this, kEndAfterSixth, [this] {
            // The player may press the close button during the 0.3 s wait. That path clears the
            // flag and starts the payout itself, so this check prevents a second payout of the
            // same boxes.
            if (!isCanOpenBox) return;
            isCanOpenBox = false;
            GetAward([] { TreasureBoxPannel::HidePanel(); });
        });
    }
    // The flag keeps count changes made after the payout has begun from bringing up the offer. The
    // sixth box can arrive here with no keys while the flag is still true; ShowGetKeyRVButton then
    // returns if the offer was already made.
    if (isCanOpenBox && SaveManager::KelInstance()->keyNum() == 0) ShowGetKeyRVButton();
}

// The resets come first because SetOpenBoxNum(0) further down may show the offer at once. That
// needs isCanOpenBox true and rVButtonShowNum zero, and hiding the video button after it would
// take the offer away again.
void TreasureBoxManager::InitBox() {
    if (engine::Button* video = GetKeyVideoButton.Get()) video->gameObject().SetActive(false);
    rVButtonShowNum = 0;
    isCanOpenBox = true;
    boxPosList.clear();
    // The shortage is logged and the showing goes on. The loops below run over the boxes that
    // exist, and a pile index without a sprite becomes a null sprite.
    if (treasureBoxes.size() < static_cast<size_t>(kBoxesUsed) || coinSprites.size() < 4) {
        engine::Log::Error("TreasureBox", "the grid needs 9 boxes and 4 coin sprites, it has " +
                                              std::to_string(treasureBoxes.size()) + " and " +
                                              std::to_string(coinSprites.size()));
    }
    const engine::Ref<TreasureBoxManager> self(this);
    for (const engine::Ref<TreasureBox>& ref : treasureBoxes) {
        TreasureBox* box = ref.Get();
        if (!box) continue;
        box->treasureBoxManager = self;
        const int amount = KelRandom::Range(kLeastCoins, kMostCoins + 1);
        // The limits are inclusive: 149 gives pile 1, 150 and 174 give pile 2, and 175 gives pile
        // 3.
        const size_t pile = amount <= 149 ? 1 : amount <= 174 ? 2 : 3;
        box->Init(Award::Coin, amount, pile < coinSprites.size() ? coinSprites[pile] : nullptr);
        auto* rect = box->gameObject().GetComponent<engine::RectTransform>();
        // Each live box adds exactly one place, even without a RectTransform, so Shuffle has as
        // many places as boxes.
        boxPosList.push_back(rect ? rect->anchoredPosition() : engine::Vector2{0, 0});
    }
    // Set through the setter: with no key at all the extra keys are offered at once.
    SetOpenBoxNum(0);

    const int* pattern = kPatterns[KelRandom::Range(0, 5)];
    SkinDataManager* skins = SkinDataManager::KelInstance();
    for (size_t i = 0; i < treasureBoxes.size(); ++i) {
        TreasureBox* box = treasureBoxes[i].Get();
        if (!box) continue;
        SpiderSkinName shown = SpiderSkinName::Normal_normal;
        // A box outside the pattern keeps Normal_normal. With the pattern {1, 3, 5}, box 3 matches
        // slot 1 and asks for a skin with argument 2. The indices in a pattern differ, so a box
        // matches one slot at most.
        for (int slot = 0; slot < 3; ++slot) {
            if (pattern[slot] == static_cast<int>(i)) {
                shown = skins->GetOneNoHaveSpiderSkinName(slot + 1, GetMethod::Random);
            }
        }
        box->ShowReward(shown);
    }
    DelayExtend::NewDelay(this, kShuffleAfter, [this] { Shuffle(); });
}

void TreasureBoxManager::Shuffle() {
    for (const engine::Ref<TreasureBox>& ref : treasureBoxes) {
        TreasureBox* box = ref.Get();
        if (!box || boxPosList.empty()) continue;
        // Drawing without replacement: nine places give a pick from 0 to 8, then 0 to 7, and so
        // on, so two boxes never share a recorded place. A box can draw its own place back. The
        // empty check above keeps the range from being empty.
        const int pick = KelRandom::Range(0, static_cast<int>(boxPosList.size()));
        const engine::Vector2 place = boxPosList[static_cast<size_t>(pick)];
        boxPosList.erase(boxPosList.begin() + pick);
        box->EndShowReward(place);
    }
}

void TreasureBoxManager::ShowGetKeyRVButton() {
    if (rVButtonShowNum > 0) return;
    ++rVButtonShowNum;
    if (engine::Button* video = GetKeyVideoButton.Get()) {
        if (auto* rect = video->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(kVideoButtonAt);
        }
        video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
        video->gameObject().SetActive(true);
        VideoButtonHop::Start(*video, kVideoButtonAt);
    }
    engine::Button* noThanks = noThankButton.Get();
    if (!noThanks) return;
    // The button is active and interactable at once but has no size until the delay ends. Update
    // relies on its interactable state from the start.
    noThanks->transform().SetLocalScale(engine::Vector3::zero());
    noThanks->SetInteractable(true);
    noThanks->gameObject().SetActive(true);
    const engine::Ref<engine::Button> later(noThanks);
    DelayExtend::NewDelay(this, kNoThanksAfter, [later] {
        if (engine::Button* b = later.Get()) {
            engine::Tweens::Scale(b->transform(), 1.0f, kNoThanksGrow);
        }
    });
}

void TreasureBoxManager::Update() {
    engine::Button* video = GetKeyVideoButton.Get();
    engine::Button* noThanks = noThankButton.Get();
    if (!video || !noThanks || !video->gameObject().activeSelf()) return;
    // Availability is only raised here, never lowered. The "No thanks" button doubles as a sign
    // that the showing is still open: closing disables both buttons, and without this test an ad
    // that became ready would enable the video button again during the payout.
    if (!video->interactable() && noThanks->interactable() &&
        VideoManager::KelInstance()->isHaveRewardedAds) {
        video->SetInteractable(true);
        VideoButtonHop::Start(*video, kVideoButtonAt);
    }
}

void TreasureBoxManager::GetAward(std::function<void()> action) {
    StartRoutine(IEGetAward(std::move(action)));
}

// The action is taken by value because the routine outlives its caller across the waits; a
// reference could dangle.
engine::Routine TreasureBoxManager::IEGetAward(std::function<void()> action) {
    // Copies: a box paid may change the list's owner (the last one hides the panel).
    const std::vector<engine::Ref<TreasureBox>> boxes = treasureBoxes;
    for (const engine::Ref<TreasureBox>& ref : boxes) {
        TreasureBox* box = ref.Get();
        // With no box open the action is never handed on, so a caller that relies on it to hide
        // the panel must handle that case itself.
        if (!box || !box->isOpen) continue;
        box->GetAward(action);
        // Six open boxes start paying at 0, 0.1 and so on up to 0.5 s.
        co_await engine::WaitForSeconds(kPayGap);
    }
}
