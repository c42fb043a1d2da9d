// ChooseSuperPowerPanelComponents: the controls of the super-power choice screen, found by
// child path. The four buttons are taken when the panel is created; every other control on
// first use.
//
// Child paths:
//   BG                          full-screen backdrop (Image), faded in
//   TitleBG, TitleBG/TitleText  the title plate (Image) and its caption (Text)
//   PowerBG                     the row of cards (Image)
//   PowerBG/Power<i>            card i (Button and Image), i = 1..3, with
//     PowerBG/Power<i>/Choose<i>    the power's picture (Image)
//     PowerBG/Power<i>/Video<i>     the video badge (Image)
//     PowerBG/Power<i>/Power<i>Name the power's name (Text)
//   NormalButton, NormalButton/NormalText   the decline button (Button and Image), its caption
//
// Depends on: UIPanel, engine Button, Image, Text.
#pragma once

#include <array>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

class ChooseSuperPowerPanelComponents : public UIPanel {
public:
    static constexpr int kCards = 3;

    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* TitleBGImg() { return LazyChild(titleBGImg_, "TitleBG"); }
    engine::Text* TitleTextText() { return LazyChild(titleTextText_, "TitleBG/TitleText"); }
    engine::Image* PowerBGImg() { return LazyChild(powerBGImg_, "PowerBG"); }

    /// Card `i` (1..3): its button, its frame, its picture, its video badge, its name.
    engine::Button* PowerBtn(int i) { return powerBtn_[Slot(i)].Get(); }
    engine::Image* PowerImg(int i) { return LazyChild(powerImg_[Slot(i)], CardPath(i)); }
    engine::Image* ChooseImg(int i) {
        return LazyChild(chooseImg_[Slot(i)], CardPath(i) + "/Choose" + std::to_string(i));
    }
    engine::Image* VideoImg(int i) {
        return LazyChild(videoImg_[Slot(i)], CardPath(i) + "/Video" + std::to_string(i));
    }
    engine::Text* PowerNameText(int i) {
        return LazyChild(powerNameText_[Slot(i)],
                         CardPath(i) + "/Power" + std::to_string(i) + "Name");
    }

    engine::Button* Power1Btn() { return PowerBtn(1); }
    engine::Button* Power2Btn() { return PowerBtn(2); }
    engine::Button* Power3Btn() { return PowerBtn(3); }
    engine::Image* Power1Img() { return PowerImg(1); }
    engine::Image* Power2Img() { return PowerImg(2); }
    engine::Image* Power3Img() { return PowerImg(3); }
    engine::Image* Choose1Img() { return ChooseImg(1); }
    engine::Image* Choose2Img() { return ChooseImg(2); }
    engine::Image* Choose3Img() { return ChooseImg(3); }
    engine::Image* Video1Img() { return VideoImg(1); }
    engine::Image* Video2Img() { return VideoImg(2); }
    engine::Image* Video3Img() { return VideoImg(3); }
    engine::Text* Power1NameText() { return PowerNameText(1); }
    engine::Text* Power2NameText() { return PowerNameText(2); }
    engine::Text* Power3NameText() { return PowerNameText(3); }

    engine::Button* NormalButtonBtn() { return normalButtonBtn_.Get(); }
    engine::Image* NormalButtonImg() { return LazyChild(normalButtonImg_, "NormalButton"); }
    engine::Text* NormalTextText() { return LazyChild(normalTextText_, "NormalButton/NormalText"); }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    static size_t Slot(int i) { return static_cast<size_t>(i - 1); }
    static std::string CardPath(int i) { return "PowerBG/Power" + std::to_string(i); }

    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> titleBGImg_;
    engine::Ref<engine::Text> titleTextText_;
    engine::Ref<engine::Image> powerBGImg_;
    std::array<engine::Ref<engine::Button>, kCards> powerBtn_;
    std::array<engine::Ref<engine::Image>, kCards> powerImg_;
    std::array<engine::Ref<engine::Image>, kCards> chooseImg_;
    std::array<engine::Ref<engine::Image>, kCards> videoImg_;
    std::array<engine::Ref<engine::Text>, kCards> powerNameText_;
    engine::Ref<engine::Button> normalButtonBtn_;
    engine::Ref<engine::Image> normalButtonImg_;
    engine::Ref<engine::Text> normalTextText_;
};
