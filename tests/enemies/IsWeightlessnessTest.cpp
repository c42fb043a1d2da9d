// IsWeightlessness: in a weightless level a loose body gains kRiseAcceleration of upward speed
// a second on top of gravity, the same after one second of play at 30, 60 or 120 frames a
// second; elsewhere it only falls.
#include "enemies/IsWeightlessness.h"

#include <gtest/gtest.h>

#include <string>

#include "managers/GameManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace engine::physicstest {
namespace {

// Lets a ball go in a bare physics scene and compares its vertical speed after about a second with
// the one worked out from gravity and lift. GameManager's weightless flag selects the case and is
// set before the ball gets its component. The fixture points the data directory at a temporary
// folder and undoes that after each test.
class IsWeightlessnessTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        DataDirectory::SetOverride(data_.Path());
        Prefs::Close();
        game_ = GameManager::KelInstance();
    }
    void TearDown() override {
        scene_.Clear();
        Prefs::Close();
        DataDirectory::ClearOverride();
        PhysicsFixture::TearDown();
    }

    testsupport::TempDir data_{"silk-weightless-data"};
    GameManager* game_ = nullptr;
};

TEST_F(IsWeightlessnessTest, ALooseBodyGainsTheSameSpeedInASecondAtEveryFrameRate) {
    const struct {
        bool weightless;
        int fps;
    } cases[] = {{true, 30}, {true, 60}, {true, 120}, {false, 30}, {false, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps" + (c.weightless ? ", weightless" : ""));
        game_->isWeightlessness = c.weightless;
        SceneObject* piece = Ball("Piece", {0, 100, 0}, 0.2f, 2.0f);
        piece->AddComponent<IsWeightlessness>();
        const double start = Time::fixedTime();
        // The frame count equals the rate, so each case plays one second: 30 ticks of 1/30 s, or
        // 120 of 1/120 s.
        for (int i = 0; i < c.fps; ++i) scene_.Tick(1.0f / static_cast<float>(c.fps));
        const float simulated = static_cast<float>(Time::fixedTime() - start);
        // Fixed steps need not line up with frames, so the simulated time may be off by one step.
        EXPECT_NEAR(simulated, 1.0f, Time::fixedDeltaTime() + 1e-4f);

        const float lift = c.weightless ? IsWeightlessness::kRiseAcceleration : 0.0f;
        // Scaling by the simulated time keeps such a step from counting as a speed error.
        EXPECT_NEAR(Body(piece).velocity().y, (lift + Physics::gravity().y) * simulated, 0.01f);
        scene_.DestroyObject(piece);
        Step();
    }
}

}  // namespace
}  // namespace engine::physicstest
