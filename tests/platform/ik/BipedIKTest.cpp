// BipedIK on the humanoid rig: binding, hands and feet, the natural bend of elbows and knees,
// spine, look-at, the untouched pose at weight 0, the frame pass, authored fields, and a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/ik/BipedIK.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An enemy standing at (1, 0, 2), turned 30° to its right, in the rig's rest pose (straight
// limbs, arms slightly out), with its IK on the root and a target object per goal.
class BipedIKTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        root = scene.CreateObject("Enemy");
        root->transform().SetPosition({1, 0, 2});
        root->transform().SetRotation(Quaternion::Euler(0, 30, 0));
        HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &root->transform());
        ik = root->AddComponent<BipedIK>();
        for (const char* name : {"HandL", "HandR", "FootL", "FootR", "Spine", "Look"}) {
            targets[name] = &scene.CreateObject(name, &root->transform())->transform();
        }
    }

    Transform& Bone(const char* name) { return *HumanoidRig::FindBone(root->transform(), name); }
    /// A point or direction given in the character's space (+x its right, +z its front).
    Vector3 World(const Vector3& local) { return root->transform().TransformPoint(local); }
    Vector3 Local(const Vector3& world) { return root->transform().InverseTransformPoint(world); }
    Vector3 LocalDir(const Vector3& world) {
        return root->transform().InverseTransformDirection(world);
    }
    Transform& Target(const char* name, const Vector3& local) {
        targets[name]->SetLocalPosition(local);
        return *targets[name];
    }

    std::vector<Quaternion> Pose() {
        std::vector<Quaternion> pose;
        for (Transform* bone : HumanoidRig::FindBones(root->transform())) {
            pose.push_back(bone->localRotation());
        }
        return pose;
    }

    /// Where the middle joint points, across the line from the limb's root to its end, in the
    /// character's space.
    Vector3 BendSide(const char* upper, const char* mid, const char* end) {
        const Vector3 a = Bone(upper).position();
        const Vector3 axis = (Bone(end).position() - a).normalized();
        return LocalDir(Vector3::ProjectOnPlane(Bone(mid).position() - a, axis));
    }

    Scene scene;
    SceneObject* root = nullptr;
    BipedIK* ik = nullptr;
    std::map<std::string, Transform*> targets;
};

TEST_F(BipedIKTest, BindsTheRigBonesByNameAndLogsMissingOnes) {
    EXPECT_TRUE(ik->isBound());
    LogCapture log;

    // A skeleton built after the IK woke (by a component that wakes later) is found at Start,
    // without a warning.
    SceneObject* late = scene.CreateObject("Late");
    BipedIK* lateIK = late->AddComponent<BipedIK>();
    HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &late->transform());
    // A character with no skeleton at all: one warning naming the bones, and goals that do
    // nothing until Rebind finds them.
    SceneObject* bare = scene.CreateObject("Bare");
    BipedIK* lonely = bare->AddComponent<BipedIK>();
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(lateIK->isBound());
    EXPECT_FALSE(lonely->isBound());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("'Bare'") && log.Contains("hand.R"));

    Transform& reach = scene.CreateObject("Reach", &bare->transform())->transform();
    reach.SetLocalPosition({0.3f, 1.2f, 0.3f});
    lonely->solver.rightHand.target = &reach;
    lonely->solver.rightHand.positionWeight = 1;
    lonely->solver.lookAt.target = targets["Look"];
    lonely->solver.lookAt.weight = 1;
    lonely->Solve();

    HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &bare->transform());
    lonely->Rebind();
    EXPECT_TRUE(lonely->isBound());
    lonely->Solve();
    EXPECT_LT(Vector3::Distance(HumanoidRig::FindBone(bare->transform(), "hand.R")->position(),
                                reach.position()),
              0.001f);
}

