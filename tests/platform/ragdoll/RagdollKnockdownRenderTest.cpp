// A standing, pinned ragdoll hit by a thrown box: the hit reaches a part's object, the game's
// reaction (dead, limp, mapped) drops it to the floor, and the visible body shows the fall. A
// slack rope ties its right hand to a post. With SILK_RAGDOLL_PICTURES=<folder> the frames go
// there as ragdoll_*.png, for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/anim/rig/HumanoidBody.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/foundation/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"

using namespace engine;

namespace {

// The fixture keeps one headless window for the whole suite, while each test gets a fresh scene.
// The test ticks once and checks that the ragdoll is built before it hangs a KnockDownOnHit on
// each part and ties the rope to a hand, since both need the parts to exist. Those components
// share one ActiveRagdoll: a contact on a single part changes the state and weights of the whole
// body. Later ticks carry that change to the bodies and visible bones, which the closing checks
// read separately.
constexpr int kWidth = 360;
constexpr int kHeight = 480;
constexpr float kFrame = 1.0f / 60.0f;

// What the game does when something heavy hits an enemy: the ragdoll goes limp.
class KnockDownOnHit : public Component {
public:
    // Set by the test right after the component is added; while it is empty, contacts are ignored.
    Ref<ActiveRagdoll> ragdoll;
    // Stays true once set, so a short contact is still seen after the 120 frames.
    bool hit = false;
    void OnCollisionEnter(const Collision& collision) override {
        // Parts touch other things too, such as the ground, so the crate is told apart by its
        // exact object name; renaming it in the test would stop the reaction.
        if (!collision.gameObject || collision.gameObject->name() != "Box" || !ragdoll) return;
        hit = true;
        // Pin 0 lets go of the animated pose, muscle 0.4 leaves the joints some strength, and
        // mapping 1 makes the visible bones follow the bodies. Further hits write the same values
        // again.
        ragdoll->state = RagdollState::Dead;
        ragdoll->pinWeight = 0;
        ragdoll->muscleWeight = 0.4f;
        ragdoll->mappingWeight = 1;
    }
};

class RagdollKnockdownRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, which therefore must
        // not use the window.
        ASSERT_TRUE(window) << "no headless GL context";
        Time::Reset();
        Scene::SetCurrent(&scene);
        Screen::SetSize(kWidth, kHeight);
        RenderSettings::Reset();
    }
    void TearDown() override {
        // Render settings and screen size are global, so they are put back for tests that run
        // later in the same process.
        RenderSettings::Reset();
        Screen::SetSize(540, 960);
    }
    // Makes only the visible object; callers add a collider or body where they need one. Each
    // shape gets its own material, so setting one colour leaves the others alone.
    MeshRenderer* Shape(const char* name, PrimitiveType type, Vector3 at, Vector3 size,
                        Color color) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(type);
        auto* r = o->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>("Standard");
        material->SetColor(color);
        r->SetSharedMaterial(material);
        return r;
    }
    // The frame is rendered on each call, so the render path runs even when no picture is wanted;
    // only writing the file depends on PictureFile giving a path.
    void Save(int index) {
        window->Clear(0, 0, 0, 1);
        RenderPipeline::RenderFrame(kWidth, kHeight);
        char name[32];
        std::snprintf(name, sizeof name, "ragdoll_%02d.png", index);
        if (auto file = testsupport::PictureFile("SILK_RAGDOLL_PICTURES", name)) {
            EXPECT_TRUE(ScreenCapture::SavePng(*file, kWidth, kHeight));
        }
    }

    static inline std::unique_ptr<Window> window;
    Scene scene;
};

