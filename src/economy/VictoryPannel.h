// VictoryPannel: the classic victory screen, shown instead of NewVictoryPanel when
// VideoManager::isUseNewVictoryPanel is off. It pays the level award once: the lower button
// ("No thanks") plainly, the video button ("CLAIM", after a rewarded video,
// "End_Level_Winnings") three times. On levels 2, 12, 22 ... it offers the next web skin earned
// by passing levels instead ("GET IT" by a video, "Unlock_Web"; "lost it" passes it over); the
// first time, on level 2, the web is free ("Collect", no video). Its texts are fixed English.
//
// With VideoManager::ABCDEFG at its default the centre shows coins only and closing hands over
// to the skin collection screen (GameManager::ShowEndScreen("CollectSkinPanel", true)), which
// grows the heroine skin bar; with ABCDEFG 3 this screen grows the bar itself and closing starts
// the next level. Closing also starts the next level once no heroine skin is left to collect.
// The store review is asked for when the saved level is 3 or 20.
//
// While this panel is registered the coin counter leaves the award to it, so each win pays once.
//
// Depends on: VictoryScreenControls, VictoryPayout, SkinProgressSteps, CoinTweenPanel,
// VideoButtonHop, VideoManager, SkinDataManager, SaveKeys, LevelManager, GameManager,
// ShopShowSpider3D, CoinPannel, the tween library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "economy/PanelState.h"
#include "economy/VictoryPannelComponents.h"
#include "platform/math/Vector2.h"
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

class VictoryPannel : public VictoryPannelComponents, public PanelStatics<VictoryPannel> {
public:
    static constexpr const char* kFillTweenId = "Fill";
    static constexpr const char* kWinningsPlacement = "End_Level_Winnings";
    static constexpr const char* kWebPlacement = "Unlock_Web";
    /// The video button pays the award this many times.
    static constexpr int kVideoTimes = 3;
    /// ABCDEFG's value for the variant that grows the heroine skin bar on this screen.
    static constexpr int kBarVariant = 3;

    PanelState panelState = PanelState::JustCoin;
    /// The 3D web preview (carries NetShopShow3D; authored).
    engine::Ref<engine::SceneObject> VictoryPannelShowNet3D;
    /// The 3D heroine preview (carries ShopShowSpider3D; authored, optional).
    engine::Ref<engine::SceneObject> VictoryPannelShowSpider3D;
    /// The coin flight and the coin counter's icon the coins fly to (authored).
    engine::Ref<CoinTweenPanel> coinTweenPanel;
    engine::Ref<engine::Transform> target;
    /// The heroine skin being collected; Normal_normal when none is left.
    SpiderSkinName nowGatherSKin = SpiderSkinName::Normal_normal;
    /// Percent, in steps of 10 (saved as "nowGatherSpiderSkinProgress").
    int nowGatherSpiderSkinProgress = 0;

    static void Describe(engine::TypeBuilder<VictoryPannel>& t);

    /// Players already past level 2 get no free web; picks the skin to collect.
    void Awake() override;
    /// Turns the halos; lights the video button once a video is there.
    void Update() override;

    void InitPanel();
    void DetermineCurrentState();
    void ShowLevelAward();
    void ShowWhichPanel();
    /// The first heroine skin left to collect by passing levels, and its pictures.
    void SetGatherSKin();
    void UpdateSpiderSkinProgressBar(std::function<void()> action);
    void SetButton();
    void HideButton();
    void ButtonShow();
    void Net3DShow();
    void Net3DHide();
    void Spider3DShow();
    void Spider3DHide();

    void OnVideoNextBtnClick() override;
    void OnNextBtnClick() override;

    /// Whether this showing gives its reward without a video (level 2, no web given yet).
    bool IsFreeTurn();
    /// Whether the centre offers a web skin.
    bool IsWebShown() const { return webShown_; }

protected:
    void LShow() override;
    void LHide() override;

private:
    void ShowGetNetSkinPanel();
    void ShowCollectSpiderSkinPanel();
    void ShowGetSpiderSkinPanel();
    void ShowJustCoinPanel();
    /// The video button's claim face ("CLAIM" over three times the award) and "No thanks".
    void ShowClaimFace();
    /// The award shown on "CoinNum".
    int ShownAward();
};
