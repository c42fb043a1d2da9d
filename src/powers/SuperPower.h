// SuperPower: the power that the heroine's next web shots carry, chosen on the super-power
// screen. Null is the plain web. The member names are data: a power's attachment template is
// "Net/SuperPower/" + its member name, the choice screen's sprites carry the names, and saved
// lists join them with "_". Values are fixed too, as authored data may give them as numbers.
#pragma once

#include <cstdint>

enum class SuperPower : int32_t {
    Null = 0,
    Venom = 1,
    ElasticWeb = 2,
    HeadShot = 3,
    Parachute = 4,
    Ice = 5,
    Fire = 6,
    Explosion = 7,
    BlackHole = 8,
};
