// SaveKeys: every key the game keeps in the key-value store (engine::Prefs), each with the value
// an absent key reads as. The publisher SDK and other platform packages keep keys of their own in
// the same store; those are theirs and are not listed here.
//
// Each owner reads and writes its keys itself, at the moment the value changes; nothing batches
// writes or asks the store to flush. Flags are stored as the integers 1 and 0 and read back by
// comparing with 1, so any other stored number reads as off.
//
// Every number has a sound range. A stored value outside it (a damaged or hand-edited store, a
// counter that ran past its cap in an older build) reads as the nearest bound: one warning, and
// the repaired value is stored so the warning does not come back. Writes are held in the range
// too, so a counter that grows saturates at its cap instead of wrapping round:
//     Level        1 .. LevelCap (999 999)
//     CoinNumber   0 .. CoinCap (999 999 999)
//     SkillProgress 0 .. GameManager::skillNeed (the gauge's need, given at each read and write)
// A counter raised by one goes through Clamp with a wider sum, so level LevelCap + 1 stays
// LevelCap: `SaveKeys::Level.Clamp(std::int64_t{level} + 1)`.
//
//     if (SaveKeys::SoundOn.Read()) ...          // absent: on
//     SaveKeys::CoinNumber.Write(coins + 10);
//     engine::Prefs::GetInt(SaveKeys::Level.name, SaveKeys::Level.absent);   // the same read
//
// Depends on engine::Prefs and engine::Log.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

struct SaveKeys {
    /// Highest level number kept; a win at it stays there.
    static constexpr int LevelCap = 999'999;
    /// Largest coin balance kept.
    static constexpr int CoinCap = 999'999'999;

    /// An integer key, the value it reads as while absent, and its sound range min..max.
    struct Int {
        std::string_view name;
        int absent;
        int min = INT_MIN;
        int max = INT_MAX;
        /// The stored value (absent: `absent`) within min..max; a value outside is logged once,
        /// read as the nearest bound and stored so.
        int Read() const;
        /// Read() with the upper bound lowered to `upTo` (a bound known only at run time).
        int Read(int upTo) const;
        /// Stores `value` held within min..max; returns the value stored.
        int Write(int value) const;
        /// Write() with the upper bound lowered to `upTo`.
        int Write(int value, int upTo) const;
        /// `value` held within min..max; takes a wide sum so `current + 1` cannot overflow.
        constexpr int Clamp(std::int64_t value) const {
            return static_cast<int>(value < min ? min : value > max ? max : value);
        }
    };
    /// A 1/0 flag; true when the stored value is 1. Absent reads as `absent`.
    struct Flag {
        std::string_view name;
        bool absent;
        bool Read() const;
        /// Stores 1 or 0.
        void Write(bool value) const;
    };
    /// A string key and the text it reads as while absent.
    struct Text {
        std::string_view name;
        std::string_view absent;
        std::string Read() const;
        void Write(std::string_view value) const;
    };

    // Progress and economy.
    /// Number of the level the player is on, 1-based, saturating at LevelCap.
    static constexpr Int Level{"Level", 1, 1, LevelCap};
    /// Coin balance, saturating at CoinCap.
    static constexpr Int CoinNumber{"CoinNumber", 0, 0, CoinCap};
    /// Treasure keys held, 0..3; owned by SaveManager (use SaveManager::keyNum()).
    static constexpr Int KeyNum{"KeyNum", 0, 0, 3};
    /// Charge of the heroine's skill, 0 up to GameManager's skillNeed (read and written with
    /// that bound).
    static constexpr Int SkillProgress{"SkillProgress", 0, 0, INT_MAX};

    // Settings.
    /// Game sound effects on (checked before an effect is played).
    static constexpr Flag AudioIsOpen{"AudioIsOpen", true};
    /// Master sound switch: effect and music volume 1 or 0.
    static constexpr Flag SoundOn{"SoundOn", true};
    static constexpr Flag VibratorEnable{"VibratorEnable", true};

    // Skins.
    /// Off: the two skin files are (re)made from the built-in catalogue on the next load.
    static constexpr Flag FirstReadJson{"FirstReadJson", false};
    /// Percent collected of the heroine skin being earned by passing levels, 0..100 by 10.
    static constexpr Int nowGatherSpiderSkinProgress{"nowGatherSpiderSkinProgress", 0, 0, 100};
    /// The free first web skin has been handed out (or a victory panel came past its level).
    static constexpr Flag isGetFirstNetSKin{"isGetFirstNetSKin", false};
    /// A treasure box has handed out a heroine skin.
    static constexpr Flag isGetSkinInTreasure{"isGetSkinInTreasure", false};

    // One-time hints.
    /// The skill button has been pressed once; until then level 2 points at it.
    static constexpr Flag FirstSkill{"FirstSkill", false};
    static constexpr Flag FirstExplosion{"FirstExplosion", false};
    static constexpr Flag FirstKnife{"FirstKnife", false};
    static constexpr Flag FirstAttackEnemy{"FirstAttackEnemy", false};

    // Props: set once a prop of that type has been triggered; its first-use hint then stays off.
    static constexpr Flag KnifeProp{"KnifeProp", false};
    static constexpr Flag HammerProp{"HammerProp", false};
    static constexpr Flag FistProp{"FistProp", false};
    static constexpr Flag GunProp{"GunProp", false};
    static constexpr Flag CatapultProp{"CatapultProp", false};
    static constexpr Flag LightProp{"LightProp", false};
    static constexpr Flag ToolPostProp{"ToolPostProp", false};
    static constexpr Flag Spine{"Spine", false};
    static constexpr Flag Jector{"Jector", false};
    static constexpr Flag GroudCracks{"GroudCracks", false};
    /// Set when a black hole is triggered; nothing reads it.
    static constexpr Flag BlackHoleProp{"BlackHoleProp", false};

    // Super powers.
    /// SuperPower member names still to be offered, joined by "_".
    static constexpr Text WillGiveSuperPower{"WillGiveSuperPower", ""};
    /// Name of the super power chosen last, or "" after the normal button.
    static constexpr Text LastChooseSuperPower{"LastChooseSuperPower", ""};

    // Seven-day sign-in.
    /// "0" then the number of each day signed in this cycle; its length is the day now due.
    static constexpr Text SignInNum{"SignInNum", "0"};
    /// Furthest day reached in the previous cycle.
    static constexpr Int previousRoundDay{"previousRoundDay", 0, 0, 7};
    /// Last sign-in, invariant-culture date text; " " means none.
    static constexpr Text LastDateTime{"LastDateTime", " "};
    /// First sign-in of the cycle, invariant-culture date text; " " means none.
    static constexpr Text FirstDateTime{"FirstDateTime", " "};
    /// The cycle's seven rewards joined by "&"; " " means not drawn yet.
    static constexpr Text AWeekAward{"AWeekAward", " "};
    /// Date and time written when the sign-in manager goes; never read back.
    static constexpr Text DateTime{"DateTime", ""};

    // Test modes and ads.
    /// Hidden gold test mode on (the loading screen also shows its debug overlay).
    static constexpr Flag isGold{"isGold", false};
    /// A/B group 0..3 of the ad pacing; -1 until assigned. The name is the ad facade's default
    /// `test` setting and the remote-configuration key of the same name.
    static constexpr Int NoTouchInterstitials{"NoTouchInterstitials", -1, -1, 3};
};
