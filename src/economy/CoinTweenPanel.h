// CoinTweenPanel: the coin flight under the coin counter. It pays coins into the balance as
// flying coins land: ShowCoins flies a batch of 20 whatever the amount (coin 0 carries the
// remainder and lands last), ShowSingleCoin one coin. Coins are reused once hidden; the stock
// under "Coins" only grows.
//
// Children: "Coins" (parent of the flying coins), "Mid" (centre of the control points).
// Positions are overlay world positions (screen pixels).
//
// Depends on: CoinTween, GameManager (balance, sound), VibratorManager, KelRandom, Scene.
#pragma once

#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class CoinTween;

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class CoinTweenPanel : public engine::Component {
public:
    /// Coins of one ShowCoins batch.
    static constexpr int kBatchCoins = 20;

    /// Start marker of the HUD's pick-ups (authored).
    engine::Ref<engine::RectTransform> startTran;
    /// One flying coin (authored; an object with an Image and a CoinTween).
    engine::Ref<engine::SceneObject> coinTweenTemplate;
    /// "Coins".
    engine::Ref<engine::Transform> tweenParentTrans;
    /// Every coin under the panel, inactive ones too; grows as coins are made.
    std::vector<engine::Ref<CoinTween>> coinTweens;
    /// 1: the canvas above is drawn in camera space (offsets in world units); otherwise the
    /// control-point offsets are × 100 (pixels).
    int canvasRenderMode = 0;
    /// "Mid".
    engine::Ref<engine::Transform> midTrans;
    /// The coin counter's icon, the usual target (authored).
    engine::Ref<engine::Transform> tarTran;

    static void Describe(engine::TypeBuilder<CoinTweenPanel>& t);

    void Awake() override;

    /// Pays `coinAmount` with a batch of 20 coins from `startPos` to `targetTrans`, control
    /// points drawn by `type` (GetMidPos); `onComplete` runs once the last coin has paid.
    void ShowCoins(engine::Vector3 startPos, engine::Transform* targetTrans, int coinAmount,
                   int type, std::function<void()> onComplete = nullptr);
    /// Pays `coinAmount` with one coin of speed `acce`, then runs `onComplete`.
    void ShowSingleCoin(engine::Vector3 startPos, engine::Transform* targetTrans, int coinAmount,
                        int type, int acce, std::function<void()> onComplete = nullptr);
    /// Adds to the balance with a short vibration.
    void AddCoin(int coin);

    /// `count` coins to fly: the hidden ones first, in list order, then new ones.
    std::vector<CoinTween*> GetTweenList(int count);
    /// "Mid" plus the offset of `typeIndex` (see the table in the .cpp).
    engine::Vector3 GetMidPos(int typeIndex);
    /// The arrival of coin `index`: coin 0 pays `finalcoin` then runs `returnAction`, the
    /// others pay `timecoin`.
    void TweenCompleteAction(int index, int finalcoin, int timecoin,
                             const std::function<void()>& returnAction);

private:
    void CollectCoins();
};
