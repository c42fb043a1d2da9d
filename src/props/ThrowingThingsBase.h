// ThrowingThingsBase: a thrown thing that a defence can knock back — an enemy's bomb, a bullet.
// A web, a saw blade or another defence calls BeParry(); what a knock-back does is each thrown
// thing's own (the base does nothing).
#pragma once

#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ThrowingThingsBase : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ThrowingThingsBase>& t);

    /// Knocked back by a defence.
    virtual void BeParry() {}
};