TEST_F(BipedIKTest, NothingWeightedLeavesThePoseExactly) {
    // Targets everywhere, bend goals too, but every weight 0.
    IKLimb* limbs[] = {&ik->solver.leftHand, &ik->solver.rightHand, &ik->solver.leftFoot,
                       &ik->solver.rightFoot};
    const char* names[] = {"HandL", "HandR", "FootL", "FootR"};
    for (int i = 0; i < 4; ++i) {
        limbs[i]->target = &Target(names[i], {0.1f, 0.9f, 0.4f});
        limbs[i]->bendGoal = targets["Look"];
    }
    ik->solver.spine.target = &Target("Spine", {0, 2, -1});
    ik->solver.lookAt.target = &Target("Look", {-2, 1.6f, 1});
    // An animated pose that is not the rest pose.
    Bone("forearm.R").SetLocalRotation(Quaternion::Euler(-40, 0, 0));
    Bone("spine.001").SetLocalRotation(Quaternion::Euler(10, 5, 0));
    const std::vector<Quaternion> before = Pose();
    ik->Solve();
    EXPECT_EQ(Pose(), before);
}

TEST_F(BipedIKTest, WrappedArmsAndFeetReachTheirTargets) {
    // Web-wrapped: both hands in front of the belly, both feet pulled together.
    SceneObject* holder = scene.CreateObject("WrapTargets", &root->transform());
    holder->transform().SetLocalPosition({0, 0.3f, 0.22f});
    targets["HandR"]->SetParent(&holder->transform(), false);
    targets["HandL"]->SetParent(&holder->transform(), false);
    targets["HandR"]->SetLocalPosition({0.181f, 0.75f, 0});
    targets["HandL"]->SetLocalPosition({-0.181f, 0.75f, 0});
    ik->solver.rightHand = {targets["HandR"], 1, 0, {}};
    ik->solver.leftHand = {targets["HandL"], 1, 0, {}};
    ik->solver.rightFoot = {&Target("FootR", {0.03f, 0.12f, 0.05f}), 1, 0, {}};
    ik->solver.leftFoot = {&Target("FootL", {-0.03f, 0.12f, 0.05f}), 1, 0, {}};
    ik->Solve();

    const std::pair<const char*, const char*> ends[] = {
        {"hand.R", "HandR"}, {"hand.L", "HandL"}, {"foot.R", "FootR"}, {"foot.L", "FootL"}};
    for (const auto& [bone, target] : ends) {
        EXPECT_LT(Vector3::Distance(Bone(bone).position(), targets[target]->position()), 0.001f)
            << bone;
    }
    // Elbows stay out at the sides, knees forward.
    EXPECT_GT(BendSide("upper_arm.R", "forearm.R", "hand.R").x, 0.0f);
    EXPECT_LT(BendSide("upper_arm.L", "forearm.L", "hand.L").x, 0.0f);
    EXPECT_GT(BendSide("thigh.R", "shin.R", "foot.R").z, 0.0f);
    EXPECT_GT(BendSide("thigh.L", "shin.L", "foot.L").z, 0.0f);
}

