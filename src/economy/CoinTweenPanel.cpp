// CoinTweenPanel: the coin flight; see CoinTweenPanel.h.
#include "economy/CoinTweenPanel.h"

#include "economy/CoinTween.h"
#include "helpers/KelRandom.h"
#include "managers/GameManager.h"
#include "persistence/VibratorManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

// Pays coins into the game's total by way of flying coins. ShowCoins splits an amount over a batch
// and ShowSingleCoin sends it all with one coin; both take coins from the pool through
// GetTweenList, and the total changes only as each coin lands. Coins that cannot be made are paid
// at once, so a missing template costs the flight but not the money.
SILK_COMPONENT(CoinTweenPanel);

using engine::Vector3;

namespace {
constexpr std::string_view kTag = "CoinTweenPanel";
}  // namespace

void CoinTweenPanel::Describe(engine::TypeBuilder<CoinTweenPanel>& t) {
    t.Field("startTran", &CoinTweenPanel::startTran)
        .Field("coinTweenTemplate", &CoinTweenPanel::coinTweenTemplate)
        .Field("canvasRenderMode", &CoinTweenPanel::canvasRenderMode)
        .Field("tarTran", &CoinTweenPanel::tarTran);
}

void CoinTweenPanel::Awake() {
    tweenParentTrans = engine::Ref<engine::Transform>(transform().Find("Coins"));
    midTrans = engine::Ref<engine::Transform>(transform().Find("Mid"));
    if (!tweenParentTrans)
        engine::Log::Warning(kTag, "no \"Coins\" child; coins fly under the panel");
    if (!midTrans)
        engine::Log::Warning(kTag, "no \"Mid\" child; control points start at the panel");
    CollectCoins();
}

void CoinTweenPanel::CollectCoins() {
    coinTweens.clear();
    for (CoinTween* coin : GetComponentsInChildren<CoinTween>(true)) {
        // The template may sit under the panel; it never flies itself.
        if (coinTweenTemplate && &coin->gameObject() == coinTweenTemplate.Get()) continue;
        coinTweens.emplace_back(coin);
    }
}

// Reuses inactive coins first and instantiates the rest, so the pool grows to the largest number
// in flight together. The list can be shorter than count when no coin can be made. Coins come back
// inactive and count as free until Move activates them, so callers should launch them before
// asking again.
std::vector<CoinTween*> CoinTweenPanel::GetTweenList(int count) {
    std::vector<CoinTween*> list;
    for (const auto& ref : coinTweens) {
        if (static_cast<int>(list.size()) >= count) break;
        CoinTween* coin = ref.Get();
        if (coin && !coin->gameObject().activeSelf()) list.push_back(coin);
    }
    engine::Transform* parent = tweenParentTrans ? tweenParentTrans.Get() : &transform();
    engine::SceneObject* original = coinTweenTemplate.Get();
    engine::Scene* scene = engine::Scene::Current();
    while (static_cast<int>(list.size()) < count) {
        if (!original || !scene) {
            engine::Log::Error(kTag, "no flying coin template; coins are paid without a flight");
            break;
        }
        engine::SceneObject* made = scene->Instantiate(*original, parent);
        made->SetActive(false);
        CoinTween* coin = made->GetComponent<CoinTween>();
        if (!coin) {
            engine::Log::Error(kTag, "the flying coin template has no CoinTween");
            engine::Scene::Destroy(made);
            // Clearing original sends the next pass into the error branch above, which ends the
            // loop instead of making unusable copies forever.
            original = nullptr;
            continue;
        }
        coinTweens.emplace_back(coin);
        list.push_back(coin);
    }
    return list;
}

