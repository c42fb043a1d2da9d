// GameingPannel: the in-game screen over a running level — the level label, the skill gauge and
// the tap-to-start prompt. Every level start shows it.
//
// Child paths: "LevelText" (Text), "SkillBar" (Image, the gauge's track) with "SkillBar/Fill"
// (Image, Filled Horizontal), "StartTip" (Text, both language lines). The level label follows
// LevelManager's level number from the first time the panel starts; the prompt shows at each
// Show, pulses, and goes at the first touch. Until the screen has its settings button, the
// O key opens the settings on desktop builds.
//
// Depends on: UIPanel, UIManager, LevelManager, GameManager, SettingPanel, engine Image / Text,
// UITweens, Input.
#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class GameingPannelComponents : public UIPanel {
public:
    engine::Text* LevelText() { return LazyChild(levelText_, "LevelText"); }
    engine::Image* SkillFillImg() { return LazyChild(skillFillImg_, "SkillBar/Fill"); }
    engine::Text* StartTipText() { return LazyChild(startTipText_, "StartTip"); }

    void Awake() override;

private:
    engine::Ref<engine::Text> levelText_;
    engine::Ref<engine::Image> skillFillImg_;
    engine::Ref<engine::Text> startTipText_;
};

class GameingPannel : public GameingPannelComponents, public PanelStatics<GameingPannel> {
public:
    /// The prompt, English line first (the text table takes over later).
    static constexpr const char* kStartTip = "Tap To Attack Enemies\n点击屏幕攻击敌人";
    /// Seconds the gauge takes to move to a new fill.
    static constexpr float kSkillFillSeconds = 0.35f;

    /// The heroine may take the first tap of the level (screens over the HUD clear it).
    bool playerCanMove = true;

    /// Starts following the level number.
    void Start() override;
    /// Hides the prompt at the first touch; O opens the settings on desktop builds.
    void Update() override;

    /// The settings button: its feedback, then the settings screen.
    void OpenSettings();

    /// Moves the gauge's fill from `from` to `to` (shares of a full gauge, 0..1) over
    /// kSkillFillSeconds; a newer call replaces a running one.
    void SkillRateAdd(float from, float to);
    /// "LEVEL <number>" on the level label.
    void SetLevelText(const std::string& number);
    /// Takes the tap-to-start prompt off the screen.
    void HideStartTip();
    bool startTipShowing();

protected:
    void LShow() override;

private:
    engine::TweenHandle skillTween_;
    engine::TweenHandle tipPulse_;

    // --- Pick-ups: keys and coin bags flown into the HUD. ---
public:
    enum class keyOrCoin { Key = 0, Coin = 1 };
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
