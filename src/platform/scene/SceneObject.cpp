/*
 * Builds and edits the object tree in two modes, chosen by whether scene_ is set. With a scene,
 * new children, activation changes and added components are passed on to Scene, which runs the
 * hooks. Without one, the object is a prototype and only its own lists and flags change. Parents
 * own children and components through unique_ptr, so the raw pointers handed out are valid only
 * until the owner erases them.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// Clearing in the body fixes this order whatever the member declarations say, and leaves name_ and
// transform_ alive meanwhile.
SceneObject::~SceneObject() {
    // Children first, then components; the scene has already run their hooks.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    if (parent && parent->gameObject().scene() == nullptr) {
        return parent->gameObject().CreateChild(std::move(name));
    }
    // The parent's scene wins over the current one, so a child never lands in a different scene
    // from its parent.
    Scene* scene = parent ? parent->gameObject().scene() : Scene::Current();
    assert(scene && "SceneObject::Create needs a current scene");
    return scene->CreateObject(std::move(name), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreatePrototype(std::string name) {
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<SceneObject>(new SceneObject(nullptr, std::move(name)));
}

SceneObject* SceneObject::CreateChild(std::string name) {
    if (scene_) return scene_->CreateObject(std::move(name), &transform_);
    auto child = std::unique_ptr<SceneObject>(new SceneObject(nullptr, std::move(name)));
    child->parent_ = this;
    SceneObject* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

SceneObject* SceneObject::AdoptPrototypeChild(std::unique_ptr<SceneObject> child) {
    assert(!scene_ && !child->scene_ && "only prototypes adopt detached trees");
    child->parent_ = this;
    SceneObject* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

void SceneObject::DiscardPrototypeChild(SceneObject& child) {
    assert(!scene_ && child.parent_ == this);
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    // Erasing frees the whole subtree, so `child` dangles afterwards; the remaining siblings keep
    // their order.
    if (it != children_.end()) children_.erase(it);
}

void SceneObject::SetPrototypeActive(bool active) {
    assert(!scene_);
    activeSelf_ = active;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Scene",
                   "layer " + std::to_string(layer) + " out of range 0..31 on '" + name_ + "'");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // Each object checks the range itself: layer 32 on a parent with two leaf children logs three
    // errors and changes nothing.
    for (const auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_) scene_->ApplyActivation(*this);
}

bool SceneObject::ParentActive() const {
    // This reads the parent's cached flag, so a parent must be refreshed before its children.
    return parent_ == nullptr || parent_->activeInHierarchy_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> owned = type.Create();
    if (!owned) return nullptr;
    Component* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and list entry are set before the scene is told, so code run from ComponentAdded
    // can already reach the object and find the component.
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->ComponentAdded(*raw);
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

}  // namespace engine
