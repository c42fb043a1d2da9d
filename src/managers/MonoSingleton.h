// MonoSingleton<T>: the base of the game's scene managers (GameManager, LevelManager,
// ObjectPoolManager, TimeManager, ...). KelInstance() finds the manager placed in the scene or,
// when there is none, creates one on an object named after the type and keeps it across scene
// changes.
//
// The instance is held by handle: once its component is destroyed the handle reads as empty and
// the next KelInstance() looks again. Everything runs on the logic thread; no lock is taken.
// T must be a registered component (SILK_COMPONENT) so that it has a name to look for.
#pragma once

#include <cassert>
#include <string>
#include <typeinfo>

#include "platform/foundation/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace VornFramework {

template <class T>
class MonoSingleton : public engine::Component {
public:
    /// The single T of the current scene, found or created on first use; never null. Do not
    /// keep the pointer past the current call (keep a Ref<T> or call again).
    static T* KelInstance();

private:
    static inline engine::Ref<T> instance;
};

template <class T>
T* MonoSingleton<T>::KelInstance() {
    if (T* live = instance.Get()) return live;

    engine::Scene* scene = engine::Scene::Current();
    assert(scene && "KelInstance needs a current scene");
    instance = scene->FindObjectOfType<T>();
    if (scene->FindObjectsOfType<T>().size() > 1) {
        // Only the first access gets here: later calls return the cached instance.
        engine::Log::Error("MonoSingleton", "More than 1!");
        return instance.Get();
    }
    if (!instance) {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(T));
        assert(type && "a MonoSingleton type must be registered with SILK_COMPONENT");
        const std::string& name = type->name();
        engine::SceneObject* holder = scene->Find(name);
        if (!holder) holder = scene->CreateObject(name);
        // T's Awake runs inside AddComponent; a KelInstance() from there finds this component.
        instance = holder->AddComponent<T>();
        holder->transform().root().gameObject().SetDontDestroyOnLoad(true);
    }
    return instance.Get();
}

}  // namespace VornFramework
