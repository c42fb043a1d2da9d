// GameingPannel: the screen that stays up while a level is played.
//
// Before the first tap it shows the level milestone bar (five level slots, the boss slot, the
// key reward and the web-skin reward ahead), a pulsing tap-to-start text and the buttons to the
// heroine-skin shop, the web-skin shop, the daily sign-in and the settings. The first tap clears
// these away; then the skill button with its charge ring, the key slots, the flying key and
// coin pictures and the red marker over the enemy to shoot first take over. In gold mode it
// also offers the level choice, level skip and super-power choice test buttons.
//
// Child paths (below the panel): "Milestone" with "Milestone/MilestoneBG" holding
// "MilestoneFill", "Level1".."Level5" (each with "LevelNHint"; the fifth also "Level5BG"),
// "GetKeyHint", "NetSkinHint", "SpiderSkinHint"; "SkillButton" with "SkillComplete", "Circle",
// "NoSkill", "SKillEffect" ("Sparkles", "Glow") and "Hand"; "Key" with "KeyBG" and
// "Key1".."Key3"; "GetKey", "GetCoin", "TapToStart", "AirWall", "HeadshotHint",
// "SpiderShopBT" ("ShopHint"), "NetShopBT", "SignInPanelButton" ("SignInHint"),
// "SettingButton", "ChooseLevelButton" ("ChooseLevelTex"), "SkipLevelButton" ("SkipLevelTex"),
// "ChooseSuperPowerButton" ("ChooseSuperPowerTex").
//
// A button whose screen is not in the scene (a shop, the sign-in, a test panel) stays hidden:
// each show asks UIManager whether that panel is registered, so the button comes to life as
// soon as the screen is added, with no change here.
//
// Depends on: UIPanel, UIManager, GameManager, LevelManager, LanguageManager, SaveKeys,
// EventManager, ObjectPoolManager, PlayerControl / CombatPostion / Enemy (the headshot target
// and the skip button), VideoManager (gold mode), SettingPanel, engine Image / Text / Button,
// the tween library.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "skins/NetSkinName.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
class SceneObject;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class GameingPannelComponents : public UIPanel {
public:
    // The milestone bar.
    engine::RectTransform* MilestoneRect() { return LazyChild(milestoneRect_, "Milestone"); }
    engine::Image* MilestoneBGImg() { return LazyChild(milestoneBGImg_, "Milestone/MilestoneBG"); }
    engine::Image* MilestoneFillImg() {
        return LazyChild(milestoneFillImg_, "Milestone/MilestoneBG/MilestoneFill");
    }
    engine::Text* Level1Text() { return LevelText(1); }
    engine::Text* Level2Text() { return LevelText(2); }
    engine::Text* Level3Text() { return LevelText(3); }
    engine::Text* Level4Text() { return LevelText(4); }
    engine::Text* Level5Text() { return LevelText(5); }
    engine::Image* Level1HintImg() { return LevelHintImg(1); }
    engine::Image* Level2HintImg() { return LevelHintImg(2); }
    engine::Image* Level3HintImg() { return LevelHintImg(3); }
    engine::Image* Level4HintImg() { return LevelHintImg(4); }
    engine::Image* Level5HintImg() { return LevelHintImg(5); }
    engine::Image* Level5BGImg() {
        return LazyChild(level5BGImg_, "Milestone/MilestoneBG/Level5/Level5BG");
    }
    engine::Image* GetKeyHintImg() {
        return LazyChild(getKeyHintImg_, "Milestone/MilestoneBG/GetKeyHint");
    }
    engine::Image* NetSkinHintImg() {
        return LazyChild(netSkinHintImg_, "Milestone/MilestoneBG/NetSkinHint");
    }
    engine::Image* SpiderSkinHintImg() {
        return LazyChild(spiderSkinHintImg_, "Milestone/MilestoneBG/SpiderSkinHint");
    }
    /// The slot texts 1..5 ("Milestone/MilestoneBG/LevelN") and their markers
    /// (".../LevelN/LevelNHint"), by slot number; null outside 1..5.
    engine::Text* LevelText(int slot);
    engine::Image* LevelHintImg(int slot);