TEST_F(BipedIKTest, ElbowsAndKneesBendTheNaturalWay) {
    // Targets for the right side, in the character's space; the left side is the mirror image.
    // `natural` is where the joint should point (within 60°), e.g. an arm reaching forward has
    // its elbow down and out, a raised arm out to the side, a knee goes forward or up.
    struct Case {
        const char* name;
        bool arm;
        Vector3 target;
        Vector3 natural;
    };
    const Case cases[] = {
        {"hand in front of the chest", true, {0.2f, 1.3f, 0.35f}, {0.5f, -1, 0}},
        {"hand out to the side", true, {0.65f, 1.3f, 0.0f}, {0, -1, -1}},
        {"hand above the head", true, {0.3f, 1.85f, 0.05f}, {1, 0, -0.5f}},
        {"hand low in front", true, {0.15f, 0.95f, 0.3f}, {0.5f, -0.2f, -1}},
        {"foot in front (a kick)", false, {0.13f, 0.6f, 0.5f}, {0, 1, 0.3f}},
        {"foot out to the side", false, {0.4f, 0.3f, 0.0f}, {0, 0, 1}},
        {"foot tucked under", false, {0.1f, 0.4f, -0.1f}, {0, 0.3f, 1}},
    };
    for (const Case& c : cases) {
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(c.name) + (side > 0 ? " (right)" : " (left)"));
            for (Transform* bone : HumanoidRig::FindBones(root->transform())) {
                bone->SetLocalRotation(Quaternion::identity());
            }
            struct Names {
                const char *upper, *mid, *end, *target;
            };
            const bool right = side > 0;
            const Names n = c.arm ? (right ? Names{"upper_arm.R", "forearm.R", "hand.R", "HandR"}
                                           : Names{"upper_arm.L", "forearm.L", "hand.L", "HandL"})
                                  : (right ? Names{"thigh.R", "shin.R", "foot.R", "FootR"}
                                           : Names{"thigh.L", "shin.L", "foot.L", "FootL"});
            IKLimb& limb = c.arm ? (right ? ik->solver.rightHand : ik->solver.leftHand)
                                 : (right ? ik->solver.rightFoot : ik->solver.leftFoot);
            const Vector3 mirror(side, 1, 1);
            limb = {&Target(n.target, Vector3::Scale(c.target, mirror)), 1, 0, {}};
            ik->Solve();
            limb.positionWeight = 0;

            EXPECT_LT(Vector3::Distance(Bone(n.end).position(), targets[n.target]->position()),
                      0.001f);
            const Vector3 bend = BendSide(n.upper, n.mid, n.end);
            ASSERT_GT(bend.magnitude(), 0.03f) << "the limb should be bent";
            const Vector3 natural = Vector3::Scale(c.natural, mirror);
            const Vector3 axis = Local(Bone(n.end).position()) - Local(Bone(n.upper).position());
            EXPECT_LT(Vector3::Angle(bend, Vector3::ProjectOnPlane(natural, axis)), 60.0f)
                << "bend " << bend.x << ", " << bend.y << ", " << bend.z;
        }
    }
}

TEST_F(BipedIKTest, CounterattackHandTakesTheTargetRotationAtFullReach) {
    // The counterattack's right-hand goal lies beyond the arm's reach: the arm points straight
    // at it and the hand takes its rotation.
    Transform& goal = Target("HandR", {0.733f, 1.017f, 0.04f});
    goal.SetLocalRotation(Quaternion::Euler(-1.645f, 56.38f, -99.161f));
    ik->solver.rightHand = {&goal, 1, 1, {}};
    ik->Solve();
    const Vector3 shoulder = Bone("upper_arm.R").position();
    const Vector3 toGoal = goal.position() - shoulder;
    EXPECT_LT(Vector3::Angle(Bone("hand.R").position() - shoulder, toGoal), 0.2f);
    EXPECT_LT(Vector3::Angle(Bone("forearm.R").position() - shoulder, toGoal), 0.2f);
    EXPECT_LT(Quaternion::Angle(Bone("hand.R").rotation(), goal.rotation()), 0.05f);
    EXPECT_TRUE(IsFinite(Bone("hand.R").position()));
}

