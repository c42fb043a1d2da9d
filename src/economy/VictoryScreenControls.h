// VictoryScreenControls: the controls both victory screens have at the same paths beyond those
// of every end screen: the shop badge, the web offer, the coin hint and the award rows. The
// badge's button is found at creation with the other two, the rest on first use. It also takes
// the steps both screens take alike: the award rows, the payout, the web grant or pass and the
// store review.
//
// Depends on: EndScreenControls, VictoryPayout, LevelManager, SkinDataManager,
// GooglePlayInAppEvaluate, Button, Image, Text, RectTransform.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "skins/NetSkinName.h"
#include "ui/EndScreenControls.h"

class CoinTweenPanel;

namespace engine {
class Transform;
}  // namespace engine

class VictoryScreenControls : public EndScreenControls {
public:
    engine::Button* NetShopBTBtn() { return netShopBTBtn_.Get(); }

    engine::Image* NetShopBTImg() { return LazyChild(netShopBTImg_, "NetShopBT"); }
    engine::RectTransform* NetRect() { return LazyChild(netRect_, "Center/Net"); }
    engine::Image* NetShowBGImg() { return LazyChild(netShowBGImg_, "Center/Net/NetShowBG"); }
    engine::RectTransform* GetCoinHintRect() {
        return LazyChild(getCoinHintRect_, "Center/GetCoinHint");
    }
    engine::Image* GetCoinBGImg() {
        return LazyChild(getCoinBGImg_, "Center/GetCoinHint/GetCoinBG");
    }
    engine::RectTransform* CoinRect() { return LazyChild(coinRect_, "Down/Coin"); }
    engine::Image* CoinIconImg() { return LazyChild(coinIconImg_, "Down/Coin/CoinIcon"); }
    engine::Text* CoinNumText() { return LazyChild(coinNumText_, "Down/Coin/CoinNum"); }
    engine::RectTransform* KillEnemyRect() { return LazyChild(killEnemyRect_, "Down/KillEnemy"); }
    engine::Text* KillEnemyNumText() {
        return LazyChild(killEnemyNumText_, "Down/KillEnemy/KillEnemyNum");
    }
    engine::Image* VideoCoinIconImg() {
        return LazyChild(videoCoinIconImg_, "Down/VideoNext/VideoCoinIcon");
    }
    engine::Text* VideoCoinNumText() {
        return LazyChild(videoCoinNumText_, "Down/VideoNext/VideoCoinNum");
    }

    /// The web skin this screen offers (Normal_normal: none).
    NetSkinName GetOneNetSkin() const;

protected:
    void FindMoreButtons() override;

    int SavedLevel() const;
    /// As a showing starts: the video button's award face on (logo, coin, number, "GetIt" at
    /// its upper place), both buttons reset, the shop badge parked and no web offered.
    void ResetVideoFaceAndButtons();
    /// "CoinNum" and "KillEnemyNum" show the award as "x60" and a twentieth of it as "x3".
    void ShowAwardRows(int award);
    /// The store review is asked for when the saved level is one of the two.
    void AskForReviewAt(int level, int orLevel);
    /// Pays `amount` by a coin flight from `from` into `target` (the flight's own target when
    /// null), then hides the panel unless another showing has begun meanwhile.
    void PayAndHide(CoinTweenPanel* flight, engine::Transform* target, engine::Transform* from,
                    int amount);
    /// The buttons frozen with the video button at `videoAt`, then the offered web given, worn
    /// and flown into the shop badge before the panel hides.
    void GrantWeb(engine::Vector2 videoAt);
    /// The offered web is passed over (half way to its owner) and the panel hides.
    void PassWebOver();

    NetSkinName offeredNet_ = NetSkinName::Normal_normal;
    // Whether the centre offers a web skin this showing.
    bool webShown_ = false;

private:
    engine::Ref<engine::Button> netShopBTBtn_;
    engine::Ref<engine::Image> netShopBTImg_;
    engine::Ref<engine::RectTransform> netRect_;
    engine::Ref<engine::Image> netShowBGImg_;
    engine::Ref<engine::RectTransform> getCoinHintRect_;
    engine::Ref<engine::Image> getCoinBGImg_;
    engine::Ref<engine::RectTransform> coinRect_;
    engine::Ref<engine::Image> coinIconImg_;
    engine::Ref<engine::Text> coinNumText_;
    engine::Ref<engine::RectTransform> killEnemyRect_;
    engine::Ref<engine::Text> killEnemyNumText_;
    engine::Ref<engine::Image> videoCoinIconImg_;
    engine::Ref<engine::Text> videoCoinNumText_;
};
