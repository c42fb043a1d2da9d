// ObjectPoolName: the key of each object pool. Content names the members (registered in
// ObjectPoolName.cpp); the values are fixed, as authored data may give them as numbers.
#pragma once

#include <cstdint>

enum class ObjectPoolName : int32_t {
    None = 0,
    Silk = 1,
    Bullet = 2,
    ExplosionEffect = 3,
    Gold = 4,
    GoldShow = 5,
    SilkEffect = 6,
    BloodEffect = 7,
    Key = 8,
    GetShowCoinEffect = 9,
    ProvokeText = 10,
    KillModeKey = 11,
    FallIntoWaterEffect = 12,
    FootPrint = 13,
    VenomEffect = 14,
    HeadshotEffect = 15,
    PullEffect = 16,
};
