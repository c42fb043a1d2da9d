// CoinPannel: the coin counter; see CoinPannel.h.
#include "ui/CoinPannel.h"

#include <algorithm>
#include <string>

#include "economy/CoinTweenPanel.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(CoinPannel);

namespace {
// The control points of the award's coins scatter widely (GetMidPos type 3).
constexpr int kAwardScatter = 3;
}  // namespace

void CoinPannel::Awake() {
    UIPanel::Awake();
    EventManager::AddListener(EventID::CoinNum, CallBack<int>(this, &CoinPannel::ShowCoinNum));
    EventManager::AddListener(EventID::Celebrate, CallBack<>(this, &CoinPannel::PayLevelAward));
    subscribed_ = true;
    ShowCoinNum(GameManager::KelInstance()->coinNum());
}

void CoinPannel::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::RemoveListener(EventID::CoinNum, CallBack<int>(this, &CoinPannel::ShowCoinNum));
    EventManager::RemoveListener(EventID::Celebrate, CallBack<>(this, &CoinPannel::PayLevelAward));
}

CoinTweenPanel* CoinPannel::coinTweenPanel() const {
    return GetComponentInChildren<CoinTweenPanel>(true);
}

void CoinPannel::ShowCoinNum(int coinNum) {
    if (engine::Text* text = CoinTextText()) text->SetText(std::to_string(coinNum));
}

void CoinPannel::PayLevelAward() {
    if (UIManager::FindPanel("NewVictoryPanel") || UIManager::FindPanel("VictoryPannel")) return;
    GameManager* game = GameManager::KelInstance();
    const int award = game->currentLevelAward;
    if (award <= 0) return;
    CoinTweenPanel* flight = coinTweenPanel();
    engine::Ref<GameManager> gameRef(game);
    auto paid = [gameRef, award] {
        // Taken out as it lands: coins earned meanwhile stay for the next win.
        if (GameManager* g = gameRef.Get())
            g->currentLevelAward = std::max(0, g->currentLevelAward - award);
    };
    if (!flight) {
        game->SetCoinNum(game->coinNum() + award);
        paid();
        return;
    }
    const engine::Vector3 from =
        flight->midTrans ? flight->midTrans->position() : flight->transform().position();
    flight->ShowCoins(from, flight->tarTran.Get(), award, kAwardScatter, paid);
}

void CoinPannel::ShowInFront(bool inFront) {
    engine::Transform& t = transform();
    if (inFront && placeInOverlay_ < 0) {
        placeInOverlay_ = t.GetSiblingIndex();
        t.SetAsLastSibling();
    } else if (!inFront && placeInOverlay_ >= 0) {
        t.SetSiblingIndex(placeInOverlay_);
        placeInOverlay_ = -1;
    }
}
