// A tween dies silently with its owner: once the owner (or an ancestor of it) is destroyed or
// queued for destruction, no setter call, no callback, and no access to the freed object.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/scene/Component.h"

using namespace engine;

namespace {

class Marker : public Component {};

// Destroys its own object in Update, before the frame's tween pass.
class SelfDestroyer : public Component {
public:
    bool armed = false;
    void Update() override {
        if (armed) Scene::Destroy(&gameObject());
    }
};

using TweenTarget = TweenFixture;

enum class OwnerIs { ChildTransform, ChildObject, ChildComponent };
enum class Destroyed { Child, Parent, Component };

struct TargetCase {
    const char* name;
    OwnerIs owner;
    Destroyed destroyed;
};

}  // namespace

TEST_F(TweenTarget, DestroyingTheOwnerStopsEverything) {
    const TargetCase cases[] = {
        {"transform, object destroyed", OwnerIs::ChildTransform, Destroyed::Child},
        {"transform, parent destroyed", OwnerIs::ChildTransform, Destroyed::Parent},
        {"object, object destroyed", OwnerIs::ChildObject, Destroyed::Child},
        {"object, parent destroyed", OwnerIs::ChildObject, Destroyed::Parent},
        {"component, component destroyed", OwnerIs::ChildComponent, Destroyed::Component},
        {"component, parent destroyed", OwnerIs::ChildComponent, Destroyed::Parent},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        SceneObject* parent = scene.CreateObject("Parent");
        SceneObject* child = scene.CreateObject("Child", &parent->transform());
        Marker* marker = child->AddComponent<Marker>();
        const Object* target = &child->transform();
        if (c.owner == OwnerIs::ChildObject) target = child;
        if (c.owner == OwnerIs::ChildComponent) target = marker;

        int setterCalls = 0, callbacks = 0;
        TweenHandle h = Tweens::To(
                            *target, [] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.0f)
                            .SetLoops(-1)
                            .OnUpdate([&] { ++callbacks; })
                            .OnStepComplete([&] { ++callbacks; })
                            .OnComplete([&] { ++callbacks; })
                            .OnKill([&] { ++callbacks; });
        scene.Tick(0.25f);
        ASSERT_EQ(setterCalls, 1);
        callbacks = 0;

        Object* victim = c.destroyed == Destroyed::Parent  ? static_cast<Object*>(parent)
                         : c.destroyed == Destroyed::Child ? static_cast<Object*>(child)
                                                           : static_cast<Object*>(marker);
        Scene::Destroy(victim);
        EXPECT_FALSE(h.IsActive());  // queued for destruction already reads as gone
        scene.Tick(0.25f);           // the destruction takes effect at the end of this frame
        scene.Tick(0.25f);
        EXPECT_EQ(setterCalls, 1);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(TweenManager::Get().Count(), 0);
        h.Kill(true);  // a handle to it does nothing
        EXPECT_EQ(callbacks, 0);
        if (c.destroyed == Destroyed::Component) Scene::Destroy(child);
        scene.Tick(0.25f);
    }
}

TEST_F(TweenTarget, DestroyedFromItsOwnCallbackMidUpdate) {
    SceneObject* target = scene.CreateObject("Target");
    const ObjectId id = target->id();
    int completes = 0, kills = 0, steps = 0;
    // The update that ends the tween destroys the target in OnUpdate: nothing after it runs.
    Tweens::Move(target->transform(), {1, 0, 0}, 0.25f)
        .OnUpdate([&] { Scene::Destroy(target); })
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    scene.Tick(0.25f);
    EXPECT_EQ(steps + completes + kills, 0);
    EXPECT_EQ(Object::Find(id), nullptr);
}

TEST_F(TweenTarget, DestroyedByAComponentEarlierInTheFrame) {
    SceneObject* target = scene.CreateObject("Target");
    auto* destroyer = target->AddComponent<SelfDestroyer>();
    int sets = 0;
    Tweens::To(
        target->transform(), [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f);
    scene.Tick(0.25f);
    EXPECT_EQ(sets, 1);
    destroyer->armed = true;
    scene.Tick(0.25f);  // Update queues the destruction, then the tween pass skips the target
    EXPECT_EQ(sets, 1);
}

TEST_F(TweenTarget, ADelayedDestroyLetsTheTweenRunUntilItHappens) {
    SceneObject* target = scene.CreateObject("Target");
    int sets = 0;
    Tweens::To(
        target->transform(), [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 10.0f);
    Scene::Destroy(target, 0.5f);  // e.g. fade out, then go
    scene.Tick(0.25f);
    scene.Tick(0.25f);  // due now: the tween still runs in this frame, the object goes after it
    EXPECT_EQ(sets, 2);
    scene.Tick(0.25f);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(TweenTarget, AnOwnerFreedBetweenFramesIsNeverTouched) {
    SceneObject* target = scene.CreateObject("Target");
    Vector3 seen;
    Tweens::Move(target->transform(), {5, 0, 0}, 1.0f).OnUpdate([&] {
        seen = target->transform().position();  // would read freed memory if it ran
    });
    scene.Tick(0.25f);
    scene.Clear();  // frees the objects at once
    scene.Tick(0.25f);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}
