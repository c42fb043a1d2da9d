// PropPartContact: sits on a moving part of a prop (a blade, a hammer head, a glove) that has
// a kinematic body of its own, and hands the part's contacts to the prop above it. A part with
// its own body reports its contacts to itself only, so without this the prop would never see
// the blade strike.
#pragma once

#include "platform/scene/Component.h"

namespace engine {
class Collision;
}  // namespace engine

class PropPartContact : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