TEST_F(RagdollKnockdownRenderTest, ThrownBoxKnocksThePinnedBodyDown) {
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({3.2f, 1.6f, -2.6f});
    cam->transform().LookAt(Vector3(0, 0.7f, 0.3f));
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0.55f, 0.7f, 0.9f);
    SceneObject* sun = scene.CreateObject("Sun");
    sun->transform().SetRotation(Quaternion::Euler(50, -40, 0));
    sun->AddComponent<Light>();

    MeshRenderer* ground =
        Shape("Ground", PrimitiveType::Cube, {0, -0.5f, 0}, {12, 1, 12}, Color(0.45f, 0.6f, 0.35f));
    ground->gameObject().AddComponent<BoxCollider>();

    // The same proportions go to the skeleton and to the body put on it, so that the two fit.
    const HumanoidProportions p;
    SceneObject* enemy = scene.CreateObject("Enemy");
    SceneObject* rig = HumanoidRig::BuildSkeleton(scene, p, &enemy->transform());
    auto bodyMaterial = std::make_shared<Material>("Standard");
    bodyMaterial->SetColor(Color(0.85f, 0.3f, 0.25f));
    HumanoidBody::Dress(enemy->transform(), rig->transform(), p, bodyMaterial, nullptr);
    auto* ragdoll = enemy->AddComponent<ActiveRagdoll>();
    scene.Tick(kFrame);
    ASSERT_TRUE(ragdoll->isBuilt());
    std::vector<KnockDownOnHit*> reactions;
    for (RagdollMuscle& m : ragdoll->muscles()) {
        auto* r = m.gameObject->AddComponent<KnockDownOnHit>();
        r->ragdoll = ragdoll;
        reactions.push_back(r);
    }
    // A slack web strand from a post to the right hand, drawn as a tube.
    Shape("Post", PrimitiveType::Cylinder, {1.4f, 0.8f, 0.9f}, {0.12f, 0.8f, 0.12f},
          Color(0.5f, 0.4f, 0.3f));
    // A rope end is attached to a transform, so an empty object marks the spot: y 1.6 is the
    // post's centre at 0.8 plus its y scale of 0.8.
    SceneObject* postTop = scene.CreateObject("PostTop");
    postTop->transform().SetPosition({1.4f, 1.6f, 0.9f});
    auto* rope = scene.CreateObject("Rope")->AddComponent<Rope>();
    rope->SetAttachment(0, &postTop->transform(), RopeAttachmentMode::Static);
    // Muscle 9 is hand.R in the fixed order. The rope holds the physics part, not the visible
    // bone.
    rope->SetAttachment(1, ragdoll->muscle(9)->transform.Get(), RopeAttachmentMode::Dynamic);
    // The length is recomputed once both ends are attached, and the slack is added last; the other
    // way round the recompute would overwrite the extra 0.4.
    rope->RecomputeRestLength();
    rope->restLength += 0.4f;
    rope->gameObject().AddComponent<RopeRenderer>()->radius = 0.02f;
    for (int i = 0; i < 20; ++i) scene.Tick(kFrame);
    Save(0);

    // A 12 kg crate thrown at the chest from the front-left.
    MeshRenderer* box = Shape("Box", PrimitiveType::Cube, {-2.5f, 1.35f, 1.2f},
                              {0.35f, 0.35f, 0.35f}, Color(0.9f, 0.75f, 0.3f));
    box->gameObject().AddComponent<BoxCollider>();
    auto* boxBody = box->gameObject().AddComponent<RigidBody>();
    boxBody->SetMass(12);
    // At 9 m/s the crate covers the 2.5 m to x = 0 in about 0.28 s, or 17 frames; in that time z
    // goes from 1.2 to about 0, where the body stands.
    boxBody->SetVelocity({9, 0.6f, -4.3f});

    const int shots[] = {8, 16, 30, 60, 120};
    int shot = 1;
    for (int frame = 1; frame <= 120; ++frame) {
        scene.Tick(kFrame);
        // Picture 0 is the standing body, so picture n belongs to shots[n - 1]. The test on shot
        // comes first to keep the index inside the array if the loop is made longer.
        if (shot <= 5 && frame == shots[shot - 1]) Save(shot++);
    }
    bool anyHit = false;
    // Which part the crate meets is left open; one is enough.
    for (KnockDownOnHit* r : reactions) anyHit = anyHit || r->hit;
    EXPECT_TRUE(anyHit) << "the box's contact reached a body part";
    EXPECT_EQ(ragdoll->state, RagdollState::Dead);
    EXPECT_LT(ragdoll->muscles()[0].transform->position().y, 0.5f) << "the hips are down";
    Transform* hipsBone = HumanoidRig::FindBone(enemy->transform(), "hips");
    EXPECT_LT(hipsBone->position().y, 0.5f) << "and the visible body with them";
}

}  // namespace
