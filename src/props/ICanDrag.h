// ICanDrag: an object a web shot can grab, drag and throw (crates, floating things, aircraft).
// The shot calls BeAttack when it hits the object, Drag while the heroine holds the web, and
// Loosen when the web lets go, with the throw's direction and strength.
#pragma once

#include <memory>

#include "platform/math/Vector3.h"

namespace engine {
class Material;
}
class SilkBehaviour;

class ICanDrag {
public:
    virtual ~ICanDrag() = default;

    /// The object harms what it hits (a thrown crate).
    virtual bool isCanAttack() const = 0;
    virtual void SetIsCanAttack(bool value) = 0;
    /// A web holds it.
    virtual bool isDraging() const = 0;
    virtual void SetIsDraging(bool value) = 0;

    /// A web shot hit it; `material` is the web's look (for the net shown on it).
    virtual void BeAttack(SilkBehaviour* silkBehaviour,
                          std::shared_ptr<const engine::Material> material) = 0;
    /// The web that hit it is held.
    virtual void Drag() = 0;
    /// The web let go; `addSpeed` is the throw.
    virtual void Loosen(engine::Vector3 addSpeed) = 0;
};
