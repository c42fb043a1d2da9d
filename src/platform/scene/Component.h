// Component: behaviour attached to a SceneObject. Game classes derive from it and override the
// hooks they need; the Scene alone calls the hooks, in the order written in docs/architecture.md.
//
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   whenever "enabled and active in hierarchy" becomes true
//   Start      once, before the first Update, only while enabled and active
//   FixedUpdate / Update / LateUpdate   per physics step / per frame, while enabled and active
//   OnDisable  whenever "enabled and active in hierarchy" becomes false (and before OnDestroy)
//   OnDestroy  once, when the destruction takes effect (only if Awake ran)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"

namespace engine {

class Collision;
class Collider;
class TypeInfo;

/// The hooks the scene calls every frame or physics step. A component type's mask of them
/// (FrameHookBit) says which ones it overrides; the scene calls only those.
enum class FrameHook { FixedUpdate, Update, LateUpdate };
constexpr unsigned FrameHookBit(FrameHook hook) {
    return 1u << static_cast<unsigned>(hook);
}
constexpr unsigned kAllFrameHooks = 0b111;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    bool CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

    bool enabled() const { return enabled_; }
    /// Enables or disables; OnEnable / OnDisable run at once when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

    /// The registered type of this component, or null when it was never registered.
    const TypeInfo* type() const;
    /// Registered type name, or "Component" for unregistered types.
    std::string typeName() const;
    /// The frame hooks the scene calls on this component: those its registered type
    /// overrides, or all of them for a type that was never registered.
    unsigned frameHooks() const;

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return object_->GetComponentInParent<T>();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return object_->GetComponentsInChildren<T>(includeInactive);
    }

    /// Starts a routine owned by this component. Refused (logged, empty handle) while the
    /// component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Contact hooks; the physics layer fills and dispatches them after each step. The data is
    /// transient: do not keep a reference to it.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// A joint on this object broke under `breakForce` (N); the joint is destroyed after.
    virtual void OnJointBreak(float /*breakForce*/) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;  // looked up from the registry on first use
    static constexpr unsigned char kFrameHooksUnknown = 0xff;
    mutable unsigned char frameHooks_ = kFrameHooksUnknown;  // cached by frameHooks()
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledDispatched_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;          // OnDestroy has run
};

}  // namespace engine
