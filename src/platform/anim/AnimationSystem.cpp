// The animation pass: per-scene animator lists, the post-animation hooks and their ordering;
// see AnimationSystem.h.
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/IPostAnimation.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

constexpr const char* kTag = "Anim";

class AnimationPass final : public SceneSystem {
public:
    explicit AnimationPass(Scene& s) : scene(&s) {}
    void Update(float scaledSeconds, float) override {
        AnimationSystem::Run(*scene, scaledSeconds);
    }
    Scene* scene;
};

struct SceneEntry {
    explicit SceneEntry(Scene& s) : pass(s) {}
    AnimationPass pass;
    int users = 0;  // awake animators plus attached hooks
    std::vector<Animator*> animators;
};

struct Due {
    int order;
    unsigned long long sequence;
    IPostAnimation* hook;
    Component* component;
};

struct State {
    std::vector<std::unique_ptr<SceneEntry>> scenes;
    std::vector<IPostAnimation*> hooks;
    unsigned long long nextSequence = 1;
    std::vector<Due> due;  // scratch of Run, kept to avoid allocating each frame
};

// Never destroyed: template prototypes in the resource cache hold IK and ragdoll hooks and
// are freed by statics at exit, after a plain static here would already be gone.
State& S() {
    static State* state = new State;
    return *state;
}

SceneEntry* Find(const Scene& scene) {
    for (auto& e : S().scenes) {
        if (e->pass.scene == &scene) return e.get();
    }
    return nullptr;
}

SceneEntry& Use(Scene& scene) {
    SceneEntry* e = Find(scene);
    if (!e) {
        S().scenes.push_back(std::make_unique<SceneEntry>(scene));
        e = S().scenes.back().get();
        scene.AddSystem(&e->pass);
    }
    ++e->users;
    return *e;
}

void Release(Scene& scene) {
    // Animators and hooks leave at destruction, which runs after the frame's systems (or while
    // the scene is torn down), so the scene is not walking its systems now.
    auto& scenes = S().scenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i]->pass.scene != &scene) continue;
        if (--scenes[i]->users <= 0) {
            scene.RemoveSystem(&scenes[i]->pass);
            scenes.erase(scenes.begin() + static_cast<long>(i));
        }
        return;
    }
}

}  // namespace

void AnimationSystem::AnimatorAwoke(Scene& scene, Animator& animator) {
    Use(scene).animators.push_back(&animator);
}

void AnimationSystem::AnimatorDestroyed(Scene& scene, Animator& animator) {
    if (SceneEntry* e = Find(scene)) {
        std::erase(e->animators, &animator);
        Release(scene);
    }
}

void AnimationSystem::HookCreated(IPostAnimation& hook) {
    hook.sequence_ = S().nextSequence++;
    S().hooks.push_back(&hook);
}

void AnimationSystem::HookDestroyed(IPostAnimation& hook) {
    std::erase(S().hooks, &hook);
    for (Due& d : S().due) {
        if (d.hook == &hook) d.hook = nullptr;  // destroyed mid-pass: skip it
    }
}

void AnimationSystem::Attach(Scene& scene) {
    Use(scene);
}

void AnimationSystem::Detach(Scene& scene) {
    Release(scene);
}

bool AnimationSystem::IsAttached(const Scene& scene) {
    return Find(scene) != nullptr;
}

void AnimationSystem::Run(Scene& scene, float seconds) {
    if (SceneEntry* e = Find(scene)) {
        // By index: an event handler may wake another animator, which appends.
        for (size_t i = 0; i < e->animators.size(); ++i) {
            Animator* a = e->animators[i];
            if (!a->isActiveAndEnabled()) continue;
            try {
                a->Evaluate(seconds);
            } catch (const std::exception& ex) {
                Log::Error(kTag, a->gameObject().name() + ": animator threw: " + ex.what());
            }
        }
    }

    State& s = S();
    s.due.clear();
    for (IPostAnimation* h : s.hooks) {
        Component* c = dynamic_cast<Component*>(h);
        if (!c || c->gameObject().scene() != &scene || !c->isActiveAndEnabled()) continue;
        s.due.push_back({h->PostAnimationOrder(), h->sequence_, h, c});
    }
    std::sort(s.due.begin(), s.due.end(), [](const Due& a, const Due& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (size_t i = 0; i < s.due.size(); ++i) {
        const Due d = s.due[i];
        // An earlier hook may have switched this one off.
        if (!d.hook || !d.component->isActiveAndEnabled()) continue;
        try {
            d.hook->OnPostAnimation();
        } catch (const std::exception& ex) {
            Log::Error(kTag, d.component->typeName() + " on " + d.component->gameObject().name() +
                                 ": OnPostAnimation threw: " + ex.what());
        } catch (...) {
            Log::Error(kTag, d.component->typeName() + " on " + d.component->gameObject().name() +
                                 ": OnPostAnimation threw");
        }
    }
    s.due.clear();
}

}  // namespace engine
