// SuperPower: the power that the heroine's next web shots carry, chosen on the super-power
// screen. Null is the plain web. Saved data names the members ("ElasticWeb_HeadShot_Venom"), so
// the names never change.
#pragma once

#include <cstdint>

enum class SuperPower : int32_t {
    Null = 0,
    ElasticWeb = 1,
    HeadShot = 2,
    Venom = 3,
};
