// CoinPannel: the coin counter at the top of the game screen. "BG/CoinText" shows the balance
// and follows every CoinNum event. It hosts the coin flight (CoinTweenPanel), which other
// screens reach through CoinPannel::Panel()->coinTweenPanel().
//
// The level award is paid at a won level by the victory screens. While the overlay has none
// (neither "NewVictoryPanel" nor "VictoryPannel" is registered), this panel pays it at the
// win instead: the award flies from the middle of the screen into the counter and is taken out
// of currentLevelAward as the last coin lands, so a level pays its award exactly once and the
// victory screens, once there, take the payout over.
//
// Children: "BG" (image), "BG/CoinText" (text), "BG/CoinIcon" (the flight's target), a child
// with a CoinTweenPanel.
//
// Depends on: UIPanel, UIManager, CoinTweenPanel, GameManager, EventManager.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class CoinTweenPanel;

class CoinPannelComponents : public UIPanel {
public:
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Text* CoinTextText() { return LazyChild(coinTextText_, "BG/CoinText"); }

private:
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Text> coinTextText_;
};

class CoinPannel : public CoinPannelComponents, public PanelStatics<CoinPannel> {
public:
    /// Listens to the balance and to the win; shows the balance it finds.
    void Awake() override;
    void OnDestroy() override;

    /// The coin flight under the panel, or null.
    CoinTweenPanel* coinTweenPanel() const;
    /// "BG/CoinText" shows `coinNum`.
    void ShowCoinNum(int coinNum);
    /// At a win with no victory screen: flies the level award into the balance.
    void PayLevelAward();
    /// Draws the counter over the screens after it in the overlay (a screen that pays coins
    /// into it while its backdrop covers the game), or puts it back in its place.
    void ShowInFront(bool inFront);

private:
    bool subscribed_ = false;
    /// Its place among its siblings while drawn in front; -1 when in its place.
    int placeInOverlay_ = -1;
};
