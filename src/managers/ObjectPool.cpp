// ObjectPool: the spawn and return steps; see ObjectPool.h.
#include "managers/ObjectPool.h"

#include <string>

#include "managers/IPoolObjectBehaviour.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

// Lends out instances of one template, moving each handle between two queues: PoolList for those
// waiting and spawnPoolList for those in use. A spawn takes the front of the first, or makes an
// instance when none is usable, and joins the back of the second; a return goes the other way. An
// instance with an IPoolObjectBehaviour gets OnInstant when created here, OnSpawn before it is
// activated and OnDeSpawn before it is deactivated.
SILK_COMPONENT(ObjectPool);

namespace {

constexpr const char* kTag = "ObjectPool";

// A destroyed instance, or one whose destruction is queued, is gone for the pool's purposes:
// queueing it again would hand out an object that vanishes at the end of the frame.
bool IsGone(const engine::Ref<engine::SceneObject>& instance) {
    engine::SceneObject* o = instance.Get();
    return !o || o->isPendingDestroy();
}

}  // namespace

void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& t) {
    t.Field("_objectPoolName", &ObjectPool::_objectPoolName);
    t.Field("template", &ObjectPool::template_);
}

void ObjectPool::Awake() {
    for (engine::Transform* child : transform().children()) {
        PoolList.emplace_back(&child->gameObject());
    }
}

// The new instance joins neither queue here; SpawnObject lists it once it is active.
engine::SceneObject* ObjectPool::InstanNewObject() {
    if (!template_) {
        engine::Log::Error(kTag, "对象池的预制体对象为空");
        return nullptr;
    }
    engine::SceneObject* instance = template_->Instantiate(
        engine::Vector3::zero(), engine::Quaternion::identity(), &transform());
    if (!instance) return nullptr;
    if (auto* behaviour = instance->GetComponent<IPoolObjectBehaviour>()) behaviour->OnInstant();
    return instance;
}

engine::SceneObject* ObjectPool::SpawnObject(const engine::Vector3& location,
                                             const std::vector<std::any>& args) {
    engine::SceneObject* instance = nullptr;
    // Available instances destroyed from outside are skipped: the pool makes a new one instead.
    while (!instance && !PoolList.empty()) {
        engine::Ref<engine::SceneObject> head = PoolList.front();
        PoolList.pop_front();
        if (!IsGone(head)) instance = head.Get();
    }
    if (!instance) instance = InstanNewObject();
    if (!instance) return nullptr;

    // Placement and OnSpawn come before activation, so the object is already in place and set up
    // when it becomes active.
    instance->transform().SetPosition(location);
    if (auto* behaviour = instance->GetComponent<IPoolObjectBehaviour>()) behaviour->OnSpawn(args);
    instance->SetActive(true);
    spawnPoolList.emplace_back(instance);
    return instance;
}

void ObjectPool::DeSpawnObject() {
    if (spawnPoolList.empty()) return;
    engine::Ref<engine::SceneObject> head = spawnPoolList.front();
    // Removed before the check, so a destroyed instance also shortens the list and the loop in
    // DeSpawnObjectAll ends.
    spawnPoolList.pop_front();
    if (IsGone(head)) {
        engine::Log::Error(kTag,
                           "池子" + engine::EnumName(_objectPoolName) + "内的物体被外部删除了");
        return;
    }
    engine::SceneObject* instance = head.Get();
    if (auto* behaviour = instance->GetComponent<IPoolObjectBehaviour>()) behaviour->OnDeSpawn();
    instance->SetActive(false);
    instance->transform().SetPosition(engine::Vector3::zero());
    // SpawnObject sets only the position, so a rotation left from this use would carry over into
    // the next one.
    instance->transform().SetRotation(engine::Quaternion::identity());
    instance->transform().SetParent(&transform());
    PoolList.push_back(head);
}

void ObjectPool::DeSpawnObjectAll() {
    while (!spawnPoolList.empty()) DeSpawnObject();
}

void ObjectPool::DestoryObjectAll() {
    for (const engine::Ref<engine::SceneObject>& instance : PoolList) {
        engine::Scene::Destroy(instance.Get());
    }
    // Handed-out instances are not in this queue, so they can still come back later and refill it.
    PoolList.clear();
}
