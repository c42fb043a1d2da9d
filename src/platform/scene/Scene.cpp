/*
 * Owns a tree of objects, drives their components' hooks, and carries out activation, destruction
 * and copying. Tick is the path of a frame: fixed steps, Update, routines, tweens and systems,
 * LateUpdate, then the destroy queue. ApplyActivation leads to the per-component flags that
 * RunPendingStarts and RebuildHookList read, so a component gets frame hooks only after it was
 * enabled and started. Hooks can call back into the scene, which is why flags are set before a
 * hook runs, lists are copied before they are walked, and ids are looked up again afterwards.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <unordered_map>

#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

Scene* gCurrent = nullptr;

// Runs one hook; an exception from game code is logged, never allowed out of the frame loop.
template <class Fn>
void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("Scene", std::string(hook) + " of " + c.typeName() + " on '" + c.name() +
                                "' threw: " + ex.what());
    } catch (...) {
        Log::Error("Scene", std::string(hook) + " of " + c.typeName() + " on '" + c.name() +
                                "' threw an unknown exception");
    }
}

// Packs the index into the high 32 bits and the generation into the low 32: index 3, generation 2
// gives 0x0000000300000002. Keeping the generation means a reused slot does not match an older
// key.
uint64_t Key(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

class MapRemap final : public RefRemap {
public:
    ObjectId Map(ObjectId id) const override {
        auto it = map.find(Key(id));
        // An id outside the copied tree maps to itself, so a copy keeps its references to shared
        // outside objects.
        return it == map.end() ? id : it->second;
    }
    std::unordered_map<uint64_t, ObjectId> map;
};

}  // namespace

Scene::Scene() {
    // The first scene built becomes current; later ones do so only through SetCurrent or while
    // they tick.
    if (!gCurrent) gCurrent = this;
}

Scene::~Scene() {
    // Run the hooks of everything, persistent roots included, then free it all.
    for (auto& root : roots_) MarkPendingDestroy(*root);
    // rootObjects() returns a separate list, so a hook that adds a root does not disturb the loop.
    // OnDisable runs over all these roots before the first OnDestroy, while the objects are still
    // allocated.
    for (SceneObject* root : rootObjects()) {
        root->activeSelf_ = false;
        ApplyActivation(*root);
    }
    for (SceneObject* root : rootObjects()) CallOnDestroy(*root);
    routines_.StopAll();
    roots_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
    return gCurrent;
}
void Scene::SetCurrent(Scene* scene) {
    gCurrent = scene;
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = owned.get();
    if (parent) {
        SceneObject& p = parent->gameObject();
        assert(p.scene_ == this && "parent belongs to another scene");
        raw->parent_ = &p;
        p.children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    // The object is already linked to its parent or to roots_ here, because activation depends on
    // the parent's state. The returned pointer does not own the object; the tree does.
    ApplyActivation(*raw);
    return raw;
}

void Scene::AttachRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::DetachFromParent(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
    assert(it != list.end());
    // Ownership is moved out before the erase; erasing a filled unique_ptr would delete the
    // object. parent_ is left as it was, so the caller has to set it when attaching the object
    // elsewhere.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    // A path starts at a root: "Door/Handle" looks for "Handle" under each root named "Door" and
    // moves on to the next such root if the match is missing or inactive. A failed path does not
    // fall back to the search by name.
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->name() != first) continue;
            if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1))) {
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    }
    // Breadth-first over active objects: roots before their children.
    std::vector<SceneObject*> level = rootObjects();
    while (!level.empty()) {
        std::vector<SceneObject*> next;
        for (SceneObject* o : level) {
            // Skipping an inactive object also skips its children, which cannot be active below
            // it.
            if (!o->activeInHierarchy()) continue;
            if (o->name() == nameOrPath) return o;
            for (const auto& c : o->children_) next.push_back(c.get());
        }
        level = std::move(next);
    }
    return nullptr;
}

// --- activation ---------------------------------------------------------------------------

void Scene::ApplyActivation(SceneObject& object) {
    // An object being destroyed counts as inactive, so its destruction runs OnDisable once.
    bool should = object.activeSelf_ && object.ParentActive() && !object.isPendingDestroy();
    // An unchanged state ends the walk here, so the subtree is visited only when this object
    // really switches.
    if (should == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = should;
    for (Component* c : object.components()) {
        // A hook may have flipped the object again; the nested call has done the work then.
        if (object.activeInHierarchy_ != should) return;
        if (should) {
            ActivateComponent(*c);
        } else {
            DeactivateComponent(*c);
        }
    }
    // Children follow the object's own components, so on activation a parent's Awake and OnEnable
    // run before those of its children.
    for (Transform* child : object.transform_.children()) ApplyActivation(child->gameObject());
}

void Scene::ActivateComponent(Component& c) {
    if (c.destroyed_ || c.isPendingDestroy()) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that toggles its own object does not run a second time,
        // and one that throws is not retried. Awake does not depend on enabled_: a disabled
        // component on an active object still gets it.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // The state is read again because Awake may have disabled the component or deactivated its
    // object. enabledDispatched_ also stops a second OnEnable when a nested call has already made
    // one.
    if (c.object_->activeInHierarchy_ && c.enabled_ && !c.enabledDispatched_) {
        c.enabledDispatched_ = true;
        HookListsChanged(c.frameHooks());
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
}

void Scene::DeactivateComponent(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable: a component that was never enabled, or was
    // already disabled, gets no hook.
    if (!c.enabledDispatched_) return;
    c.enabledDispatched_ = false;
    HookListsChanged(c.frameHooks());
    routines_.StopOwnedBy(c.id());
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::ComponentAdded(Component& c) {
    if (c.object_->activeInHierarchy_) ActivateComponent(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

void Scene::QueueStart(Component& c) {
    // A component disabled and enabled again before its Start keeps its single place in the queue.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.id());
}

void Scene::RunPendingStarts() {
    // Starts may create objects that queue their own Start; run until none is left.
    while (!pendingStarts_.empty()) {
        std::vector<ObjectId> batch;
        // Swapping empties the member list first, so components queued by a Start land in a new
        // batch and the loop over this one stays valid.
        batch.swap(pendingStarts_);
        for (ObjectId id : batch) {
            auto* c = static_cast<Component*>(Object::Find(id));
            if (!c) continue;
            // Cleared even if Start is then skipped: a component disabled in the meantime drops
            // out here, and its next OnEnable queues it again.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledDispatched_ || c->destroyed_) continue;
            c->started_ = true;
            // Having started makes the component eligible for RebuildHookList, so the hook lists
            // are out of date from here on.
            HookListsChanged(c->frameHooks());
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

// --- frame --------------------------------------------------------------------------------

void Scene::RebuildHookList(FrameHook hook) {
    const unsigned bit = FrameHookBit(hook);
    HookList& list = hookLists_[static_cast<size_t>(hook)];
    list.clear();
    // Depth-first walk with an explicit stack, held in a member so its storage is reused. Roots
    // and children are pushed in reverse because the last one pushed is popped first: with roots A
    // and B, A and its whole subtree come before B.
    std::vector<SceneObject*>& stack = walkStack_;
    stack.clear();
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        for (const auto& c : o->components_) {
            if (c->enabledDispatched_ && c->started_ && (c->frameHooks() & bit))
                list.emplace_back(c.get(), c->id());
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

void Scene::RunHook(FrameHook hook) {
    const unsigned bit = FrameHookBit(hook);
    // Each hook has its own bit, so only a nested pass of the same hook is refused. Letting it
    // through could rebuild the list that the outer pass is walking.
    if (runningHooks_ & bit) {
        Log::Error("Scene",
                   "the scene was ticked from inside its own hook pass; the inner pass "
                   "is skipped");
        return;
    }
    if (hookListsDirty_ & bit) {
        hookListsDirty_ &= ~bit;
        RebuildHookList(hook);
    }
    // The list is this pass's snapshot: changes made by the hooks mark it for the next pass,
    // and nothing rebuilds it while this pass runs.
    runningHooks_ |= bit;
    const HookList& list = hookLists_[static_cast<size_t>(hook)];
    size_t calls = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A plain local, not a structured binding: the hook lambdas capture it.
        Component* c = list[i].first;
        // The stored pointer may point to freed memory, so it is only compared with the result of
        // the id lookup; the short-circuit keeps it from being dereferenced unless the object is
        // alive. The flags then leave out components disabled or destroyed earlier in this pass.
        if (Object::Find(list[i].second) != c || !c->enabledDispatched_ || c->destroyed_) continue;
        ++calls;
        switch (hook) {
            case FrameHook::FixedUpdate:
                Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
            case FrameHook::Update:
                Guarded(*c, "Update", [&] { c->Update(); });
                break;
            case FrameHook::LateUpdate:
                Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
        }
    }
    runningHooks_ &= ~bit;
    lastPassCalls_[static_cast<size_t>(hook)] = calls;
}

void Scene::Tick(float unscaledSeconds) {
    Scene* previous = gCurrent;
    gCurrent = this;
    Time::BeginFrame(unscaledSeconds);

    // Frame time is banked and spent in whole steps. With a 0.02 s step and an empty bank, a 0.05
    // s frame runs two steps and carries 0.01 s over; a frame of 0.005 s runs none.
    fixedAccumulator_ += Time::deltaTime();
    // A small tolerance keeps 1/60 s frames from drifting a step late on float rounding.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime()) {
        float step = Time::fixedDeltaTime();
        Time::BeginFixedStep();
        // Runs before the hook so that a component waiting for its Start gets its first
        // FixedUpdate in the same step.
        RunPendingStarts();
        RunHook(FrameHook::FixedUpdate);
        TweenManager::Get().FixedUpdate(step);
        // By index over the systems present now: a system's pass may wake components that add
        // another system (which starts with the next pass).
        const size_t fixedSystems = systems_.size();
        for (size_t i = 0; i < fixedSystems && i < systems_.size(); ++i)
            systems_[i]->FixedUpdate(step);
        routines_.RunFixedStep();
        // Physics steps after the FixedUpdate hooks, tweens, systems and routines, so it works
        // from what they have just set. Contacts are dispatched once the step is complete.
        if (physics_) {
            physics_->Step(step);
            physics_->DispatchContacts();
        }
        Time::EndFixedStep();
        fixedAccumulator_ -= step;
    }

    // Needed again after the fixed steps: they may have woken new components, and a short frame
    // may have run no step at all.
    RunPendingStarts();
    RunHook(FrameHook::Update);
    routines_.RunFrame();
    TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    const size_t frameSystems = systems_.size();
    for (size_t i = 0; i < frameSystems && i < systems_.size(); ++i)
        systems_[i]->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    RunHook(FrameHook::LateUpdate);
    // Comes last, so an object destroyed during the frame still exists for the hooks that follow,
    // LateUpdate included.
    FlushDestroyQueue();
    // Puts back the scene that was current before the tick; if there was none, this one stays
    // current.
    gCurrent = previous ? previous : this;
}

void Scene::AddSystem(SceneSystem* system) {
    // The scene keeps a plain pointer and does not delete the system, so a system has to be
    // removed before it is freed if the scene will tick again.
    systems_.push_back(system);
}
void Scene::RemoveSystem(SceneSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// --- destruction --------------------------------------------------------------------------

void Scene::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Scene* scene = nullptr;
    if (auto* o = dynamic_cast<SceneObject*>(object)) scene = o->scene_;
    if (auto* c = dynamic_cast<Component*>(object))
        scene = c->object_ ? c->object_->scene_ : nullptr;
    // Prototypes made by ClonePrototype have a null scene and end up here.
    if (!scene) {
        Log::Error("Scene", "Destroy of an object that is in no scene (a template?) ignored");
        return;
    }
    scene->DestroyObject(object, delaySeconds);
}

void Scene::DestroyObject(Object* object, float delaySeconds) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Scene", "a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    // A negative delay counts as zero.
    double due = Time::time() + std::max(0.0f, delaySeconds);
    for (PendingDestroy& p : destroyQueue_) {
        if (p.id == object->id()) {
            // One object has one entry, and the earlier time wins: a request for 10 s followed at
            // once by one for 3 s leaves it due in 3 s.
            p.dueTime = std::min(p.dueTime, due);
            return;
        }
    }
    destroyQueue_.push_back({object->id(), due});
    if (delaySeconds <= 0.0f) {
        // Everything that goes with it reads as pending at once: its subtree and components.
        if (auto* o = dynamic_cast<SceneObject*>(object)) {
            MarkPendingDestroy(*o);
        } else {
            object->pendingDestroy_ = true;
        }
    }
}

void Scene::FlushDestroyQueue() {
    // Hooks run during destruction may destroy more; those due now go in the same flush.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<ObjectId> due;
        double now = Time::time();
        // The predicate also collects the ids that are due. They leave the queue before any hook
        // runs, so a hook may call Destroy and grow destroyQueue_ safely for this loop.
        auto keep = std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                   [&](const PendingDestroy& p) {
                                       if (p.dueTime > now) return false;
                                       due.push_back(p.id);
                                       return true;
                                   });
        destroyQueue_.erase(keep, destroyQueue_.end());
        if (due.empty()) return;
        for (ObjectId id : due) {
            // An id may already be stale, for instance when a child was queued along with its
            // parent and went with it; the lookup then gives null.
            if (Object* o = Object::Find(id)) DestroyNow(*o);
        }
    }
    // Reached after 64 rounds that each found something due. Entries queued since then stay in
    // destroyQueue_ for the next flush.
    Log::Error("Scene", "destruction kept queueing more destruction; the rest waits a frame");
}

void Scene::DestroyNow(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    }
}

void Scene::MarkPendingDestroy(SceneObject& object) {
    object.pendingDestroy_ = true;
    // The transform is a direct member of the object and not an entry in components_, so it needs
    // its own mark.
    object.transform_.pendingDestroy_ = true;
    for (const auto& c : object.components_) c->pendingDestroy_ = true;
    for (const auto& child : object.children_) MarkPendingDestroy(*child);
}

void Scene::CallOnDestroy(SceneObject& object) {
    for (Component* c : object.components()) {
        if (c->destroyed_) continue;
        // Set before the hook, so a nested destruction does not run OnDestroy twice. A component
        // that never woke is flagged as well but gets no hook.
        c->destroyed_ = true;
        routines_.StopOwnedBy(c->id());
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (Transform* child : object.transform_.children()) CallOnDestroy(child->gameObject());
}

void Scene::DestroyObjectNow(SceneObject& object) {
    ObjectId id = object.id();
    // Has to come before ApplyActivation, which treats a pending object as inactive and so runs
    // OnDisable through the subtree.
    MarkPendingDestroy(object);
    // OnDisable for everything that was enabled, then OnDestroy, parents first.
    ApplyActivation(object);
    CallOnDestroy(object);
    // Hooks may already have freed the object, so its address is only compared here. Detaching it
    // again would search for an entry that is gone.
    if (Object::Find(id) != &object) return;
    std::unique_ptr<SceneObject> owned = DetachFromParent(object);
    // Frees the whole subtree, since each object owns its children.
    owned.reset();
}

void Scene::DestroyComponentNow(Component& c) {
    ObjectId id = c.id();
    c.pendingDestroy_ = true;
    // OnDisable comes first and then OnDestroy, the same order as for a whole object.
    DeactivateComponent(c);
    if (!c.destroyed_) {
        c.destroyed_ = true;
        routines_.StopOwnedBy(c.id());
        if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (Object::Find(id) != &c) return;
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // The list owns the component, so erasing the entry deletes it; c must not be used after this.
    if (it != list.end()) list.erase(it);
}

void Scene::Clear() {
    for (SceneObject* root : rootObjects()) {
        if (!root->dontDestroyOnLoad_) DestroyObjectNow(*root);
    }
    // Drops entries whose objects were just freed. Delayed requests for objects that survive, such
    // as those under persistent roots, stay queued.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](const PendingDestroy& p) { return !Object::Find(p.id); }),
                        destroyQueue_.end());
}

// --- instantiation ------------------------------------------------------------------------

std::unique_ptr<SceneObject> Scene::CloneTree(const SceneObject& src, Scene* scene,
                                              ObjectPairs& pairs) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(scene, src.name_));
    // Records source and copy, parents before children. Components are left to CopyTree, and no
    // hook runs while the tree is built.
    pairs.emplace_back(&src, copy.get());
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform_.localPosition_ = src.transform_.localPosition_;
    copy->transform_.localRotation_ = src.transform_.localRotation_;
    copy->transform_.localScale_ = src.transform_.localScale_;
    for (const auto& child : src.children_) {
        std::unique_ptr<SceneObject> c = CloneTree(*child, scene, pairs);
        c->parent_ = copy.get();
        copy->children_.push_back(std::move(c));
    }
    return copy;
}

std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& original, Scene* scene) {
    ObjectPairs pairs;
    std::unique_ptr<SceneObject> copy = CloneTree(original, scene, pairs);
    MapRemap remap;
    // An object and its transform have separate ids, so both are mapped; otherwise a copied
    // reference to a transform would still point into the original.
    for (auto& [src, dst] : pairs) {
        remap.map[Key(src->id())] = dst->id();
        remap.map[Key(src->transform_.id())] = dst->transform_.id();
    }
    // Every component copy exists before fields are copied, so that references between the
    // copied components can be re-pointed into the copy.
    std::vector<std::pair<const Component*, Component*>> componentPairs;
    for (auto& [src, dst] : pairs) {
        for (const auto& c : src->components_) {
            const TypeInfo* type = c->type();
            std::unique_ptr<Component> made = type ? type->Create() : nullptr;
            if (!made) {
                Log::Error("Scene", "a component of type " + c->typeName() + " on '" + src->name() +
                                        "' cannot be copied and was left out");
                continue;
            }
            // Fields are set directly instead of going through ComponentAdded, so no Awake runs on
            // a component whose fields are not copied yet.
            made->object_ = dst;
            made->enabled_ = c->enabled_;
            remap.map[Key(c->id())] = made->id();
            componentPairs.emplace_back(c.get(), made.get());
            dst->components_.push_back(std::move(made));
        }
    }
    for (auto& [src, dst] : componentPairs) dst->type()->CopyFields(*src, *dst, remap);
    return copy;
}

std::unique_ptr<SceneObject> Scene::ClonePrototype(const SceneObject& original) {
    // With a null scene, the copy receives no hooks here and its components refuse to start
    // routines.
    return CopyTree(original, nullptr);
}

SceneObject* Scene::Instantiate(const SceneObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

SceneObject* Scene::Instantiate(const SceneObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

SceneObject* Scene::InstantiateImpl(const SceneObject& original, Transform* parent,
                                    const Vector3* position, const Quaternion* rotation) {
    if (parent && parent->gameObject().scene_ != this) {
        Log::Error("Scene", "Instantiate under a parent of another scene ignored");
        return nullptr;
    }
    std::unique_ptr<SceneObject> copy = CopyTree(original, this);
    SceneObject* raw = copy.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(copy));
    } else {
        roots_.push_back(std::move(copy));
    }
    raw->transform_.MarkDirty();
    // Placement comes before activation, so Awake and OnEnable already see the final position.
    // Without a given position and rotation, the copy keeps the original's local values under its
    // new parent.
    if (position && rotation) raw->transform_.SetPositionAndRotation(*position, *rotation);
    ApplyActivation(*raw);
    return raw;
}

}  // namespace engine
