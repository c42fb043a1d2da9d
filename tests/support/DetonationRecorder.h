// DetonationRecorder: breakable scenery for tests that only writes down how it was blown up.
#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "props/ICanBeDetonate.h"

namespace testsupport {

class DetonationRecorder : public engine::Component, public ICanBeDetonate {
public:
    struct Blast {
        float force;
        engine::Vector3 from;
    };
    std::vector<Blast> blasts;
    void Detonate(float force, const engine::Vector3& explosionPos) override {
        blasts.push_back({force, explosionPos});
    }
};

}  // namespace testsupport