    // The skill button.
    engine::Button* SkillButtonBtn() { return skillButtonBtn_.Get(); }
    engine::Image* SkillButtonImg() { return LazyChild(skillButtonImg_, "SkillButton"); }
    engine::Image* SkillCompleteImg() {
        return LazyChild(skillCompleteImg_, "SkillButton/SkillComplete");
    }
    engine::Image* CircleImg() { return LazyChild(circleImg_, "SkillButton/Circle"); }
    engine::Image* NoSkillImg() { return LazyChild(noSkillImg_, "SkillButton/NoSkill"); }
    engine::RectTransform* SKillEffectRect() {
        return LazyChild(sKillEffectRect_, "SkillButton/SKillEffect");
    }
    engine::RectTransform* SparklesRect() {
        return LazyChild(sparklesRect_, "SkillButton/SKillEffect/Sparkles");
    }
    engine::RectTransform* GlowRect() {
        return LazyChild(glowRect_, "SkillButton/SKillEffect/Glow");
    }
    engine::Image* HandImg() { return LazyChild(handImg_, "SkillButton/Hand"); }

    // Keys and pick-ups.
    engine::RectTransform* KeyRect() { return LazyChild(keyRect_, "Key"); }
    engine::Image* KeyBGImg() { return LazyChild(keyBGImg_, "Key/KeyBG"); }
    engine::Image* Key1Img() { return LazyChild(keyImg_[0], "Key/Key1"); }
    engine::Image* Key2Img() { return LazyChild(keyImg_[1], "Key/Key2"); }
    engine::Image* Key3Img() { return LazyChild(keyImg_[2], "Key/Key3"); }
    engine::Image* GetKeyImg() { return LazyChild(getKeyImg_, "GetKey"); }
    engine::Image* GetCoinImg() { return LazyChild(getCoinImg_, "GetCoin"); }

    // The start screen.
    engine::Text* TapToStartText() { return LazyChild(tapToStartText_, "TapToStart"); }
    engine::Image* AirWallImg() { return LazyChild(airWallImg_, "AirWall"); }
    engine::Image* HeadshotHintImg() { return LazyChild(headshotHintImg_, "HeadshotHint"); }
    engine::Button* SpiderShopBTBtn() { return spiderShopBTBtn_.Get(); }
    engine::Image* SpiderShopBTImg() { return LazyChild(spiderShopBTImg_, "SpiderShopBT"); }
    engine::Image* ShopHintImg() { return LazyChild(shopHintImg_, "SpiderShopBT/ShopHint"); }
    engine::Button* NetShopBTBtn() { return netShopBTBtn_.Get(); }
    engine::Image* NetShopBTImg() { return LazyChild(netShopBTImg_, "NetShopBT"); }
    engine::Button* SignInPanelButtonBtn() { return signInPanelButtonBtn_.Get(); }
    engine::Image* SignInPanelButtonImg() {
        return LazyChild(signInPanelButtonImg_, "SignInPanelButton");
    }
    engine::Image* SignInHintImg() {
        return LazyChild(signInHintImg_, "SignInPanelButton/SignInHint");
    }
    engine::Button* SettingButtonBtn() { return settingButtonBtn_.Get(); }
    engine::Image* SettingButtonImg() { return LazyChild(settingButtonImg_, "SettingButton"); }

