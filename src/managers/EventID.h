// The ids of the notifications carried by the event bus (EventManager) and their names.
//
// Values are fixed and stored as 32-bit signed integers. The ids marked unused are never raised
// or listened to; they stay so that every other id keeps its number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The payload each id carries; none where nothing is given.
enum class EventID : int32_t {
    ChangeLook = 0,            ///< engine::SceneObject*: the body the player must face, or null
    LevelNumChanger = 1,       ///< unused
    SliderChanger = 2,         ///< unused
    PlayerReduceHp = 3,        ///< int: hit points to take away
    CoinNum = 4,               ///< int: the new coin total
    PlayerImmediatelyDie = 5,  ///< unused
    PlayerSkill = 6,
    KeyAdd = 7,
    KeyConsume = 8,
    GetSkin = 9,  ///< unused
    Celebrate = 10,
    BossShow = 11,        ///< CallBack<>: the rest of the first tap, run once the show is over
    ChangeSkin = 12,      ///< SpiderSkinName
    InitSkin = 13,        ///< unused
    SpiderShowHelp = 14,  ///< CallBack<>: the rest of the first tap, run once the help is over
    ChangeNetSKin = 15,   ///< NetSkinName
};

/// The member name of `id` ("PlayerReduceHp"); the number itself for a value outside the
/// enumeration, so that a message about a stray id still says which one.
inline std::string EventIDName(EventID id) {
    static constexpr std::array<std::string_view, 16> kNames = {
        "ChangeLook",     "LevelNumChanger", "SliderChanger",
        "PlayerReduceHp", "CoinNum",         "PlayerImmediatelyDie",
        "PlayerSkill",    "KeyAdd",          "KeyConsume",
        "GetSkin",        "Celebrate",       "BossShow",
        "ChangeSkin",     "InitSkin",        "SpiderShowHelp",
        "ChangeNetSKin",
    };
    const auto value = static_cast<int32_t>(id);
    if (value >= 0 && value < static_cast<int32_t>(kNames.size())) {
        return std::string(kNames[static_cast<size_t>(value)]);
    }
    return std::to_string(value);
}
