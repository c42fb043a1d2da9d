// VictoryScreenControls: the controls both victory screens have at the same paths beyond those
// of every end screen: the shop badge, the web offer, the coin hint and the award rows. The
// badge's button is found at creation with the other two, the rest on first use.
//
// Depends on: EndScreenControls, Button, Image, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/EndScreenControls.h"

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

protected:
    void FindMoreButtons() override;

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
