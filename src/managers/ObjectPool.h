// ObjectPool: recycles the instances of one object template, so short-lived objects (web shots,
// bullets, hit effects) are reused instead of created and destroyed.
//
// Available instances are inactive children of the pool's object, waiting in PoolList; handed
// out ones are listed in spawnPoolList, oldest first, and may be re-parented by their users
// until they come back. The pool grows by one instance whenever it is asked while empty, and
// never shrinks except through DestoryObjectAll. The manager (ObjectPoolManager) finds pools by
// their objectPoolName.
#pragma once

#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "managers/ObjectPoolName.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

class ObjectPool : public engine::Component {
public:
    // Authored.
    ObjectPoolName _objectPoolName = ObjectPoolName::None;
    std::shared_ptr<const engine::Template> template_;  ///< Authored as "template".

    /// Available (inactive) instances, first in, first out.
    std::deque<engine::Ref<engine::SceneObject>> PoolList;
    /// Handed-out instances, oldest first.
    std::deque<engine::Ref<engine::SceneObject>> spawnPoolList;

    static void Describe(engine::TypeBuilder<ObjectPool>& t);

    ObjectPoolName objectPoolName() const { return _objectPoolName; }

    /// Queues the instances placed under the pool beforehand, in child order.
    void Awake() override;

    /// A new instance of the template under the pool, at the origin with no rotation, after its
    /// OnInstant. Null (logged) when the pool has no template.
    engine::SceneObject* InstanNewObject();
    /// Hands out the oldest available instance (or a new one) at world position `location`,
    /// after its OnSpawn(args), activated. Null when the pool has no template.
    engine::SceneObject* SpawnObject(const engine::Vector3& location,
                                     const std::vector<std::any>& args);
    /// Takes back the oldest handed-out instance. One destroyed while out is logged and dropped.
    void DeSpawnObject();
    /// Takes back every handed-out instance.
    void DeSpawnObjectAll();
    /// Destroys every available instance; handed-out ones are left alone.
    void DestoryObjectAll();
};
