// TreasureBoxPannel: the treasure boxes shown after a win with three keys. The grid reveals
// its heroine skins, shuffles, and opens a box per key; with the keys used up, three more are
// offered for a rewarded video ("Extra_Keys"), once a showing, with "No thanks" 2 s later.
// Closing (the close button or "No thanks") pays the opened boxes one by one and hides the
// panel when the last has paid; six boxes end the showing by themselves. Once hidden, every key
// left is taken away one at a time, then the victory screen follows.
//
// Child paths (below the panel):
//   BG (Image)                          backdrop, fades in
//   Title (Image)                       title plate, with Title/TitleText (Text)
//   TreasureBox (RectTransform)         the grid, carrying the TreasureBoxManager
//     TreasureBoxBg (Image), Esc (Button, Image) the close button
//   Key (RectTransform)                 the key row (KeyManager)
//     KeyBG (Button, Image), Key1, Key2, Key3 (Image)
//   GetKeyVideoButtonBG (Button, Image) extra keys by video
//     GetKeyVideoButton (Image), RVHintKeyText (Image), RVHintKeyNum (Text)
//   NoThankButton (Button, Image) with NoThankButton/NoThankText (Text)
//
// While shown, the coin counter is drawn over the panel, so the paid coins are seen landing.
// On a canvas shorter than a 16:9 phone's (tablets) the panel shows its layout smaller, whole.
// A panel whose grid has no TreasureBoxManager logs it and hides at once, so the level goes
// on to the victory screen.
//
// Depends on: UIPanel, CoinPannel, TreasureBoxManager, KeyManager, SaveManager, GameManager,
// VideoManager, VideoButtonHop, LanguageManager, the tween library.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class TreasureBoxManager;

class TreasureBoxPannelComponents : public UIPanel {
public:
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* TitleImg() { return LazyChild(titleImg_, "Title"); }
    engine::Text* TitleTextText() { return LazyChild(titleTextText_, "Title/TitleText"); }
    engine::RectTransform* TreasureBoxRect() { return LazyChild(treasureBoxRect_, "TreasureBox"); }
    engine::Image* TreasureBoxBgImg() {
        return LazyChild(treasureBoxBgImg_, "TreasureBox/TreasureBoxBg");
    }
    engine::Button* EscBtn() { return escBtn_.Get(); }
    engine::Image* EscImg() { return LazyChild(escImg_, "TreasureBox/Esc"); }
    engine::RectTransform* KeyRect() { return LazyChild(keyRect_, "Key"); }
    engine::Button* KeyBGBtn() { return keyBGBtn_.Get(); }
    engine::Image* KeyBGImg() { return LazyChild(keyBGImg_, "Key/KeyBG"); }
    engine::Image* Key1Img() { return LazyChild(key1Img_, "Key/Key1"); }
    engine::Image* Key2Img() { return LazyChild(key2Img_, "Key/Key2"); }
    engine::Image* Key3Img() { return LazyChild(key3Img_, "Key/Key3"); }
    engine::Button* GetKeyVideoButtonBGBtn() { return getKeyVideoButtonBGBtn_.Get(); }
    engine::Image* GetKeyVideoButtonBGImg() {
        return LazyChild(getKeyVideoButtonBGImg_, "GetKeyVideoButtonBG");
    }
    engine::Image* GetKeyVideoButtonImg() {
        return LazyChild(getKeyVideoButtonImg_, "GetKeyVideoButtonBG/GetKeyVideoButton");
    }
    engine::Image* RVHintKeyTextImg() {
        return LazyChild(rvHintKeyTextImg_, "GetKeyVideoButtonBG/RVHintKeyText");
    }
    engine::Text* RVHintKeyNumText() {
        return LazyChild(rvHintKeyNumText_, "GetKeyVideoButtonBG/RVHintKeyNum");
    }
    engine::Button* NoThankButtonBtn() { return noThankButtonBtn_.Get(); }
    engine::Text* NoThankButtonText() {
        return LazyChild(noThankButtonText_, "NoThankButton/NoThankText");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> titleImg_;
    engine::Ref<engine::Text> titleTextText_;
    engine::Ref<engine::RectTransform> treasureBoxRect_;
    engine::Ref<engine::Image> treasureBoxBgImg_;
    engine::Ref<engine::Button> escBtn_;
    engine::Ref<engine::Image> escImg_;
    engine::Ref<engine::RectTransform> keyRect_;
    engine::Ref<engine::Button> keyBGBtn_;
    engine::Ref<engine::Image> keyBGImg_;
    engine::Ref<engine::Image> key1Img_;
    engine::Ref<engine::Image> key2Img_;
    engine::Ref<engine::Image> key3Img_;
    engine::Ref<engine::Button> getKeyVideoButtonBGBtn_;
    engine::Ref<engine::Image> getKeyVideoButtonBGImg_;
    engine::Ref<engine::Image> getKeyVideoButtonImg_;
    engine::Ref<engine::Image> rvHintKeyTextImg_;
    engine::Ref<engine::Text> rvHintKeyNumText_;
    engine::Ref<engine::Button> noThankButtonBtn_;
    engine::Ref<engine::Text> noThankButtonText_;
};

class TreasureBoxPannel : public TreasureBoxPannelComponents,
                          public PanelStatics<TreasureBoxPannel> {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.6f;
    /// Canvas units of height the layout needs (a 16:9 phone's).
    static constexpr float kLayoutHeight = 1920;

    /// Found on "TreasureBox" when first shown.
    engine::Ref<TreasureBoxManager> treasureBoxManager;

    /// The title and "No thanks" in the player's language.
    void Start() override;

    /// Close: pays the opened boxes, then hides (at once when none is open).
    void OnEscBtnClick();
    /// "No thanks": the same as the close button.
    void NoThankButtonEvent();
    /// Three more keys for a rewarded video.
    void GetKeyVideoButtonEvent();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;
};
