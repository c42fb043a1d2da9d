// IPoolObjectBehaviour: implemented by a component on a pooled object's root that wants to hear
// about its pool's life cycle. The pool calls, in this order: OnInstant once after creating the
// instance, then OnSpawn each time it is handed out (before it is activated) and OnDeSpawn each
// time it is returned (before it is deactivated).
//
//   class BulletBehaviour : public engine::Component, public IPoolObjectBehaviour { ... };
#pragma once

#include <any>
#include <vector>

class IPoolObjectBehaviour {
public:
    virtual ~IPoolObjectBehaviour() = default;
    virtual void OnInstant() = 0;
    /// `args` are the spawner's extra values; they live for this call only.
    virtual void OnSpawn(const std::vector<std::any>& args) = 0;
    virtual void OnDeSpawn() = 0;
};
