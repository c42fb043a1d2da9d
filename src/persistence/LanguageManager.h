// LanguageManager: the table of the screens' texts, each English and Chinese in one string
// joined by the first "_" ("SETTINGS_设置"), and the language they are shown in.
//
// The language is the system's: Chinese when the player's first preferred language is "zh"
// (any Chinese locale), English otherwise; `--language en|zh` fixes it for a run. GetString
// gives the half of the language: the text before the first "_" in English, the text between
// the first and the second "_" (or to the end) in Chinese. Some screens also show English-only
// literals of their own.
//
// Depends on: engine SystemInfo, Log.
#pragma once

#include <string>
#include <string_view>

#include "managers/MonoSingleton.h"

class LanguageManager : public VornFramework::MonoSingleton<LanguageManager> {
public:
    enum class Language { English = 0, Chinese = 1 };

    Language language = Language::English;

    std::string SETTINGS = "SETTINGS_设置";
    std::string PrivacySettings = "Privacy Settings_隐私设置";
    std::string CLAIM = "CLAIM_收集";
    std::string isenough = " is enough_足够了";
    std::string VICTORY = "VICTORY!_胜利！";
    std::string NewWeb = "New Web!_新武器!";
    std::string GETIT = "GET IT_获得";
    std::string GETSKIN = "GET SKIN_获得";
    std::string skinIsEnough = "skin is enough_放弃";
    std::string SKIP = "SKIP_跳关";
    std::string TryAgain = "Try again_再次挑战";
    std::string FAILED = "FAILED_失败";
    std::string tap = "Tap To Attack Enemies_点击屏幕攻击敌人";
    std::string hold = "Hold To Drag Enemies_按住屏幕拖拽敌人";
    std::string explosionHint =
        "Enemies holding bombs have <color='red'>!</color> on them ,shoot them first_"
        "举着炸弹的敌人带有<color='red'>!</color>，先攻击他们";
    std::string buyFor = "BUY FOR_购买";
    std::string RandomUnlock = "RANDOM UNLOCK_随机解锁";
    std::string DailyReward = "Daily\nReward_签到奖励";
    std::string normal = "Normal_普通";
    std::string special = "Special_特殊";
    std::string unlock = "Unlock_解锁";
    std::string dailyRewards = "dailyRewards_签到";
    std::string threeSignInCoin = "CLAIM_三倍领取";
    std::string signInCoin = " is enough_足够了";
    std::string threeSignInSkin = "Get It_获得";
    std::string signInSKin = "Skin is enough_放弃";
    std::string Venom = "Venom_毒液";
    std::string ElasticWeb = "Elastic Web_弹性网";
    std::string HeadShot = "Head Shot_自动爆头";
    std::string Parachute = "Parachute_降落伞";
    std::string Ice = "Ice_冰";
    std::string Fire = "Fire_火";
    std::string Explosion = "Explosion_炸弹";
    std::string BlackHole = "Black Hole_黑洞";
    std::string NoThanks = "No Thanks_放弃";
    std::string TreasureBoxTitle = "TREASURE_宝箱";
    std::string superPowerPanelTitle = "GET A SUPER POWER!_超能力";
    std::string help = "Help!_救命！";
    std::string tapToStart = "TAP TO START_点击屏幕开始游戏";
    // The skin collection screen's buttons below 100 %.
    std::string collectBoost = "BOOST 10%_加速10%";
    std::string collectNoThanks = "No thanks_不了";
    // The skin shops' titles.
    std::string SpiderShopTitle = "SKINS_皮肤";
    std::string NetShopTitle = "WEBS_蛛网";

    /// Takes the language from the system (see above).
    void Awake() override;

    /// The half of `value` in `language`. Another language value is logged and gives `value`
    /// whole.
    std::string GetString(std::string_view value) const;
    /// The text before the first "_" (all of it when there is none).
    static std::string GetEnglish(std::string_view value);
    /// The text between the first and the second "_", or to the end; "" when there is no "_".
    static std::string GetChinese(std::string_view value);
    /// The language of a preferred-language code: Chinese for "zh", English for any other.
    static Language LanguageFor(std::string_view languageCode);
};
