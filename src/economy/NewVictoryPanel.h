// NewVictoryPanel: the victory screen with the multiplier. It pays the level award: the lower
// button pays it plainly, the video button (after a rewarded video, "End_Level_Combo") pays it
// times 2..5, chosen by where the pointer swinging over the strip stands at the press (|x|
// above 137: 2, above 70: 3, above 25: 4, else 5). Instead of the coin view the centre shows
// one of three things (PanelState): a web skin offer on levels 13, 23, 33 ... and on the free
// web level (GameConfig::freeGiveNetSkinLevel, "Collect" without a video the first time), the
// heroine skin bar growing by 10 % (the filling skin picture over its outline), or coins only
// once no heroine skin is left to collect.
//
// Closing pays nothing more: currentLevelAward goes back to 0 and the next level starts
// (LevelManager::ShowLevelAndAds), or, when this win filled the bar, the skin collection screen
// takes over through GameManager::ShowEndScreen("CollectSkinPanel", true). The store review is
// asked for when the saved level is 4 or 21.
//
// While this panel is registered the coin counter leaves the award to it, so each win pays once.
//
// Depends on: VictoryScreenControls, VictoryPayout, SkinProgressSteps, CoinTweenPanel,
// VideoButtonHop, VideoManager, SkinDataManager, SaveKeys, LanguageManager, LevelManager,
// GameManager, GameConfig, the tween library.
#pragma once

#include <cstdint>
#include <string>

#include "economy/NewVictoryPanelComponents.h"
#include "economy/PanelState.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "skins/NetSkinName.h"
#include "skins/SpiderSkinName.h"
#include "ui/UIManager.h"

class CoinTweenPanel;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class NewVictoryPanel : public NewVictoryPanelComponents, public PanelStatics<NewVictoryPanel> {
public:
    static constexpr const char* kPointTweenId = "PointTween";
    static constexpr const char* kFillTweenId = "Fill";
    static constexpr const char* kComboPlacement = "End_Level_Combo";
    static constexpr const char* kWebPlacement = "Unlock_Web";
    /// Where the pointer swings (anchored x, both ends).
    static constexpr float kPointerReach = 200.0f;

    PanelState panelState = PanelState::CollectSpiderSkin;
    /// The 3D web preview (carries NetShopShow3D; authored).
    engine::Ref<engine::SceneObject> VictoryPannelShowNet3D;
    /// A 3D heroine preview (authored; this screen does not use it).
    engine::Ref<engine::SceneObject> VictoryPannelShowSpider3D;
    /// The coin flight and the coin counter's icon the coins fly to (authored).
    engine::Ref<CoinTweenPanel> coinTweenPanel;
    engine::Ref<engine::Transform> target;
    /// Where "Center/Spider" settles once the bar has grown.
    engine::Vector2 SpiderRectTweenEndPos{0, 260};
    engine::Vector3 logoEndScale{1, 1, 1};
    engine::Vector2 getCoinHintEndScale{1, 1};
    engine::Vector3 netEndScale{1, 1, 1};
    /// The video button's rest place.
    engine::Vector2 videoNextTweenStartPos{0, -362};
    /// The heroine skin being collected; Normal_normal when none is left.
    SpiderSkinName nowGatherSKin = SpiderSkinName::Normal_normal;
    /// Percent, in steps of 10 (saved as "nowGatherSpiderSkinProgress").
    int nowGatherSpiderSkinProgress = 0;

    static void Describe(engine::TypeBuilder<NewVictoryPanel>& t);

    /// Players already past the free web level get no free web; picks the skin to collect.
    void Awake() override;
    /// Turns the halos; lights the video button once a video is there.
    void Update() override;

    /// The multiplier for the pointer at anchored x.
    static int MultiplierAt(float pointerX);
    /// "VideoCoinNum" shows the award times the multiplier under the pointer (every step of
    /// the swing).
    void ShowMultipliedAward();

    void AdaptiveUI(float type);
    void InitPanel();
    void DetermineCurrentState();
    void ShowLevelAward();
    void ShowWhichPanel();
    void ShowGetNetSkinPanel();
    void ShowCollectSpiderSkinPanel();
    void ShowJustCoinPanel();
    /// The first heroine skin left to collect by passing levels, and its pictures.
    void SetGatherSKin();
    void UpdateSpiderSkinProgressBar();
    void SetButton();
    void HideButton();
    void ButtonShow();
    void VideoButtonTweenAni();
    void Net3DShow();
    void Net3DHide();

    void OnVideoNextBtnClick() override;
    void OnNextBtnClick() override;

    /// Whether this showing is the free first web ("Collect", no video).
    bool IsFreeWeb();

protected:
    void LShow() override;
    void LHide() override;

private:
    /// The video button's claim face (CLAIM over the multiplied award) and the lower button's
    /// plain award.
    void ShowClaimFace();
    /// The end of a showing: the collection screen or the next level.
    void GoOn(bool toCollection);

    // "SpiderSliderBG"'s authored place, restored after the hand-over fade.
    engine::Vector2 sliderHome_{};
    engine::Vector3 sliderHomeScale_{1, 1, 1};
};