TEST_F(BipedIKTest, LookAtTurnsTheHeadAndAShareOfTheChest) {
    struct Case {
        const char* name;
        Vector3 target;  // character space; the head sits at about (0, 1.56, 0), left is -x
        float weight;
        float headToTarget;  // expected angle between the head's forward and the target, ±1°
        float chestTurn;     // expected chest turn, ±1°
        Vector3 facing;      // the side the head must end up facing
    };
    const Case cases[] = {
        {"ahead-left, 45°", {-2.0f, 1.56f, 2.0f}, 1, 0, 13.5f, {-1, 0, 1}},
        {"left, 90°", {-3.0f, 1.56f, 0.0f}, 1, 0, 27, {-1, 0, 0}},
        {"down in front, 45°", {0.0f, 0.56f, 1.0f}, 1, 0, 13.5f, {0, -1, 1}},
        {"behind-left: clamped", {-0.5f, 1.56f, -3.0f}, 1, 170.5f - 100, 30, {-1, 0, 0}},
        {"left at half weight", {-3.0f, 1.56f, 0.0f}, 0.5f, 90 - 13.5f - 35, 13.5f, {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Transform* bone : HumanoidRig::FindBones(root->transform())) {
            bone->SetLocalRotation(Quaternion::identity());
        }
        ik->solver.lookAt.target = &Target("Look", c.target);
        ik->solver.lookAt.weight = c.weight;
        ik->Solve();
        Transform& head = Bone("face");
        const Vector3 forward = LocalDir(head.forward());
        const Vector3 toTarget = c.target - Local(head.position());
        EXPECT_NEAR(Vector3::Angle(forward, toTarget), c.headToTarget, 1.0f);
        EXPECT_LT(Vector3::Angle(forward, c.facing), 50.0f);
        EXPECT_NEAR(Quaternion::Angle(Bone("spine.002").localRotation(), Quaternion::identity()),
                    c.chestTurn, 1.0f);
        EXPECT_LE(Quaternion::Angle(head.localRotation(), Quaternion::identity()), 70.01f);
    }
}

TEST_F(BipedIKTest, SpineBendsTowardItsTargetOverTheWholeChain) {
    // Pinned against a wall behind it: the neck leans back toward a point behind and above.
    Transform& wall = Target("Spine", {0, 2.0f, -1.2f});
    ik->solver.spine = {&wall, 1};
    // Hands still land on their targets after the spine moved the shoulders.
    ik->solver.rightHand = {&Target("HandR", {0.3f, 1.1f, 0.3f}), 1, 0, {}};
    ik->Solve();

    const Vector3 chest = Bone("spine.002").position();
    EXPECT_LT(Vector3::Angle(Bone("face").position() - chest, wall.position() - chest), 0.5f);
    float total = 0;
    for (const char* name : {"spine", "spine.001", "spine.002"}) {
        const float turn = Quaternion::Angle(Bone(name).localRotation(), Quaternion::identity());
        EXPECT_GT(turn, 3.0f) << name << " should take part of the bend";
        total += turn;
    }
    for (const char* name : {"spine", "spine.001", "spine.002"}) {
        EXPECT_LT(Quaternion::Angle(Bone(name).localRotation(), Quaternion::identity()),
                  total * 0.6f)
            << name << " should not take nearly all of it";
    }
    EXPECT_LT(Vector3::Distance(Bone("hand.R").position(), targets["HandR"]->position()), 0.001f);

    // Half weight: each bone halfway from the animated rotation.
    const Quaternion full = Bone("spine.001").localRotation();
    for (Transform* bone : HumanoidRig::FindBones(root->transform())) {
        bone->SetLocalRotation(Quaternion::identity());
    }
    ik->solver.spine.weight = 0.5f;
    ik->solver.rightHand.positionWeight = 0;
    ik->Solve();
    EXPECT_NEAR(Quaternion::Angle(Bone("spine.001").localRotation(), Quaternion::identity()),
                Quaternion::Angle(full, Quaternion::identity()) * 0.5f, 0.2f);
}

TEST_F(BipedIKTest, TweenedWeightsDriveTheHandEachFrame) {
    // The frame's animation pass runs the IK; a tween takes the weight 0 → 1 over 0.1 s.
    Transform& goal = Target("HandR", {0.35f, 1.2f, 0.35f});
    ik->solver.rightHand.target = &goal;
    const Vector3 rest = Bone("hand.R").position();
    Tweens::To(
        *ik, [this] { return ik->solver.rightHand.positionWeight; },
        [this](float w) { ik->solver.rightHand.positionWeight = w; }, 1.0f, 0.1f);
    scene.Tick(1.0f / 60.0f);
    scene.Tick(1.0f / 60.0f);
    const float partway = Vector3::Distance(Bone("hand.R").position(), goal.position());
    EXPECT_GT(partway, 0.01f);
    EXPECT_LT(partway, Vector3::Distance(rest, goal.position()) - 0.01f);
    for (int i = 0; i < 8; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ik->solver.rightHand.positionWeight, 1.0f);
    EXPECT_LT(Vector3::Distance(Bone("hand.R").position(), goal.position()), 0.001f);
}

TEST_F(BipedIKTest, CorrectsTheWalkingPoseEveryFrameWithoutCreeping) {
    // The animator rewrites the pose each frame and the IK corrects it afterwards: at weight 1
    // the swinging hand stays on its target; at weight 0.5 it stays halfway between the
    // animated hand and the target instead of creeping toward the target frame after frame.
    Animator* animator = root->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(
        R"({"defaultState": "Walk",
            "states": [{"name": "Walk", "clip": "Anim/Humanoid/Walk", "speed": 1}]})",
        "Walk.controller"));
    Transform& goal = Target("HandR", {0.3f, 1.15f, 0.35f});
    ik->solver.rightHand = {&goal, 1, 0, {}};
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(1.0f / 60.0f);
        ASSERT_LT(Vector3::Distance(Bone("hand.R").position(), goal.position()), 0.001f)
            << "frame " << frame;
    }

    // The same stretch of the walk twice, from its start: animated only, then at weight 0.5.
    auto walk = [&](float weight) {
        ik->solver.rightHand.positionWeight = weight;
        animator->Play("Walk", 0);
        std::vector<float> distances;
        for (int frame = 0; frame < 30; ++frame) {
            scene.Tick(1.0f / 60.0f);
            distances.push_back(Vector3::Distance(Bone("hand.R").position(), goal.position()));
        }
        return distances;
    };
    const std::vector<float> animated = walk(0.0f);
    const std::vector<float> half = walk(0.5f);
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_NEAR(half[frame], animated[frame] * 0.5f, 0.001f) << "frame " << frame;
    }
}