    // The gold-mode test buttons.
    engine::Button* ChooseLevelButtonBtn() { return chooseLevelButtonBtn_.Get(); }
    engine::Image* ChooseLevelButtonImg() {
        return LazyChild(chooseLevelButtonImg_, "ChooseLevelButton");
    }
    engine::Text* ChooseLevelTexText() {
        return LazyChild(chooseLevelTexText_, "ChooseLevelButton/ChooseLevelTex");
    }
    engine::Button* SkipLevelButtonBtn() { return skipLevelButtonBtn_.Get(); }
    engine::Image* SkipLevelButtonImg() {
        return LazyChild(skipLevelButtonImg_, "SkipLevelButton");
    }
    engine::Text* SkipLevelTexText() {
        return LazyChild(skipLevelTexText_, "SkipLevelButton/SkipLevelTex");
    }
    engine::Button* ChooseSuperPowerButtonBtn() { return chooseSuperPowerButtonBtn_.Get(); }
    engine::Image* ChooseSuperPowerButtonImg() {
        return LazyChild(chooseSuperPowerButtonImg_, "ChooseSuperPowerButton");
    }
    engine::Text* ChooseSuperPowerTexText() {
        return LazyChild(chooseSuperPowerTexText_, "ChooseSuperPowerButton/ChooseSuperPowerTex");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> milestoneRect_;
    engine::Ref<engine::Image> milestoneBGImg_, milestoneFillImg_;
    engine::Ref<engine::Text> levelText_[5];
    engine::Ref<engine::Image> levelHintImg_[5];
    engine::Ref<engine::Image> level5BGImg_, getKeyHintImg_, netSkinHintImg_, spiderSkinHintImg_;
    engine::Ref<engine::Button> skillButtonBtn_;
    engine::Ref<engine::Image> skillButtonImg_, skillCompleteImg_, circleImg_, noSkillImg_;
    engine::Ref<engine::RectTransform> sKillEffectRect_, sparklesRect_, glowRect_;
    engine::Ref<engine::Image> handImg_;
    engine::Ref<engine::RectTransform> keyRect_;
    engine::Ref<engine::Image> keyBGImg_, keyImg_[3], getKeyImg_, getCoinImg_;
    engine::Ref<engine::Text> tapToStartText_;
    engine::Ref<engine::Image> airWallImg_, headshotHintImg_;
    engine::Ref<engine::Button> spiderShopBTBtn_, netShopBTBtn_, signInPanelButtonBtn_,
        settingButtonBtn_;
    engine::Ref<engine::Image> spiderShopBTImg_, shopHintImg_, netShopBTImg_, signInPanelButtonImg_,
        signInHintImg_, settingButtonImg_;
    engine::Ref<engine::Button> chooseLevelButtonBtn_, skipLevelButtonBtn_,
        chooseSuperPowerButtonBtn_;
    engine::Ref<engine::Image> chooseLevelButtonImg_, skipLevelButtonImg_,
        chooseSuperPowerButtonImg_;
    engine::Ref<engine::Text> chooseLevelTexText_, skipLevelTexText_, chooseSuperPowerTexText_;
};

class GameingPannel : public GameingPannelComponents, public PanelStatics<GameingPannel> {
public:
    /// What a pulled-in pick-up is.
    enum class keyOrCoin { Key = 0, Coin = 1 };

    // Tween ids (restartable tweens are killed by id before they start again).
    static constexpr const char* kSkillRateAddTween = "SkillRateAddTween";
    static constexpr const char* kSkillAni = "SKillAni";
    static constexpr const char* kTapToStartAni = "TapToStartAni";
    static constexpr const char* kShopSkinHintTween = "ShopSkinHintTween";
    static constexpr const char* kSignInHintTween = "SignInHintTween";

    // The screens the buttons open, by registered class name.
    static constexpr const char* kSpiderShopPanel = "SpiderShopPanel";
    static constexpr const char* kNetShopPanel = "NetShopPanel";
    static constexpr const char* kSignInPanel = "SignInPanel";
    static constexpr const char* kChooseLevelPanel = "ChooseLevelPanel";
    static constexpr const char* kChooseSuperPowerPanel = "ChooseSuperPowerPanel";
    static constexpr const char* kHintPannel = "HintPannel";

    /// Slot markers 1..5, filled once before the first frame.
    std::vector<engine::Ref<engine::Image>> levelHint;
    /// Pictures of the fifth slot for levels 1..5 and for later levels (authored).
    std::shared_ptr<const engine::Sprite> normalHint;
    std::shared_ptr<const engine::Sprite> bossHint;
    /// Anchored positions of the three side buttons while hidden and while shown.
    engine::Vector2 spiderSkinShopHidePos{250, 474};
    engine::Vector2 netSkinShopHidePos{250, 350};
    engine::Vector2 signInSkinShopHidePos{250, 616};
    engine::Vector2 spiderSkinShopShowPos{0, 474};
    engine::Vector2 netSkinShopShowPos{0, 350};
    engine::Vector2 signInSkinShopShowPos{0, 616};
    /// The publisher's cross-promotion widget, shown only on the start screen (authored,
    /// optional).
    engine::Ref<engine::SceneObject> crossPromo;
    /// Where a flying coin pick-up ends (authored, optional).
    engine::Ref<engine::SceneObject> coinEndPos;
    /// Read by the heroine: taps count only while true.
    bool playerCanMove = false;
    /// What the headshot marker follows, or none.
    engine::Ref<engine::SceneObject> HeadshotFollowTran;
    /// The milestone entry animation is running.
    bool MilestoneChangeing = false;

