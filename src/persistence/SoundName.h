// SoundName: the game's sound effects, each the index of its clip in SoundEffectControl's list
// (and in the generated sound set, which is made in this order). Content names the members
// (registered in SoundName.cpp) or gives the numbers.
#pragma once

#include <cstdint>

enum class SoundName : int32_t {
    ButtonDown = 0,
    CollectCoin = 1,
    EnemyTakesDamage = 2,
    Explode = 3,
    FallIntoWater = 4,
    FireNet = 5,
    KnifeProp = 6,
    OpenShop = 7,
    WebStrike = 8,
    GlassBroken = 9,
    IceBroken = 10,
    Jet = 11,
    RocketLaunch = 12,
};
