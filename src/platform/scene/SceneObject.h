// SceneObject: a node of the scene tree with a name, tag, layer, activation, a Transform and
// components. An object owns its children and its components; the Scene owns root objects.
//
// Create objects with Scene::CreateObject (or SceneObject::Create for the current scene), never
// with new. Destroy them with Scene::Destroy; the memory goes at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

class Component;
class Scene;
class TypeInfo;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    /// A new active object in the current scene, under `parent` (null: a root object).
    static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// A detached object that belongs to no scene and never runs: the root of a template's
    /// prototype tree. Instantiate copies it into a scene.
    static std::unique_ptr<SceneObject> CreatePrototype(std::string name);
    /// A child of this prototype (or, in a scene, a plain new child).
    SceneObject* CreateChild(std::string name);
    /// Adds a detached prototype tree as the last child of this prototype.
    SceneObject* AdoptPrototypeChild(std::unique_ptr<SceneObject> child);
    /// Removes and frees a child of this prototype (templates drop objects that failed to load).
    void DiscardPrototypeChild(SceneObject& child);
    /// Sets activeSelf on a prototype (no hooks: prototypes never run).
    void SetPrototypeActive(bool active);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics / rendering layer, 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; OnEnable / OnDisable (and a first Awake) run at once for every
    /// component whose "enabled and active in hierarchy" state changes.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// The scene this object lives in; null for template prototypes, which never run.
    Scene* scene() const { return scene_; }

    /// Keeps this root object alive when the scene is cleared for a scene change.
    void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Adds a component of a registered type by its type record.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// First T on this object or a descendant (depth first, this object first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Snapshot of the components, safe to iterate while components are added or destroyed.
    std::vector<Component*> components() const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    /// Component `index` (0 ≤ index < componentCount()), for walks that must not allocate.
    Component* componentAt(int index) const {
        return components_[static_cast<size_t>(index)].get();
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    SceneObject(Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    bool ParentActive() const;

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
