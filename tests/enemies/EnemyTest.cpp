// Enemy blast (Detonate): the ragdoll goes limp, the enemy dies, and its hips are thrown away
// from a centre one metre below the blast, with the push falling off over 20 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/tween/TweenManager.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class EnemyDetonateTest : public engine::physicstest::PhysicsFixture {
protected:
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        PhysicsFixture::TearDown();
    }
};

TEST_F(EnemyDetonateTest, TheBlastKillsAndThrowsTheHipsAwayFromBelowItsCentre) {
    const float hipsMass = 10, half = 0.2f;
    const Vector3 hipsAt{0, 1, 0};
    const struct Case {
        const char* name;
        Vector3 explosionPos;
    } cases[] = {
        {"from behind at hip height", {0, 1, -2}},
        {"from the right, above", {3, 2.5f, 0}},
        {"from far ahead", {0, 1, 15}},
        {"beyond the reach", {0, 1, 40}},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 100;  // far apart, so earlier cases do not meet
        const Vector3 offset{lane, 0, 0};
        SceneObject* root = scene_.CreateObject("Grunt");
        auto* enemy = root->AddComponent<Enemy>();
        SceneObject* hips = Box("hips", hipsAt + offset, {2 * half, 2 * half, 2 * half}, hipsMass,
                                &root->transform());
        Body(hips).SetUseGravity(false);
        enemy->hips = &Body(hips);
        // A ragdoll without a skeleton to build: only its state is looked at.
        auto* ragdoll = scene_.CreateObject("Ragdoll", &root->transform())
                            ->AddComponent<engine::ActiveRagdoll>();
        ragdoll->SetEnabled(false);
        enemy->ragdoll = ragdoll;
        Step();

        enemy->Detonate(1000, c.explosionPos + offset);
        EXPECT_EQ(ragdoll->state, engine::RagdollState::Dead);
        EXPECT_FALSE(enemy->living);
        Step();

        // The push acts at the hips' box point nearest the centre, 1 m below the blast.
        const Vector3 centre = c.explosionPos - Vector3::up();
        const Vector3 nearest{std::clamp(centre.x, hipsAt.x - half, hipsAt.x + half),
                              std::clamp(centre.y, hipsAt.y - half, hipsAt.y + half),
                              std::clamp(centre.z, hipsAt.z - half, hipsAt.z + half)};
        const float distance = Vector3::Distance(nearest, centre);
        const float expectedSpeed =
            std::max(0.0f, 1000 * (1 - distance / 20)) * engine::Time::fixedDeltaTime() / hipsMass;
        const Vector3 velocity = Body(hips).velocity();
        EXPECT_NEAR(velocity.magnitude(), expectedSpeed, 0.05f * expectedSpeed + 1e-3f);
        if (expectedSpeed > 0) {
            const Vector3 away = (nearest - centre).normalized();
            EXPECT_GT(Vector3::Dot(velocity.normalized(), away), 0.98f);
        }
    }
}

}  // namespace
