// TagIDs: the names of the keys the game keeps in the key-value store, and the shader property
// that burns away the web net holding a fallen enemy.
//
// The names are the saved data's own: players' stores hold them, so they never change.
#pragma once

class TagIDs {
public:
    static constexpr const char* Level = "Level";                  ///< int, current level (1-based)
    static constexpr const char* CoinNumber = "CoinNumber";        ///< int, coin total
    static constexpr const char* KeyNum = "KeyNum";                ///< int 0..3, treasure keys
    static constexpr const char* SkillProgress = "SkillProgress";  ///< int, skill gauge points
    static constexpr const char* AudioIsOpen = "AudioIsOpen";      ///< int 1/0, sound effects on
    /// string, super powers still to offer, member names joined by "_".
    static constexpr const char* WillGiveSuperPower = "WillGiveSuperPower";
    /// string, the super power chosen last ("" after the normal button).
    static constexpr const char* LastChooseSuperPower = "LastChooseSuperPower";
    /// Material float: 0 shows the whole net, 1 has burnt it away.
    static constexpr const char* _BurnAmount = "_BurnAmount";
};
