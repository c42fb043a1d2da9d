// Scene queries with layer masks and triggers, the layer collision matrix (content and run
// time), and collider geometry.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/LayerMask.h"
#include "platform/foundation/Log.h"
#include "platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

// Checks the answers of scene queries, the layer collision matrix and collider geometry against
// hand-placed objects. The query test lays out a row of boxes, turns each result into a string of
// object names and compares it with the expected one, so a failure shows which objects were hit.
// The matrix tests read the loaded settings, then change layers and the matrix between batches of
// steps and judge by which bodies fall through the floor. Tests share the global physics settings,
// which the base fixture reloads around each one.
class PhysicsTest : public PhysicsFixture {
protected:
    // Along +z from the origin: a Default box, an Enemy box, a Default trigger, a Wall box.
    void BuildLane() {
        // The boxes are 1 m deep, so the faces towards the origin are at z = 1.5, 3.5, 5.5 and
        // 7.5. The distances and extents used by the queries depend on these positions.
        Box("Near", {0, 0, 2}, {1, 1, 1});
        // The non-zero mass makes Box add a RigidBody, which the hit.rigidbody check needs; the
        // other three have none.
        Box("Enemy", {0, 0, 4}, {1, 1, 1}, 1.0f)->SetLayer(6);
        Body(scene_.Find("Enemy")).SetIsKinematic(true);
        Box("Zone", {0, 0, 6}, {1, 1, 1})->GetComponent<Collider>()->SetIsTrigger(true);
        Box("Wall", {0, 0, 8}, {1, 1, 1})->SetLayer(12);
    }
    // Keeps the order of the hits, so the expected strings also require RaycastAll to return them
    // nearest first.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const RaycastHit& h : hits)
            out += (out.empty() ? "" : ",") + h.collider->gameObject().name();
        return out;
    }
    // Sorted by name, so overlap results compare the same in whatever order they arrive; expected
    // strings must be alphabetical, as in "Enemy,Near".
    static std::string Names(std::vector<Collider*> found) {
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->gameObject().name());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
        return out;
    }
    // Bit masks for the layer numbers that BuildLane assigns; change both together.
    static constexpr int kEnemy = 1 << 6, kWall = 1 << 12;
};

}  // namespace

