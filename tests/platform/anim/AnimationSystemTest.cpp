// AnimationSystem: where the animation pass sits in the frame (after Update, before LateUpdate),
// post-animation hooks in ascending order after every animator, and the pass in a scene with
// hooks but no animator.
#include "platform/anim/AnimationSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestFixture.h"
#include "platform/anim/IPostAnimation.h"
#include "platform/foundation/Log.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

/// Records its hook calls, and the spine's angle from rest when it runs.
class OrderProbe : public Component, public IPostAnimation {
public:
    int order = 0;
    Transform* watched = nullptr;
    bool attach = false;
    bool fail = false;
    float seenAngle = -1;

    int PostAnimationOrder() const override { return order; }
    void OnPostAnimation() override {
        gCalls.push_back(std::to_string(order));
        if (watched)
            seenAngle = Quaternion::Angle(Quaternion::identity(), watched->localRotation());
        if (fail) throw std::runtime_error("probe failed");
    }
    void Awake() override {
        if (attach) AttachPostAnimation(*this);
    }
    void Update() override { gCalls.push_back("Update"); }
    void LateUpdate() override { gCalls.push_back("LateUpdate"); }
};

class AnimationSystemTest : public animtest::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        gCalls.clear();
    }

    OrderProbe* AddProbe(SceneObject& on, int order, bool attach = false) {
        on.SetActive(false);
        auto* p = on.AddComponent<OrderProbe>();
        p->order = order;
        p->attach = attach;
        on.SetActive(true);
        return p;
    }
};

TEST_F(AnimationSystemTest, HooksRunInOrderAfterTheAnimatorsAndBeforeLateUpdate) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    // Made in the opposite order to the one they must run in.
    OrderProbe* ragdoll = AddProbe(*scene.CreateObject("Ragdoll"), 200);
    OrderProbe* ik = AddProbe(*scene.CreateObject("IK"), 100);
    ik->watched = spine;
    ragdoll->watched = spine;
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Update", "Update", "100", "200", "LateUpdate",
                                                "LateUpdate"}));
    EXPECT_NEAR(ik->seenAngle, 60, 0.05f);  // the animator had already written Walk's pose
    EXPECT_NEAR(ragdoll->seenAngle, 60, 0.05f);

    // A disabled hook is skipped; a throwing one is logged and the next still runs.
    gCalls.clear();
    ik->SetEnabled(false);
    OrderProbe* thrower = AddProbe(*scene.CreateObject("Thrower"), 150);
    thrower->fail = true;
    LogCapture log;
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Update", "Update", "150", "200", "LateUpdate",
                                                "LateUpdate"}));
    EXPECT_TRUE(log.Contains("probe failed"));
}

TEST_F(AnimationSystemTest, AttachedHookRunsInASceneWithoutAnimatorsUntilDestroyed) {
    SceneObject* holder = scene.CreateObject("Holder");
    AddProbe(*holder, 100, /*attach=*/true);
    EXPECT_TRUE(AnimationSystem::IsAttached(scene));
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Update", "100", "LateUpdate"}));

    Scene::Destroy(holder);
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(AnimationSystem::IsAttached(scene));
}

TEST_F(AnimationSystemTest, PassLeavesTheSceneWithItsLastAnimator) {
    MakeCharacter();
    EXPECT_TRUE(AnimationSystem::IsAttached(scene));
    Scene::Destroy(character);
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(AnimationSystem::IsAttached(scene));
}

}  // namespace