TEST_F(BipedIKTest, AuthoredGoalsPointIntoEachCopy) {
    const char* json = R"({
      "name": "Grunt",
      "components": [ { "BipedIK": { "solver": {
          "rightHand": { "target": "Targets/HandR", "positionWeight": 0.25, "rotationWeight": 1,
                         "bendGoal": "Targets/ElbowR" },
          "leftFoot": { "target": "Targets/FootL", "positionWeight": 1 },
          "spine": { "target": "Targets/Spine", "weight": 0.5 },
          "lookAt": { "target": null, "weight": 0.8, "clampHead": 60 } } } } ],
      "children": [ { "name": "Targets", "children": [
          { "name": "HandR" }, { "name": "ElbowR" }, { "name": "FootL" }, { "name": "Spine" } ] } ]
    })";
    std::vector<std::string> errors;
    auto t = Template::FromJson(json, "Grunt.json", &errors);
    ASSERT_TRUE(t);
    ASSERT_TRUE(errors.empty()) << errors[0];
    SceneObject* copy = t->Instantiate();
    const BipedIKSolver& s = copy->GetComponent<BipedIK>()->solver;
    Transform& c = copy->transform();
    EXPECT_EQ(s.rightHand.target.Get(), c.Find("Targets/HandR"));
    EXPECT_EQ(s.rightHand.bendGoal.Get(), c.Find("Targets/ElbowR"));
    EXPECT_FLOAT_EQ(s.rightHand.positionWeight, 0.25f);
    EXPECT_FLOAT_EQ(s.rightHand.rotationWeight, 1.0f);
    EXPECT_EQ(s.leftFoot.target.Get(), c.Find("Targets/FootL"));
    EXPECT_EQ(s.spine.target.Get(), c.Find("Targets/Spine"));
    EXPECT_FLOAT_EQ(s.spine.weight, 0.5f);
    EXPECT_TRUE(s.lookAt.target.IsEmpty());
    EXPECT_FLOAT_EQ(s.lookAt.weight, 0.8f);
    EXPECT_FLOAT_EQ(s.lookAt.clampHead, 60.0f);
    EXPECT_FLOAT_EQ(s.lookAt.clampBody, 30.0f);

    // Game code: "if the look-at IK has no target, give it the target".
    BipedIK& ik2 = *copy->GetComponent<BipedIK>();
    if (!ik2.solver.lookAt.target) ik2.solver.lookAt.target = &root->transform();
    EXPECT_EQ(ik2.solver.lookAt.target.Get(), &root->transform());
}

