// The world's contacts: who hears about them, when, and what they say; compound bodies made of
// child colliders; triggers; contacts ending when a collider goes.
#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

// On enter: checks the step is over (its object's pose is already written back) and changes
// the world from inside the hook — adds a collider and deactivates the other object — which
// would corrupt the simulation if hooks ran inside it.
class Meddler : public Component {
public:
    bool poseWrittenBack = false;
    int enters = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        RigidBody* body = GetComponent<RigidBody>();
        poseWrittenBack = body && body->position() == transform().position();
        SceneObject* extra = SceneObject::Create("Extra");
        extra->transform().SetPosition({5, 5, 5});
        extra->AddComponent<SphereCollider>();
        c.gameObject->SetActive(false);
        Scene::Destroy(c.gameObject);
    }
};

}  // namespace

TEST_F(PhysicsWorldTest, CollisionReachesTheColliderObjectAndTheBodyObjectOnce) {
    Floor();
    // A body whose collider sits on a child object: the game's body-part components listen on
    // either.
    SceneObject* body = scene_.CreateObject("Body");
    body->transform().SetPosition({0, 1, 0});
    body->AddComponent<RigidBody>();
    SceneObject* part = Box("Part", {0, 1, 0}, {1, 1, 1}, 0, &body->transform());
    auto* onBody = body->AddComponent<ContactLog>();
    auto* onPart = part->AddComponent<ContactLog>();
    auto* onFloor = scene_.Find("Floor")->AddComponent<ContactLog>();
    Step(60);

    EXPECT_EQ(onBody->Count("Enter"), 1);
    EXPECT_EQ(onPart->Count("Enter"), 1);
    EXPECT_EQ(onFloor->Count("Enter"), 1);
    EXPECT_GT(onBody->Count("Stay"), 0);
    ASSERT_FALSE(onPart->collisions.empty());
    const Collision& seenByPart = onPart->collisions[0];
    EXPECT_EQ(seenByPart.gameObject->name(), "Floor");
    EXPECT_EQ(seenByPart.rigidbody, nullptr);
    ASSERT_GT(seenByPart.contactCount(), 0);
    EXPECT_GT(seenByPart.GetContact(0).normal.y, 0.9f);  // from the floor towards the part
    EXPECT_EQ(seenByPart.GetContact(0).thisCollider, part->GetComponent<Collider>());
    // The impact speed before the solver stopped it: a 0.5 m fall is about 3.1 m/s.
    EXPECT_NEAR(seenByPart.relativeVelocity.y, 3.1f, 0.4f);
    const Collision& seenByFloor = onFloor->collisions[0];
    EXPECT_EQ(seenByFloor.gameObject->name(), "Part");
    EXPECT_EQ(seenByFloor.rigidbody, body->GetComponent<RigidBody>());
    EXPECT_EQ(seenByFloor.transform, &body->transform());
    EXPECT_LT(seenByFloor.GetContact(0).normal.y, -0.9f);
}

TEST_F(PhysicsWorldTest, HooksRunAfterTheStepAndMayChangeTheWorld) {
    Floor();
    SceneObject* a = Ball("A", {0, 0.6f, 0}, 0.5f, 1.0f);
    auto* meddler = a->AddComponent<Meddler>();
    scene_.Find("Floor")->AddComponent<ContactLog>();  // hears nothing once deactivated
    Step(30);
    EXPECT_EQ(meddler->enters, 1);
    EXPECT_TRUE(meddler->poseWrittenBack);
    EXPECT_EQ(scene_.Find("Floor"), nullptr);  // destroyed by the hook
    // With the floor gone the ball falls on.
    EXPECT_LT(a->transform().position().y, 0.0f);
}

TEST_F(PhysicsWorldTest, ChildCollidersFormOneCompoundBody) {
    // A dumbbell: two child boxes 2 m apart on one body, nothing on the body's own object.
    SceneObject* bell = scene_.CreateObject("Bell");
    bell->transform().SetPosition({0, 3, 0});
    Box("Left", {-1, 3, 0}, {0.5f, 0.5f, 0.5f}, 0, &bell->transform());
    Box("Right", {1, 3, 0}, {0.5f, 0.5f, 0.5f}, 0, &bell->transform());
    auto* rb = bell->AddComponent<RigidBody>();
    rb->SetMass(4);
    Floor();
    Step();
    // Both children belong to the body; the centre of mass is between them.
    for (const char* name : {"Left", "Right"})
        EXPECT_EQ(scene_.Find(name)->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Right");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 8.0f));  // the gap

    // Moving a child on the body rebuilds the shape: the right box now hangs 2 m lower.
    scene_.Find("Right")->transform().SetLocalPosition({1, -2, 0});
    Step();
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Right");
    EXPECT_NEAR(hit.point.y, 1.25f, 0.02f);
    scene_.Find("Right")->transform().SetLocalPosition({1, 0, 0});

    // It lands level on both boxes and moves as one.
    Step(120);
    EXPECT_NEAR(bell->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(scene_.Find("Left")->transform().position().y,
                scene_.Find("Right")->transform().position().y, 0.02f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterAndExitOnceAndDoesNotStopBodies) {
    SceneObject* zone = Box("Zone", {0, 5, 0}, {4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* ball = Ball("Ball", {0, 8, 0}, 0.25f, 1.0f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step(60);
    EXPECT_LT(ball->transform().position().y, 3.0f);  // fell through
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay"), 0);
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->Count("Enter"), 0);  // no collision hooks for triggers
    EXPECT_EQ(zoneLog->events.front(), "TriggerEnter:Ball");
}

TEST_F(PhysicsWorldTest, ContactsEndOnceWhenAColliderIsDisabledOrDestroyed) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case c : {Case{"disabled", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
        Body(ball).SetUseGravity(false);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        SceneObject* floor = Floor();
        floor->transform().SetPosition({0, -10, 0});
        SceneObject* crate = Box("Crate", {0, -9.4f, 0}, {1, 1, 1}, 1.0f);
        auto* floorLog = floor->AddComponent<ContactLog>();
        Step(10);
        ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
        ASSERT_EQ(floorLog->Count("Enter"), 1);
        if (c.destroy) {
            Scene::Destroy(ball);
            Scene::Destroy(crate);
        } else {
            ball->GetComponent<Collider>()->SetEnabled(false);
            crate->GetComponent<Collider>()->SetEnabled(false);
        }
        Step(5);
        EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
        EXPECT_EQ(floorLog->Count("Exit"), 1);
        for (SceneObject* o : {zone, floor}) Scene::Destroy(o);
        if (!c.destroy) Scene::Destroy(ball), Scene::Destroy(crate);
        Step();
    }
}

TEST_F(PhysicsWorldTest, AThrowingHookIsLoggedAndTheRestStillHear) {
    struct Thrower : Component {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    Floor();
    SceneObject* ball = Ball("Ball", {0, 0.6f, 0}, 0.5f, 1.0f);
    ball->AddComponent<Thrower>();
    auto* log = ball->AddComponent<ContactLog>();
    LogCapture capture;
    Step(20);
    EXPECT_EQ(log->Count("Enter"), 1);
    EXPECT_TRUE(capture.Contains("OnCollisionEnter"));
    EXPECT_TRUE(capture.Contains("boom"));
}
