// Scene: owns the root objects, runs the frame, dispatches every lifecycle hook and performs
// deferred destruction and instantiation. One scene is "current" at a time; game code reaches
// it through the static helpers (SceneObject::Create, Scene::Destroy, Scene::Instantiate).
//
// A frame (Tick):
//   physics steps as the scaled clock requires, each: pending Starts -> FixedUpdate -> fixed
//   tweens -> systems' FixedUpdate -> fixed-step routines -> physics step -> contact callbacks;
//   then pending Starts -> Update -> routines -> tweens -> systems' Update (the overlay's event
//   system, the animation pass with IK and ragdoll mapping) -> LateUpdate -> destruction queue.
//   Rendering is the caller's, after Tick.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/RoutineScheduler.h"

namespace engine {

/// The seam through which the physics layer plugs into the frame.
class ScenePhysics {
public:
    virtual ~ScenePhysics() = default;
    /// Advances the simulation by `seconds`; contacts are only collected here.
    virtual void Step(float seconds) = 0;
    /// Calls the contact and trigger hooks collected in the last step.
    virtual void DispatchContacts() = 0;
};

/// Systems that tick with the frame (tweens, audio fades...). Called by the scene in the
/// places its frame order gives them.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedUpdate(float /*fixedSeconds*/) {}
    virtual void Update(float /*scaledSeconds*/, float /*unscaledSeconds*/) {}
};

class Scene {
public:
    Scene();
    /// Destroys every object, with OnDisable and OnDestroy.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that static helpers work on. A new scene becomes current when none is.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    SceneObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);

    /// Queues `object` (a SceneObject or a Component) for destruction at the end of the frame
    /// in which `delaySeconds` of scaled time have passed. Null and repeated calls are ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyObject(Object* object, float delaySeconds = 0.0f);

    /// Deep-copies `original` (a scene object or a template prototype) under `parent`.
    /// References that pointed inside the copied tree point into the copy. An active copy gets
    /// Awake and OnEnable at once and Start before its first Update.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);
    /// Instantiates the object of `component` and returns the copy's matching component.
    template <class T>
    T* Instantiate(const T& component, Transform* parent = nullptr) {
        SceneObject* copy = Instantiate(component.gameObject(), parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

    /// A detached deep copy of `original` that belongs to no scene and never runs (how
    /// templates nest other templates). References inside the tree are re-pointed.
    static std::unique_ptr<SceneObject> ClonePrototype(const SceneObject& original);

    /// Snapshot of the root objects.
    std::vector<SceneObject*> rootObjects() const;
    /// An active object by name, or by slash path from a root ("UI/Canvas/Panel").
    SceneObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    /// One frame of `unscaledSeconds` real time (see the order above).
    void Tick(float unscaledSeconds);

    /// Destroys every root object now (hooks included), except those marked to survive scene
    /// changes. Call between frames only.
    void Clear();

    RoutineScheduler& routines() { return routines_; }
    void SetPhysics(ScenePhysics* physics) { physics_ = physics; }
    /// Hands the scene a physics world to own; it is freed after every object is gone.
    void SetPhysics(std::unique_ptr<ScenePhysics> physics) {
        ownedPhysics_ = std::move(physics);
        physics_ = ownedPhysics_.get();
    }
    ScenePhysics* physics() const { return physics_; }
    /// Systems ticked with the frame, in the order added. Not owned.
    void AddSystem(SceneSystem* system);
    void RemoveSystem(SceneSystem* system);
    /// Destructions queued and not yet done.
    size_t pendingDestroyCount() const { return destroyQueue_.size(); }
    /// How many components the last pass of `hook` called (only types that override it).
    size_t lastPassCalls(FrameHook hook) const { return lastPassCalls_[static_cast<size_t>(hook)]; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct PendingDestroy {
        ObjectId id;
        double dueTime;  // scaled clock
    };

    using ObjectPairs = std::vector<std::pair<const SceneObject*, SceneObject*>>;
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, Scene* scene,
                                                  ObjectPairs& pairs);
    /// Copies objects and components (no hooks run); the copy is not attached anywhere.
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Scene* scene);
    SceneObject* InstantiateImpl(const SceneObject& original, Transform* parent,
                                 const Vector3* position, const Quaternion* rotation);
    void AttachRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> DetachFromParent(SceneObject& object);
    void ApplyActivation(SceneObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    /// The pass lists of the hooks in `mask` are rebuilt before their next pass: a component
    /// started, was enabled or disabled, or objects changed order.
    void HookListsChanged(unsigned mask) { hookListsDirty_ |= mask; }
    void RebuildHookList(FrameHook hook);
    void RunHook(FrameHook hook);
    void FlushDestroyQueue();
    void DestroyNow(Object& object);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkPendingDestroy(SceneObject& object);
    void CallOnDestroy(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<ObjectId> pendingStarts_;
    std::vector<PendingDestroy> destroyQueue_;
    // Per frame hook, the started, enabled components whose type overrides it, in tree order
    // (depth first, components in order). Rebuilt by a tree walk only when marked changed, so a
    // steady frame visits only the components that have work.
    using HookList = std::vector<std::pair<Component*, ObjectId>>;
    static constexpr size_t kFrameHookCount = 3;
    HookList hookLists_[kFrameHookCount];
    size_t lastPassCalls_[kFrameHookCount] = {};
    unsigned hookListsDirty_ = kAllFrameHooks;
    unsigned runningHooks_ = 0;            // passes under way (a pass never nests in itself)
    std::vector<SceneObject*> walkStack_;  // reused by RebuildHookList
    std::vector<SceneSystem*> systems_;
    RoutineScheduler routines_;
    ScenePhysics* physics_ = nullptr;
    double fixedAccumulator_ = 0;
    // Declared last so that it is destroyed first: ~Scene frees the objects in its body, so
    // the components are gone (and out of the world) by then.
    std::unique_ptr<ScenePhysics> ownedPhysics_;
};

}  // namespace engine
