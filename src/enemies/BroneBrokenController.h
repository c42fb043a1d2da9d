// BroneBrokenController: lifts a broken-off piece of a body in a level without gravity, exactly
// as IsWeightlessness lifts a loose body; content names the two apart.
//
// Depends on: IsWeightlessness.
#pragma once

#include "enemies/IsWeightlessness.h"

class BroneBrokenController : public IsWeightlessness {
public:
    static void Describe(engine::TypeBuilder<BroneBrokenController>& t);
};