// Picks the curve's control point: a random offset, with a spread chosen by typeIndex, around the
// Mid child. An unlisted type gets no offset. Types 1 to 5 take two draws from KelRandom each
// call, so changing their number or order shifts the later draws of a replayed seed.
Vector3 CoinTweenPanel::GetMidPos(int typeIndex) {
    float x = 0, y = 0;
    switch (typeIndex) {
        case 1:
            x = KelRandom::Range(-1.5f, 1.5f);
            y = static_cast<float>(KelRandom::Range(-2, 0));
            break;
        case 2:
            x = static_cast<float>(KelRandom::Range(-3, 4));
            y = static_cast<float>(KelRandom::Range(-3, 0));
            break;
        case 3:
            x = static_cast<float>(KelRandom::Range(-6, 7));
            y = static_cast<float>(KelRandom::Range(-3, 3));
            break;
        case 4:
            x = static_cast<float>(KelRandom::Range(-6, 7));
            y = static_cast<float>(KelRandom::Range(-3, 0));
            break;
        case 5:
            x = static_cast<float>(KelRandom::Range(-6, 8));
            y = static_cast<float>(KelRandom::Range(-8, 0));
            break;
        default:
            break;
    }
    // Scales the offsets above to positions: y = -2 becomes -200, or stays -2 when
    // canvasRenderMode is 1.
    const float unit = canvasRenderMode == 1 ? 1.0f : 100.0f;
    const Vector3 mid = midTrans ? midTrans->position() : transform().position();
    return mid + Vector3(x * unit, y * unit, 0);
}

void CoinTweenPanel::AddCoin(int coin) {
    GameManager* game = GameManager::KelInstance();
    game->SetCoinNum(game->coinNum() + coin);
    VibratorManager::InTrigger(0);
}

// Coin 0 pays the larger share and runs the caller's callback. In a flown batch it is also the
// slowest coin, so the callback normally comes once the others have landed.
void CoinTweenPanel::TweenCompleteAction(int index, int finalcoin, int timecoin,
                                         const std::function<void()>& returnAction) {
    if (index != 0) {
        AddCoin(timecoin);
        return;
    }
    AddCoin(finalcoin);
    if (returnAction) returnAction();
}

void CoinTweenPanel::ShowCoins(Vector3 startPos, engine::Transform* targetTrans, int coinAmount,
                               int type, std::function<void()> onComplete) {
    GameManager::KelInstance()->PlayerAudio(SoundName::CollectCoin);
    const int timecoin = coinAmount / kBatchCoins;
    // The remainder goes to coin 0 so that no coin is lost to the division. If kBatchCoins were
    // 10, an amount of 57 would give 5 to each of nine coins and 12 to coin 0.
    const int finalcoin = timecoin + coinAmount % kBatchCoins;
    const std::vector<CoinTween*> coins = GetTweenList(kBatchCoins);
    // Coins that could not be made pay at once, so the batch still pays coinAmount.
    for (int i = static_cast<int>(coins.size()); i < kBatchCoins; ++i) {
        // This loop covers the indices from coins.size() up and the next one those below it, so
        // each share is paid exactly once.
        TweenCompleteAction(i, finalcoin, timecoin, onComplete);
    }
    for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
        // The -1 selects the speed that depends on the index. The lambda holds its own copy of
        // onComplete but only a plain pointer to the panel, so the panel must still exist when the
        // coin lands.
        coins[static_cast<size_t>(i)]->Move(i, startPos, GetMidPos(type), targetTrans, -1,
                                            [this, i, finalcoin, timecoin, onComplete] {
                                                TweenCompleteAction(i, finalcoin, timecoin,
                                                                    onComplete);
                                            });
    }
}

void CoinTweenPanel::ShowSingleCoin(Vector3 startPos, engine::Transform* targetTrans,
                                    int coinAmount, int type, int acce,
                                    std::function<void()> onComplete) {
    const std::vector<CoinTween*> coins = GetTweenList(1);
    auto arrive = [this, coinAmount, onComplete] {
        AddCoin(coinAmount);
        if (onComplete) onComplete();
    };
    // Without a coin to fly, the amount is paid and the callback run before this method returns.
    if (coins.empty()) {
        arrive();
        return;
    }
    // As index 0, the coin takes 1 s when acce is -1; any other value is progress per second, so 2
    // lands in half a second.
    coins[0]->Move(0, startPos, GetMidPos(type), targetTrans, acce, arrive);
}
