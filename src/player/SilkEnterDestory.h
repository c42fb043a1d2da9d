// SilkEnterDestory: on scenery that swallows webs. A web shot (layer "Silk") touching it, or
// entering its trigger volume, ends: hidden, strand cut, deactivated. A collider with an
// IIgnoreSilkEnterDestroy marker in its children enters the volume unharmed.
#pragma once

#include "platform/scene/Component.h"

namespace engine {
class Collider;
class Collision;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Marker: webs entering a swallowing volume through this object's collider are spared.
class IIgnoreSilkEnterDestroy {
public:
    virtual ~IIgnoreSilkEnterDestroy() = default;
};

class SilkEnterDestory : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SilkEnterDestory>& t);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
