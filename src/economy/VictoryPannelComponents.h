// VictoryPannelComponents: the controls of the classic victory screen, found by path below the
// panel. The three buttons are found at creation, the rest on first use (and again once
// destroyed). VictoryPannel holds the behaviour.
//
// Depends on: UIPanel, Button, Image, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

class VictoryPannelComponents : public UIPanel {
public:
    engine::Button* NetShopBTBtn() { return netShopBTBtn_.Get(); }
    engine::Button* NextBtn() { return nextBtn_.Get(); }
    engine::Button* VideoNextBtn() { return videoNextBtn_.Get(); }

    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* NetShopBTImg() { return LazyChild(netShopBTImg_, "NetShopBT"); }
    engine::RectTransform* UpRect() { return LazyChild(upRect_, "Up"); }
    engine::Image* LogoImg() { return LazyChild(logoImg_, "Up/Logo"); }
    engine::Text* VictoryTextText() { return LazyChild(victoryText_, "Up/Logo/VictoryText"); }
    engine::RectTransform* CenterRect() { return LazyChild(centerRect_, "Center"); }
    engine::RectTransform* NetRect() { return LazyChild(netRect_, "Center/Net"); }
    engine::Image* NetShowBGImg() { return LazyChild(netShowBGImg_, "Center/Net/NetShowBG"); }
    engine::RectTransform* GetCoinHintRect() {
        return LazyChild(getCoinHintRect_, "Center/GetCoinHint");
    }
    engine::Image* GetCoinBGImg() {
        return LazyChild(getCoinBGImg_, "Center/GetCoinHint/GetCoinBG");
    }
    engine::RectTransform* SKinCompleteShowRect() {
        return LazyChild(sKinCompleteShowRect_, "Center/SKinCompleteShow");
    }
    engine::RectTransform* SpiderRect() { return LazyChild(spiderRect_, "Center/Spider"); }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "Center/Spider/SpiderBG"); }
    engine::Image* SpiderSliderImg() {
        return LazyChild(spiderSliderImg_, "Center/Spider/SpiderSlider");
    }
    engine::Image* SpiderSliderBGImg() {
        return LazyChild(spiderSliderBGImg_, "Center/Spider/SpiderSliderBG");
    }
    engine::Image* SpiderSliderBGOutLineImg() {
        return LazyChild(spiderSliderBGOutLineImg_,
                         "Center/Spider/SpiderSliderBG/SpiderSliderBGOutLine");
    }
    engine::Text* PercentageText() {
        return LazyChild(percentageText_, "Center/Spider/Percentage");
    }
    engine::RectTransform* DownRect() { return LazyChild(downRect_, "Down"); }
    engine::RectTransform* CoinRect() { return LazyChild(coinRect_, "Down/Coin"); }
    engine::Image* CoinIconImg() { return LazyChild(coinIconImg_, "Down/Coin/CoinIcon"); }
    engine::Text* CoinNumText() { return LazyChild(coinNumText_, "Down/Coin/CoinNum"); }
    engine::RectTransform* KillEnemyRect() { return LazyChild(killEnemyRect_, "Down/KillEnemy"); }
    engine::Text* KillEnemyNumText() {
        return LazyChild(killEnemyNumText_, "Down/KillEnemy/KillEnemyNum");
    }
    engine::Text* NextText() { return LazyChild(nextText_, "Down/Next"); }
    engine::Text* GetItText() { return LazyChild(getItText_, "Down/VideoNext/GetIt"); }
    engine::Image* VideoCoinHintThreeImg() {
        return LazyChild(videoCoinHintThreeImg_, "Down/VideoNext/VideoCoinHintThree");
    }
    engine::Image* VideoCoinIconImg() {
        return LazyChild(videoCoinIconImg_, "Down/VideoNext/VideoCoinIcon");
    }
    engine::Text* VideoCoinNumText() {
        return LazyChild(videoCoinNumText_, "Down/VideoNext/VideoCoinNum");
    }
    engine::Image* VideoNextLogoImg() {
        return LazyChild(videoNextLogoImg_, "Down/VideoNext/VideoNextLogo");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Button> netShopBTBtn_;
    engine::Ref<engine::Button> nextBtn_;
    engine::Ref<engine::Button> videoNextBtn_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> netShopBTImg_;
    engine::Ref<engine::RectTransform> upRect_;
    engine::Ref<engine::Image> logoImg_;
    engine::Ref<engine::Text> victoryText_;
    engine::Ref<engine::RectTransform> centerRect_;
    engine::Ref<engine::RectTransform> netRect_;
    engine::Ref<engine::Image> netShowBGImg_;
    engine::Ref<engine::RectTransform> getCoinHintRect_;
    engine::Ref<engine::Image> getCoinBGImg_;
    engine::Ref<engine::RectTransform> sKinCompleteShowRect_;
    engine::Ref<engine::RectTransform> spiderRect_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::Image> spiderSliderImg_;
    engine::Ref<engine::Image> spiderSliderBGImg_;
    engine::Ref<engine::Image> spiderSliderBGOutLineImg_;
    engine::Ref<engine::Text> percentageText_;
    engine::Ref<engine::RectTransform> downRect_;
    engine::Ref<engine::RectTransform> coinRect_;
    engine::Ref<engine::Image> coinIconImg_;
    engine::Ref<engine::Text> coinNumText_;
    engine::Ref<engine::RectTransform> killEnemyRect_;
    engine::Ref<engine::Text> killEnemyNumText_;
    engine::Ref<engine::Text> nextText_;
    engine::Ref<engine::Text> getItText_;
    engine::Ref<engine::Image> videoCoinHintThreeImg_;
    engine::Ref<engine::Image> videoCoinIconImg_;
    engine::Ref<engine::Text> videoCoinNumText_;
    engine::Ref<engine::Image> videoNextLogoImg_;
};