TEST_F(PhysicsTest, QueriesHonourLayerMasksAndTriggers) {
    BuildLane();
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
    using Q = QueryTriggerInteraction;
    struct Case {
        const char* what;
        std::string got;
        const char* expected;
    };
    RaycastHit hit;
    // Reads the shared hit only when the query succeeded, since a miss may leave nothing valid in
    // it. The query is the argument, so it has filled hit before the body runs.
    auto first = [&](bool found) {
        return found ? hit.collider->gameObject().name() : std::string("-");
    };
    // Braced initialisers run in order and each name is copied into got, so reusing hit for the
    // next query is harmless. The overlap sphere spans z = 1 to 7 and stops short of the wall's
    // face at 7.5. The overlap box takes half extents: 6 ± 2.2 covers 3.8 to 8.2, touching enemy
    // and wall, while the mask drops the zone between them.
    const Case cases[] = {
        {"raycast, every layer", first(Physics::Raycast(o, fwd, hit)), "Near"},
        {"raycast, enemy and wall", first(Physics::Raycast(o, fwd, hit, INFINITY, kEnemy | kWall)),
         "Enemy"},
        {"raycast, wall only", first(Physics::Raycast(o, fwd, hit, INFINITY, kWall)), "Wall"},
        {"raycast, too short", first(Physics::Raycast(o, fwd, hit, 1.0f)), "-"},
        {"raycast all", Names(Physics::RaycastAll(o, fwd)), "Near,Enemy,Zone,Wall"},
        {"raycast all, no triggers", Names(Physics::RaycastAll(o, fwd, INFINITY, -1, Q::Ignore)),
         "Near,Enemy,Wall"},
        {"raycast all, not the enemy", Names(Physics::RaycastAll(o, fwd, INFINITY, ~kEnemy)),
         "Near,Zone,Wall"},
        {"sphere cast all, wall", Names(Physics::SphereCastAll(o, 0.4f, fwd, INFINITY, kWall)),
         "Wall"},
        {"box cast, enemy",
         first(Physics::BoxCast(o, {0.2f, 0.2f, 0.2f}, fwd, hit, Quaternion::identity(), INFINITY,
                                kEnemy)),
         "Enemy"},
        {"overlap sphere, not the enemy", Names(Physics::OverlapSphere({0, 0, 4}, 3, ~kEnemy)),
         "Near,Zone"},
        {"overlap sphere, no triggers", Names(Physics::OverlapSphere({0, 0, 4}, 3, -1, Q::Ignore)),
         "Enemy,Near"},
        {"overlap box, enemy and wall",
         Names(Physics::OverlapBox({0, 0, 6}, {0.5f, 0.5f, 2.2f}, Quaternion::identity(),
                                   kEnemy | kWall)),
         "Enemy,Wall"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // What a hit says.
    ASSERT_TRUE(Physics::Raycast({0, 0, -3}, {0, 0, 2}, hit, INFINITY, kEnemy));
    // From z = -3 to the face at 3.5 is 6.5 m. The direction passed in has length 2, so this also
    // shows that distance is in world units, not multiples of the direction (which would give
    // 3.25).
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, &Body(scene_.Find("Enemy")));
    EXPECT_EQ(hit.transform, &scene_.Find("Enemy")->transform());

    // The global trigger default.
    Physics::SetQueriesHitTriggers(false);
    // The global setting applies to calls that name no trigger mode; an explicit Collide overrides
    // it.
    EXPECT_EQ(Names(Physics::RaycastAll(o, fwd)), "Near,Enemy,Wall");
    EXPECT_EQ(Names(Physics::RaycastAll(o, fwd, INFINITY, -1, Q::Collide)), "Near,Enemy,Zone,Wall");
}

TEST_F(PhysicsTest, UnlimitedCastsReachAcrossTheWorld) {
    Box("Far", {0, 0, 5000}, {10, 10, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The box is 10 m deep, so its near face is at 5000 - 5 = 4995.
    EXPECT_NEAR(hit.distance, 4995.0f, 0.05f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 1, {0, 0, 1}).size(), 1u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsTest, ContentMatrixLetsWebsThroughThePlayerFrozenAndEachOther) {
    LogCapture capture;
    // SetUp has already loaded the settings; loading them again under the capture lets errors in
    // the content be counted.
    Physics::ReloadSettings();
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
    const int silk = LayerMask::NameToLayer("Silk"), player = LayerMask::NameToLayer("Player");
    const int frozen = LayerMask::NameToLayer("Frozen"), enemy = LayerMask::NameToLayer("Enemy");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(silk, player));
    // Asked in both orders because the matrix must be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, silk));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(silk, frozen));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(silk, silk));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(silk, enemy));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, enemy));
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-6f);
}

TEST_F(PhysicsTest, CollisionMatrixAndLayerChangesApplyAtTheNextStep) {
    const int silk = LayerMask::NameToLayer("Silk"), player = LayerMask::NameToLayer("Player");
    Floor(player);
    SceneObject* web = Ball("Web", {-2, 0.5f, 0}, 0.5f, 1.0f);
    web->SetLayer(silk);
    SceneObject* crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1}, 1.0f);
    SceneObject* part = Box("DeadPart", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Step(30);
    // 30 steps of 0.02 s are 0.6 s, a free fall of about 1.77 m, which takes the web from 0.5 to
    // about -1.27.
    EXPECT_LT(web->transform().position().y, -1.0f);  // the web passed through the player layer
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(part->transform().position().y, 0.5f, 0.02f);

    // Moved to a layer that ignores the floor while resting on it: it drops at the next step.
    part->SetLayer(silk);
    Step(30);
    EXPECT_LT(part->transform().position().y, -1.0f);

    // The matrix changed at run time.
    Physics::IgnoreLayerCollision(0, player);
    Step(30);
    // The crate had rested for 60 steps, so the matrix change must reach a settled body too.
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, IgnoreLayerCollisionRefusesLayersOutOfRange) {
    LogCapture capture;
    Physics::IgnoreLayerCollision(3, 32);
    Physics::IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(capture.Count("0..31"), 2);
    // Layer 3 was the valid half of both refused calls; its full mask shows that neither changed
    // anything.
    EXPECT_EQ(Physics::GetLayerCollisionMask(3), 0xffffffffu);
}

TEST_F(PhysicsTest, ClosestPointAndBoundsFollowShapeAndScale) {
    SceneObject* box = Box("Box", {10, 0, 0}, {1, 1, 1});
    box->transform().SetLocalScale({4, 1, 1});  // 4 m long in x
    SceneObject* capsule = scene_.CreateObject("Capsule");
    capsule->transform().SetPosition({0, 10, 0});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 3;
    cap->direction = 2;  // along z
    SceneObject* ball = Ball("Ball", {0, 0, -10}, 1);
    ball->GetComponent<SphereCollider>()->center = {0, 1, 0};
    // None of these objects has a body, so the step leaves them in place.
    Step();
    struct Case {
        Collider* c;
        Vector3 from, expected;
    };
    // The box spans x = 8 to 12 after scaling, and a point inside it is its own closest point. The
    // capsule's height of 3 includes its caps, so its tip is 1.5 from the centre and its side 0.5.
    // The ball's centre offset lifts it to y = 1, putting its top at 2.
    const Case cases[] = {
        {box->GetComponent<Collider>(), {20, 0, 0}, {12, 0, 0}},
        {box->GetComponent<Collider>(), {10.5f, 0, 0}, {10.5f, 0, 0}},  // inside
        {cap, {0, 10, 9}, {0, 10, 1.5f}},
        {cap, {0, 13, 0.5f}, {0, 10.5f, 0.5f}},
        {ball->GetComponent<Collider>(), {0, 5, -10}, {0, 2, -10}},
    };
    for (const Case& c : cases) {
        const Vector3 p = c.c->ClosestPoint(c.from);
        EXPECT_NEAR((p - c.expected).magnitude(), 0, 1e-3f) << c.c->gameObject().name();
    }
    const Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.size().x, 4.0f, 0.01f);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-3f);
}