    static void Describe(engine::TypeBuilder<GameingPannel>& t);

    /// Milestone fill of a slot 1..5: 0.13, 0.35, 0.56, 0.78, 1.0.
    static float MilestoneFill(int slot);
    /// The slot 1..5 of a level number.
    static int SlotOf(int level);
    /// The next web skin won by passing levels that is still to be had, if any (the
    /// milestone bar's reward icon).
    static std::optional<NetSkinName> NextPassLevelNetSkin();
    /// Whether a heroine skin sold at random is still to be had (the shop badge).
    static bool RandomSpiderSkinLeft();
    /// Gold mode (the saved test switch).
    static bool IsGoldOpen();
    /// Shows, under the milestone bar, the icon of the next web skin won by passing levels when
    /// level `level` leads to one (before the free web's level, and on levels ending in 1 or 2
    /// past 9); hides it otherwise, or when no such skin is left.
    void WebSkinRewardIcon(int level);

    void Start() override;
    void Update() override;

    /// Numbers the milestone slots for the current level (with the slot font size).
    void UpdateLevelText();
    /// Numbers the slots after a level was picked by hand (the font size stays).
    void ChooseLevelUpdateLevel();
    void StartGameShowMilestone();
    void ShowMilestoneChange();
    void ShowLevelHint();
    void MilestoneBack();
    /// The start screen is ready: taps count, the prompt pulses, the side buttons come in.
    void TapToStartShow();
    /// The first tap: the start screen goes.
    void TapToStartHide();
    /// Fits the layout to the screen class (GameManager::adaptiveType); only class 1 changes it.
    void Adaptive(float type);

    /// The skill button's press.
    void SliderButtonEvent();
    /// Animates the charge ring from `start` to `end` (shares of a full charge).
    void SkillRateAdd(float start, float end);
    void ShowSKinButton();
    void HideSkinButton();
    /// The first-skill tutorial: the button at full size with a rocking hand.
    void HintPlayerSkinReady();
    void HideHand();

    /// Puts the red marker over the enemy to shoot first at the first combat position.
    void ShowHeadshotHint();
    void HeadshotFollowEnemy();
    void HideHeadshotHint();

    void SpiderShopButtonEvent();
    void NetShopButtonEvent();
    void SettingButtonEvent();
    void SignInPanelButtonEvent();
    void OnChooseLevelButtonEvent();
    void SkipLevelButtonEvent();
    void OnChooseSuperPowerBtnEvent();

    /// Whether the prompt is on the screen.
    bool startTipShowing();

protected:
    void LShow() override;
    void BindButtonEvent() override;

private:
    /// Shows the crossPromo widget or hides it.
    void SetCrossPromo(bool shown);
    /// Slides a side button to `to`, or hides it while the screen it opens is not there.
    void SlideButton(engine::Button* button, const char* panelName, engine::Vector2 to,
                     bool instant);
    void PulseBadge(engine::Image* badge, const char* id);
    /// Restarts the marker's beat: pulse, fade and spin.
    void RestartHeadshotAnimation(engine::RectTransform& marker);

    // --- Pick-ups: keys and coin bags flown into the HUD. ---
public:
    /// Coins a coin bag pays, as kCoinBagCoins single coins of kCoinBagCoinValue.
    static constexpr int kCoinBagCoins = 3;
    static constexpr int kCoinBagCoinValue = 20;

    /// A key or a coin bag pulled in at `worldPos`: its picture ("GetKey" / "GetCoin") pops up
    /// there, then a key flies into the next key slot ("Key/Key1".."Key/Key3") and is added;
    /// a coin bag becomes three coins of 20 flying into the coin counter. With three keys held
    /// a key does nothing. Without the picture the reward is given at once.
    void GetKeyOrCoin(engine::Vector3 worldPos, keyOrCoin kind);
    /// The key reward of the milestone bar: with fewer than three keys, the key picture rises
    /// from the bar's key marker, swells, then flies into the next slot and is added.
    void GiveKey();

private:
    void KeyAdd();
    /// Moves an overlay object from where it is to `target`'s current position.
    engine::TweenHandle FlyTo(engine::Transform& picture, engine::Transform& target, float seconds);
    engine::Transform* KeySlot(int held);
};