// The picture: the game's body on the rig, both hands reaching a ball in front of the chest.
// Set SILK_IK_PICTURE=/tmp/ik.png to keep it.
class BipedIKPictureTest : public testsupport::DrawingTest<320, 400> {
protected:
    /// A primitive drawn with its own material of colour `color`, a child of `parent`.
    Transform& Shape(PrimitiveType type, Transform* parent, const Vector3& local,
                     const Vector3& scale, const Color& color) {
        SceneObject* o = scene_.CreateObject("Shape", parent);
        o->transform().SetLocalPosition(local);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(type);
        auto material = std::make_shared<Material>("Standard");
        material->SetColor(color);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return o->transform();
    }
};

TEST_F(BipedIKPictureTest, BothHandsReachABallInFront) {
    SceneObject* camera = scene_.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.35f, 1.45f, 1.8f});
    camera->transform().LookAt(Vector3(0, 1.1f, 0.15f));
    Camera* cam = camera->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.75f, 0.82f, 0.9f);
    scene_.CreateObject("Sun")->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    scene_.Find("Sun")->AddComponent<Light>();
    Shape(PrimitiveType::Plane, nullptr, {0, 0, 0}, {0.4f, 1, 0.4f}, Color(0.55f, 0.6f, 0.5f));

    // The game's body (skinned mesh and face) on the shared rig, with a green ball on each
    // wrist to find the hands by.
    SceneObject* body = scene_.CreateObject("Enemy");
    HumanoidCharacter* character = body->AddComponent<HumanoidCharacter>();
    const Color marker(0.15f, 0.85f, 0.2f);
    for (const char* hand : {"hand.R", "hand.L"}) {
        Shape(PrimitiveType::Sphere, HumanoidRig::FindBone(body->transform(), hand), {0, 0, 0},
              Vector3::one() * 0.08f, marker);
    }

    SceneObject* ball = scene_.CreateObject("Ball", &body->transform());
    ball->transform().SetLocalPosition({0.05f, 1.1f, 0.4f});
    Shape(PrimitiveType::Sphere, &ball->transform(), {0, 0, 0}, Vector3::one() * 0.16f,
          Color(0.2f, 0.5f, 0.95f));
    SceneObject* handR = scene_.CreateObject("HandR", &ball->transform());
    handR->transform().SetLocalPosition({0.12f, 0, -0.02f});
    SceneObject* handL = scene_.CreateObject("HandL", &ball->transform());
    handL->transform().SetLocalPosition({-0.12f, 0, -0.02f});

    BipedIK* ik = body->AddComponent<BipedIK>();
    ik->solver.rightHand = {&handR->transform(), 1, 0, {}};
    ik->solver.leftHand = {&handL->transform(), 1, 0, {}};
    ik->solver.lookAt.target = &ball->transform();
    ik->solver.lookAt.weight = 1;
    scene_.Tick(1.0f / 60.0f);

    for (const char* hand : {"hand.R", "hand.L"}) {
        const Transform& bone = *HumanoidRig::FindBone(body->transform(), hand);
        const Transform& goal = hand[5] == 'R' ? handR->transform() : handL->transform();
        EXPECT_LT(Vector3::Distance(bone.position(), goal.position()), 0.001f) << hand;
    }

    RenderPipeline::RenderFrame(kWidth, kHeight);
    if (const char* path = std::getenv("SILK_IK_PICTURE")) {
        EXPECT_TRUE(ScreenCapture::SavePng(path, kWidth, kHeight));
    }
    // Without the skin (whose gloves may cover the markers), each green marker shows around its
    // target's place on screen.
    ASSERT_TRUE(character->bodyRenderer());
    character->bodyRenderer()->SetEnabled(false);
    RenderPipeline::RenderFrame(kWidth, kHeight);
    const std::vector<uint8_t> pixels = ScreenCapture::ReadPixels(kWidth, kHeight);
    for (Transform* goal : {&handR->transform(), &handL->transform()}) {
        const Vector3 p = cam->WorldToScreenPoint(goal->position());
        int green = 0;
        for (int dy = -10; dy <= 10; ++dy) {
            for (int dx = -10; dx <= 10; ++dx) {
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const uint8_t* px =
                    &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                green += px[1] > 100 && px[1] > 2 * px[0] && px[1] > 2 * px[2] ? 1 : 0;
            }
        }
        EXPECT_GT(green, 8) << "no hand drawn at its target";
    }
}

}  // namespace
