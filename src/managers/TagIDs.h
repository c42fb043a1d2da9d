// TagIDs: the names of the keys the game keeps in the key-value store, and the shader property
// that burns away the web net holding a fallen enemy.
//
// The key names are SaveKeys' own (one list of saved keys, with their defaults and ranges);
// these are the same names under the game's older handles. Players' stores hold them, so they
// never change.
#pragma once

#include <string_view>

#include "persistence/SaveKeys.h"

class TagIDs {
public:
    static constexpr std::string_view Level = SaveKeys::Level.name;  ///< int, level (1-based)
    static constexpr std::string_view CoinNumber = SaveKeys::CoinNumber.name;  ///< coin total
    static constexpr std::string_view KeyNum = SaveKeys::KeyNum.name;  ///< int 0..3, keys held
    /// int, skill gauge points.
    static constexpr std::string_view SkillProgress = SaveKeys::SkillProgress.name;
    /// int 1/0, sound effects on.
    static constexpr std::string_view AudioIsOpen = SaveKeys::AudioIsOpen.name;
    /// string, super powers still to offer, member names joined by "_".
    static constexpr std::string_view WillGiveSuperPower = SaveKeys::WillGiveSuperPower.name;
    /// string, the super power chosen last ("" after the normal button).
    static constexpr std::string_view LastChooseSuperPower = SaveKeys::LastChooseSuperPower.name;
    /// Material float: 0 shows the whole net, 1 has burnt it away.
    static constexpr const char* _BurnAmount = "_BurnAmount";
};
