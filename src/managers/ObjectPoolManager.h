// ObjectPoolManager: the registry of object pools, reached as ObjectPoolManager::KelInstance().
//
// The pools are the children of the manager's object; they are registered once, in child order,
// by their objectPoolName, in the manager's Start (before its first frame): a spawn made before
// that finds no pool. Keys without a pool are ignored; Spawn returns null for them. Spawn can
// schedule the return of the pool's oldest handed-out instance: returns are first in, first out per
// pool.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "managers/MonoSingleton.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolName.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

class ObjectPoolManager : public VornFramework::MonoSingleton<ObjectPoolManager> {
public:
    /// Pools by key; a destroyed pool reads as empty and counts as none.
    std::map<ObjectPoolName, engine::Ref<ObjectPool>> objectPoolDic;

    void Start() override;

    /// Hands out an instance of `key`'s pool at world position `location` (null when the key has
    /// no pool or the pool cannot make one). With `delayDe` >= 0 the pool's oldest handed-out
    /// instance is returned after `delayDe` scaled seconds; a negative `delayDe` (callers pass
    /// -1) means no automatic return. `args` go to the instance's OnSpawn.
    engine::SceneObject* Spawn(ObjectPoolName key, const engine::Vector3& location, float delayDe,
                               const std::vector<std::any>& args = {});
    /// Returns the oldest handed-out instance of `key`'s pool.
    void DeSpawn(ObjectPoolName key);
    /// Returns every handed-out instance of `key`'s pool.
    void DeSpawnAll(ObjectPoolName key);
    /// Destroys the available instances of `key`'s pool.
    void DestoryPool(ObjectPoolName key);
    /// Returns every handed-out instance of every pool (each level start).
    void DeSpawnAllPool();

private:
    void RegisterPools();
    ObjectPool* Find(ObjectPoolName key);
};
