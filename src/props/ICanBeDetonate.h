// ICanBeDetonate: what an explosion, a thrown crate or the heroine's touch can blow up: enemies
// (ragdoll dead, pushed from the blast) and breakable scenery.
#pragma once

#include "platform/math/Vector3.h"

class ICanBeDetonate {
public:
    virtual ~ICanBeDetonate() = default;
    /// Blown up by a blast of `force` centred on `explosionPos` (world).
    virtual void Detonate(float force, const engine::Vector3& explosionPos) = 0;
};
