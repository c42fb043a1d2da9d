// Ropes: a rope pulled past its rest length reads as stretched and pulls a dynamic end's body
// back, a static end never moves its target, ends can be re-targeted at run time (the roped
// enemy case: the "Left" end moves to its marker's parent as a dynamic end), and the strand is
// drawn as a tube whose faces point out.
#include "platform/rope/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/anim/rig/HumanoidRig.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Mesh.h"
#include "platform/rope/RopeRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        rope = scene.CreateObject("Rope")->AddComponent<Rope>();
    }

    SceneObject* Marker(const char* name, Vector3 position) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    // A floating ball (no gravity) the rope can tie to.
    RigidBody* Ball(const char* name, Vector3 position, float mass = 2.0f) {
        SceneObject* o = Marker(name, position);
        o->AddComponent<SphereCollider>()->radius = 0.1f;
        RigidBody* body = o->AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return body;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }

    Scene scene;
    Rope* rope = nullptr;
};

TEST_F(RopeTest, LengthsFollowTheEnds) {
    // Pulled apart, the rope stretches past its rest length; brought together it goes slack and
    // sags below the ends without ever reading as stretched.
    struct Case {
        const char* name;
        float rightEndX;
        bool taut;
    };
    for (const Case& c :
         {Case{"pulled apart", 4.0f, true}, Case{"brought together", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* left = Marker("Left", {-1, 2, 0});
        SceneObject* right = Marker("Right", {1, 2, 0});
        Rope* r = scene.CreateObject(c.name)->AddComponent<Rope>();
        r->SetAttachment(0, &left->transform(), RopeAttachmentMode::Static);
        r->SetAttachment(1, &right->transform(), RopeAttachmentMode::Static);
        r->RecomputeRestLength();
        EXPECT_NEAR(r->restLength, 2.0f, 1e-4f) << "straight end distance before any step";
        for (int i = 1; i <= 30; ++i) {
            right->transform().SetPosition({1 + (c.rightEndX - 1) * i / 30.0f, 2, 0});
            scene.Tick(kFrame);
        }
        Run(60);
        EXPECT_NEAR(r->restLength, 2.0f, 1e-4f) << "the rest length stays as recomputed";
        const auto& points = r->particles();
        ASSERT_EQ(points.size(), static_cast<size_t>(r->particleCount));
        EXPECT_LT(Vector3::Distance(points.front(), left->transform().position()), 1e-4f);
        EXPECT_LT(Vector3::Distance(points.back(), right->transform().position()), 1e-4f);
        if (c.taut) {
            EXPECT_GT(r->currentLength(), r->restLength + 1.5f);
            EXPECT_NEAR(r->stretch(), r->currentLength() - r->restLength, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(r->stretch(), 0.0f);
            EXPECT_NEAR(r->currentLength(), r->restLength, 0.05f);
            EXPECT_LT(points[points.size() / 2].y, 1.4f) << "a slack rope hangs";
        }
    }
}

TEST_F(RopeTest, DynamicEndIsPulledBackAndStaticEndStaysPut) {
    // Both ends sit on floating balls; the right one flies off. The rope pulls only the body of
    // its dynamic end: the static end's ball never moves.
    RigidBody* anchor = Ball("Anchor", {-1, 1, 0});
    RigidBody* runner = Ball("Runner", {1, 1, 0});
    rope->SetAttachment(0, &anchor->transform(), RopeAttachmentMode::Static);
    rope->SetAttachment(1, &runner->transform(), RopeAttachmentMode::Dynamic);
    rope->RecomputeRestLength();
    runner->SetVelocity({4, 0, 0});

    float longest = 0;
    for (int i = 0; i < 90; ++i) {
        scene.Tick(kFrame);
        longest = std::max(longest, rope->currentLength());
    }
    EXPECT_GT(longest, rope->restLength) << "the rope tightened";
    EXPECT_LT(longest, rope->restLength + 0.6f) << "and held the runner like a cord";
    EXPECT_LT(runner->transform().position().x, 1.0f + 0.6f);
    EXPECT_LT(runner->velocity().x, 1.0f) << "the outward flight was stopped";
    EXPECT_LT(Vector3::Distance(anchor->transform().position(), {-1, 1, 0}), 1e-3f);
    EXPECT_LT(anchor->velocity().magnitude(), 1e-4f);
}

TEST_F(RopeTest, RetargetedEndFollowsAndPullsItsNewBody) {
    // The template's rope between "Left" and "Right"; the game moves the end whose target is
    // named "Left" onto that marker's parent, a ragdoll-like body, as a dynamic end.
    Resources::SetRoot(SILK_ASSETS_DIR);
    auto tmpl = Template::Load("Rope/Rope");
    ASSERT_TRUE(tmpl);
    SceneObject* ropeObject = tmpl->Instantiate();
    Rope* r = ropeObject->GetComponent<Rope>();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->attachments.size(), 2u);
    Transform* left = r->attachments[0].target.Get();
    Transform* right = r->attachments[1].target.Get();
    ASSERT_TRUE(left && right) << "end references resolve inside the copy";
    EXPECT_EQ(left->gameObject().name(), "Left");
    EXPECT_TRUE(left->IsChildOf(ropeObject->transform()));
    left->SetPosition({-1, 1, 0});
    right->SetPosition({1, 1, 0});
    r->RecomputeRestLength();
    Run(5);

    RigidBody* body = Ball("Enemy", {-0.8f, 1, 0.3f}, 5.0f);
    left->SetParent(&body->transform());
    for (RopeAttachment& a : r->attachments) {
        if (a.target && a.target->gameObject().name() == "Left") {
            r->SetAttachment(0, a.target->parent(), RopeAttachmentMode::Dynamic);
        }
    }
    ASSERT_EQ(r->attachments[0].target.Get(), &body->transform());
    EXPECT_EQ(r->attachments[0].mode, RopeAttachmentMode::Dynamic);
    EXPECT_NEAR(r->restLength, 2.0f, 1e-4f) << "re-targeting keeps the rest length";
    scene.Tick(kFrame);
    EXPECT_LT(Vector3::Distance(r->particles().front(), body->transform().position()), 1e-3f);

    // The right end walks away: the enemy's body is dragged along behind it.
    for (int i = 0; i < 60; ++i) {
        right->SetPosition(right->position() + Vector3(0.05f, 0, 0));
        scene.Tick(kFrame);
    }
    EXPECT_GT(body->transform().position().x, 0.5f) << "dragged about 2 m towards the right end";
    EXPECT_LT(r->stretch(), 0.5f);
}

TEST_F(RopeTest, DraggingADeadRagdollByTheHandMovesTheWholeBody) {
    // The roped enemy lies limp; the rope's other end is pulled away. The pull is sized for
    // everything jointed to the hand, so the body slides along instead of the hand being torn
    // off or flung.
    SceneObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    SceneObject* enemy = scene.CreateObject("Enemy");
    HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &enemy->transform());
    auto* ragdoll = enemy->AddComponent<ActiveRagdoll>();
    ragdoll->state = RagdollState::Dead;
    ragdoll->muscleWeight = 0;
    Run(90);  // it folds up on the floor
    ASSERT_TRUE(ragdoll->isBuilt());
    RagdollMuscle* hand = ragdoll->muscle(9);
    const Vector3 hips = ragdoll->muscle(0)->transform->position();
    SceneObject* puller = Marker("Puller", hand->transform->position() + Vector3(1.5f, 0.3f, 0));
    rope->SetAttachment(0, hand->transform.Get(), RopeAttachmentMode::Dynamic);
    rope->SetAttachment(1, &puller->transform(), RopeAttachmentMode::Static);
    rope->RecomputeRestLength();
    for (int i = 0; i < 120; ++i) {
        puller->transform().SetPosition(puller->transform().position() + Vector3(0.03f, 0, 0));
        scene.Tick(kFrame);
    }
    EXPECT_GT(ragdoll->muscle(0)->transform->position().x, hips.x + 2.0f) << "the hips came along";
    EXPECT_LT(rope->stretch(), 0.6f);
    float fastest = 0;
    for (const RagdollMuscle& m : ragdoll->muscles()) {
        fastest = std::max(fastest, m.rigidbody->velocity().magnitude());
    }
    EXPECT_LT(fastest, 6.0f) << "nothing is flung";
    const float armSpan =
        Vector3::Distance(hand->transform->position(), ragdoll->muscle(7)->transform->position());
    EXPECT_LT(armSpan, 0.75f) << "the arm stays in one piece";
}

TEST_F(RopeTest, BadSettingsAreLoggedAndSoftened) {
    LogCapture log;
    rope->SetAttachment(2, &rope->transform(), RopeAttachmentMode::Static);
    EXPECT_TRUE(log.Contains("no end 2"));
    EXPECT_TRUE(rope->attachments.empty() || !rope->attachments[0].target);

    SceneObject* o = scene.CreateObject("Short");
    o->SetActive(false);
    Rope* tiny = o->AddComponent<Rope>();
    tiny->particleCount = 1;
    o->SetActive(true);
    EXPECT_TRUE(log.Contains("below 2"));
    EXPECT_EQ(tiny->particleCount, 2);

    // A dynamic end on an object without a body holds like a static end (and says so once).
    SceneObject* post = Marker("Post", {2, 0, 0});
    rope->SetAttachment(0, &post->transform(), RopeAttachmentMode::Dynamic);
    rope->SetAttachment(1, nullptr, RopeAttachmentMode::Static);
    Run(30);
    EXPECT_EQ(log.Count("has no RigidBody"), 1);
    EXPECT_LT(Vector3::Distance(rope->particles().front(), {2, 0, 0}), 1e-4f);
    EXPECT_LT(rope->particles().back().y, -0.1f) << "the free end hangs";
}

TEST_F(RopeTest, TubeFacesPointOutward) {
    SceneObject* left = Marker("Left", {-1, 1, 0});
    SceneObject* right = Marker("Right", {1, 1.5f, 0.5f});
    rope->SetAttachment(0, &left->transform(), RopeAttachmentMode::Static);
    rope->SetAttachment(1, &right->transform(), RopeAttachmentMode::Static);
    rope->restLength = 3.0f;  // slack: the tube bends
    auto* tube = rope->gameObject().AddComponent<RopeRenderer>();
    tube->radius = 0.05f;
    tube->sides = 6;
    Run(20);
    ASSERT_TRUE(tube->BuildMesh());
    const Mesh& mesh = tube->mesh();
    const auto& points = rope->particles();
    ASSERT_EQ(mesh.vertices.size(), points.size() * 6);
    ASSERT_EQ(mesh.triangles.size(), (points.size() - 1) * 6 * 6);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3 a = mesh.vertices[mesh.triangles[t]];
        const Vector3 b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3 c = mesh.vertices[mesh.triangles[t + 2]];
        const size_t ring = mesh.triangles[t] / 6;
        const Vector3 out = a - points[ring];
        ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), out), 0.0f) << "triangle " << t / 3;
        EXPECT_NEAR(out.magnitude(), 0.05f, 1e-4f);
    }
}

}  // namespace
