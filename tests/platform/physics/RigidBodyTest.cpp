// RigidBody: force modes, explosions, kinematic bodies, transform sync both ways, time scale.
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

class RigidBodyTest : public PhysicsFixture {};

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 input;
    Vector3 expected;  // velocity after one 0.02 s step of a 2 kg body without gravity
};

}  // namespace

TEST_F(RigidBodyTest, ForceModesGiveTheUsualMagnitudes) {
    const float dt = Time::fixedDeltaTime();
    const ForceCase cases[] = {
        {"impulse of m·v gives v", ForceMode::Impulse, {20, 0, 0}, {10, 0, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, {0, 10, 0}, {0, 10, 0}},
        {"force acts over one step", ForceMode::Force, {0, 0, 100}, {0, 0, 100 / 2.0f * dt}},
        {"acceleration ignores mass", ForceMode::Acceleration, {50, 0, 0}, {50 * dt, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Ball(c.name, {0, 10, 0}, 0.5f, 2.0f);
        RigidBody& body = Body(o);
        body.SetUseGravity(false);
        body.AddForce(c.input, c.mode);
        if (c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange) {
            // These change the velocity at once, before any step.
            EXPECT_NEAR((body.velocity() - c.expected).magnitude(), 0, 1e-4f);
        }
        Step();
        EXPECT_NEAR((body.velocity() - c.expected).magnitude(), 0, 1e-3f);
        // Forces do not carry over into the next step.
        Step();
        EXPECT_NEAR((body.velocity() - c.expected).magnitude(), 0, 1e-3f);
        Scene::Destroy(o);
    }
}

TEST_F(RigidBodyTest, GravityPullsAndTheTransformFollows) {
    SceneObject* o = Ball("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Step(50);  // one second
    EXPECT_NEAR(Body(o).velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(o->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(o->transform().position(), Body(o).position());
}

TEST_F(RigidBodyTest, ExplosionPushesAwayAndUpAndFallsOffWithDistance) {
    SceneObject* near = Ball("Near", {2, 0, 0}, 0.5f, 10.0f);
    SceneObject* far = Ball("Far", {0, 0, 8}, 0.5f, 10.0f);
    SceneObject* out = Ball("Out", {-30, 0, 0}, 0.5f, 10.0f);
    for (SceneObject* o : {near, far, out}) {
        Body(o).SetUseGravity(false);
        Body(o).AddExplosionForce(5000, Vector3::zero(), 20, 1.0f);
    }
    Step();
    const Vector3 vn = Body(near).velocity(), vf = Body(far).velocity();
    EXPECT_GT(vn.x, 0.5f);  // away from the centre
    EXPECT_GT(vn.y, 0.1f);  // and up, from the lowered centre
    EXPECT_GT(vf.z, 0.5f);
    EXPECT_GT(vf.y, 0.0f);
    EXPECT_GT(vn.magnitude(), vf.magnitude());                         // nearer gets more
    EXPECT_LT(vn.magnitude(), 5000 / 10.0f * Time::fixedDeltaTime());  // never more than full
    EXPECT_EQ(Body(out).velocity(), Vector3::zero());                  // beyond the radius
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    SceneObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Body(pusher).SetIsKinematic(true);
    Floor();
    SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Step(10);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().Translate({0.05f, 0, 0}, Space::World);  // 2.5 m/s, moved by code
        Step();
    }
    // The kinematic body is where its transform is (the simulation did not move it back) ...
    EXPECT_NEAR(Body(pusher).position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
    // ... and queries see it there.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pusher");
    // The crate was shoved ahead of it.
    EXPECT_GT(crate->transform().position().x, 1.4f);
}

TEST_F(RigidBodyTest, MovePositionMovesAKinematicBodyDuringTheStep) {
    SceneObject* o = Box("Lift", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Body(o).SetIsKinematic(true);
    Step();
    Body(o).MovePosition({0, 3, 0});
    EXPECT_EQ(o->transform().position().y, 0.0f);  // not before the step
    Step();
    EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(Body(o).position().y, 3.0f, 1e-5f);
}

TEST_F(RigidBodyTest, ChildBodiesAreWrittenBackInWorldSpaceParentsFirst) {
    // A chain like ragdoll bones: each bone is a body and a child of the one above. Each must
    // fall exactly as a free body; written in local space or before its parent, it would fall
    // twice as far (or lag a step).
    // Made child first and parented afterwards, so that the order they were added in is not
    // the order they must be written in.
    SceneObject* head = Ball("Head", {0, 24, 0}, 0.2f, 3.0f);
    SceneObject* spine = Ball("Spine", {0, 22, 0}, 0.2f, 5.0f);
    SceneObject* hips = Ball("Hips", {0, 20, 0}, 0.2f, 10.0f);
    head->transform().SetParent(&spine->transform());
    spine->transform().SetParent(&hips->transform());
    Step(25);
    const float drop = 20 - hips->transform().position().y;
    EXPECT_GT(drop, 1.0f);
    EXPECT_NEAR(22 - spine->transform().position().y, drop, 1e-3f);
    EXPECT_NEAR(24 - head->transform().position().y, drop, 1e-3f);
    EXPECT_NEAR((head->transform().position() - Body(head).position()).magnitude(), 0, 1e-4f);
    // The local pose is consistent with it: the child sits 2 m above its parent.
    EXPECT_NEAR(head->transform().localPosition().y, 2.0f, 1e-3f);
}

TEST_F(RigidBodyTest, SettingTheTransformTeleportsADynamicBody) {
    SceneObject* o = Ball("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Step(5);
    const float vy = Body(o).velocity().y;
    o->transform().SetPosition({5, 50, 0});
    Step();
    EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-4f);
    EXPECT_GT(o->transform().position().y, 49.0f);
    EXPECT_LT(Body(o).velocity().y, vy);  // the velocity is kept
}

TEST_F(RigidBodyTest, TimeScaleZeroFreezesEverything) {
    SceneObject* o = Ball("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Step(10);
    const Vector3 before = o->transform().position();
    const Vector3 velocity = Body(o).velocity();
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) scene_.Tick(1.0f / 60.0f);
    EXPECT_EQ(o->transform().position(), before);
    EXPECT_EQ(Body(o).velocity(), velocity);
    Time::SetTimeScale(1);
    Step(2);
    EXPECT_LT(o->transform().position().y, before.y);
}

TEST_F(RigidBodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Floor();
    SceneObject* o = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Step(200);
    EXPECT_TRUE(Body(o).IsSleeping());
    Body(o).AddForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_FALSE(Body(o).IsSleeping());
    Step();
    EXPECT_GT(o->transform().position().z, 0.05f);
}
