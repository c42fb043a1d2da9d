// ObjectPoolManager: pool registration and the by-key operations; see ObjectPoolManager.h.
#include "managers/ObjectPoolManager.h"

#include <string>

#include "managers/DelayExtend.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"

// Maps pool keys to the ObjectPool components on its child objects and forwards spawns and returns
// to them. Start fills the map once; after that the by-key calls go through Find and do nothing
// for a key without a live pool. A return names a pool, not an instance, so the pool picks which
// one comes back.
SILK_COMPONENT(ObjectPoolManager);

namespace {

constexpr const char* kTag = "ObjectPoolManager";

}  // namespace

// Start, not Awake: pools placed under the manager by the same template or composition step
// are all there by then.
void ObjectPoolManager::Start() {
    RegisterPools();
}

void ObjectPoolManager::RegisterPools() {
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& object = child->gameObject();
        ObjectPool* pool = object.GetComponent<ObjectPool>();
        if (!pool) {
            engine::Log::Warning(kTag, "child '" + object.name() + "' has no ObjectPool; skipped");
            continue;
        }
        // When the key is taken, the map stays as it was and the iterator points to the pool
        // registered first, whose name the message needs.
        auto [it, added] = objectPoolDic.try_emplace(pool->objectPoolName(), pool);
        if (!added) {
            // The first pool of a key keeps it; the manager's other pools still register.
            engine::Log::Error(kTag, "two pools are named " +
                                         engine::EnumName(pool->objectPoolName()) + ": '" +
                                         object.name() + "' is ignored, '" + it->second->name() +
                                         "' keeps the key");
        }
    }
}

ObjectPool* ObjectPoolManager::Find(ObjectPoolName key) {
    auto it = objectPoolDic.find(key);
    return it == objectPoolDic.end() ? nullptr : it->second.Get();
}

engine::SceneObject* ObjectPoolManager::Spawn(ObjectPoolName key, const engine::Vector3& location,
                                              float delayDe, const std::vector<std::any>& args) {
    ObjectPool* pool = Find(key);
    if (!pool) return nullptr;
    // The timer keeps the key, not the instance. With nothing else out, if A is spawned with delay
    // 5 and B right after it with delay 1, A goes back after 1 second and B after 5. A delay of 0
    // also schedules a return.
    if (delayDe >= 0) DelayExtend::NewDelay(this, delayDe, [this, key] { DeSpawn(key); });
    return pool->SpawnObject(location, args);
}

void ObjectPoolManager::DeSpawn(ObjectPoolName key) {
    if (ObjectPool* pool = Find(key)) pool->DeSpawnObject();
}

void ObjectPoolManager::DeSpawnAll(ObjectPoolName key) {
    if (ObjectPool* pool = Find(key)) pool->DeSpawnObjectAll();
}

void ObjectPoolManager::DestoryPool(ObjectPoolName key) {
    if (ObjectPool* pool = Find(key)) pool->DestoryObjectAll();
}

void ObjectPoolManager::DeSpawnAllPool() {
    for (auto& [key, pool] : objectPoolDic) {
        // A pool destroyed since registration keeps its entry, but the handle is empty.
        if (pool) pool->DeSpawnObjectAll();
    }
}
