// HumanoidRig: the skeleton the game looks bones up in — names, parents, the head tag, the rest
// pose standing on the floor, and proportions that scale it.
#include "platform/anim/rig/HumanoidRig.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

// Builds skeletons in a scene and checks their bone tree, rest pose and scaling. The fixture makes
// its own scene current before a test runs, and Build hangs a rig under a fresh holder object, so
// several rigs can stand in one scene. Tests then reach bones by name with FindBone, or by index
// through the tables BoneNames, BoneParents and RestLocalPositions, which share one order.
class HumanoidRigTest : public testing::Test {
protected:
    void SetUp() override { Scene::SetCurrent(&scene_); }

    // The offset goes on the holder and not on the skeleton, so a test that passes `at` has to
    // subtract it from the bones' positions. What comes back is the "Rig" object below the holder,
    // not the holder.
    SceneObject* Build(const HumanoidProportions& p, Vector3 at = {}) {
        SceneObject* holder = scene_.CreateObject("Character");
        holder->transform().SetPosition(at);
        return HumanoidRig::BuildSkeleton(scene_, p, &holder->transform());
    }

    Scene scene_;
};

// Walks depth first and counts t itself too. A name used twice shows up as 2, which a lookup by
// name would not reveal.
void Collect(Transform& t, std::map<std::string, int>& counts) {
    ++counts[t.gameObject().name()];
    for (Transform* child : t.children()) Collect(*child, counts);
}

TEST_F(HumanoidRigTest, EveryBoneOnceUnderItsParentFaceTaggedHead) {
    SceneObject* rig = Build({});
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->name(), "Rig");
    ASSERT_EQ(rig->transform().childCount(), 1);
    EXPECT_EQ(rig->transform().GetChild(0)->gameObject().name(), "hips");

    std::map<std::string, int> counts;
    Collect(rig->transform(), counts);
    // The map is keyed by name, so its size catches an extra object with a new name. A second
    // object with a known name is caught by the count of 1 in the loop below.
    EXPECT_EQ(counts.size(), HumanoidRig::BoneNames().size() + 1);  // the bones and "Rig"
    const std::map<std::string, std::string> parents = {
        {"spine", "hips"},       {"spine.001", "spine"},       {"spine.002", "spine.001"},
        {"face", "spine.002"},   {"upper_arm.L", "spine.002"}, {"forearm.L", "upper_arm.L"},
        {"hand.L", "forearm.L"}, {"upper_arm.R", "spine.002"}, {"forearm.R", "upper_arm.R"},
        {"hand.R", "forearm.R"}, {"thigh.L", "hips"},          {"shin.L", "thigh.L"},
        {"foot.L", "shin.L"},    {"toe.L", "foot.L"},          {"thigh.R", "hips"},
        {"shin.R", "thigh.R"},   {"foot.R", "shin.R"},         {"toe.R", "foot.R"}};
    for (const std::string& name : HumanoidRig::BoneNames()) {
        SCOPED_TRACE(name);
        // operator[] adds a missing name with 0, so an absent bone fails here as a plain mismatch.
        EXPECT_EQ(counts[name], 1);
        Transform* bone = HumanoidRig::FindBone(rig->transform(), name);
        ASSERT_NE(bone, nullptr);
        // With no rotation on any bone, the rest pose is carried by the local positions alone.
        EXPECT_EQ(bone->localRotation(), Quaternion::identity());
        // The hips hang from "Rig", which is not in the bone tables, so there is no parent entry
        // to compare.
        if (name == "hips") continue;
        // Stops before parents.at() can throw, and makes whoever adds a bone extend the map above.
        ASSERT_TRUE(parents.count(name));
        EXPECT_EQ(bone->parent()->gameObject().name(), parents.at(name));
        // The index table agrees with the objects.
        const int parent = HumanoidRig::BoneParents()[HumanoidRig::BoneIndex(name)];
        EXPECT_EQ(HumanoidRig::BoneNames()[parent], parents.at(name));
    }
    EXPECT_TRUE(HumanoidRig::FindBone(rig->transform(), "face")->gameObject().CompareTag("Head"));
    EXPECT_EQ(HumanoidRig::FindBone(rig->transform(), "tail"), nullptr);
    // Callers must test for -1 before they use the result as an index.
    EXPECT_EQ(HumanoidRig::BoneIndex("tail"), -1);
}

TEST_F(HumanoidRigTest, RestPoseStandsOnTheFloorFacingForwardRightSideAtPlusX) {
    const HumanoidProportions p;
    SceneObject* rig = Build(p, {3, 0, -2});
    auto at = [&](const char* name) {
        return HumanoidRig::FindBone(rig->transform(), name)->position() - Vector3(3, 0, -2);
    };
    for (const char* side : {"L", "R"}) {
        SCOPED_TRACE(side);
        const std::string s = side;
        // Multiplying x by the sign makes "further out" the larger value on both sides: a left
        // hand at -0.3 and shoulder at -0.2 compare as 0.3 > 0.2.
        const float sign = s == "R" ? 1.0f : -1.0f;
        EXPECT_GT(at(("foot." + s).c_str()).y, 0.0f);
        EXPECT_LT(at(("foot." + s).c_str()).y, 0.12f) << "ankle near the floor";
        EXPECT_GE(at(("toe." + s).c_str()).y, 0.0f);
        EXPECT_GT(at(("toe." + s).c_str()).z, at(("foot." + s).c_str()).z) << "toes point +z";
        EXPECT_GT(at(("hand." + s).c_str()).x * sign, at(("upper_arm." + s).c_str()).x * sign)
            << "arms hang slightly out";
        EXPECT_GT(at(("thigh." + s).c_str()).x * sign, 0.0f);
        EXPECT_NEAR(at(("thigh." + s).c_str()).y, p.legLength, 1e-4f);
        // The straight distance equals the arm length only while the arm is unbent at rest; a bent
        // elbow would make it shorter.
        EXPECT_NEAR(Vector3::Distance(at(("upper_arm." + s).c_str()), at(("hand." + s).c_str())),
                    p.armLength, 1e-4f);
    }
    EXPECT_NEAR(at("upper_arm.R").x - at("upper_arm.L").x, p.shoulderWidth, 1e-4f);
    EXPECT_NEAR(at("thigh.R").x - at("thigh.L").x, p.hipWidth, 1e-4f);
    // The face bone sits at the bottom of the head, so headSize above it reaches the full height.
    EXPECT_NEAR(at("face").y, p.height - p.headSize, 1e-4f);
    EXPECT_GT(at("spine.002").y, at("spine.001").y);
    EXPECT_GT(at("spine.001").y, at("spine").y);
    EXPECT_GT(at("spine").y, at("hips").y);
}

TEST_F(HumanoidRigTest, ProportionsScaleTheBones) {
    const HumanoidProportions adult;
    struct Case {
        const char* what;
        float factor;
    };
    for (const Case c : {Case{"boss", 1.5f}, Case{"kid", 0.7f}}) {
        SCOPED_TRACE(c.what);
        SceneObject* a = Build(adult);
        SceneObject* b = Build(adult.Scaled(c.factor));
        for (const std::string& name : HumanoidRig::BoneNames()) {
            SCOPED_TRACE(name);
            // Measuring from the hips keeps the bone offsets apart from the standing height, which
            // is checked after the loop.
            const Vector3 pa = HumanoidRig::FindBone(a->transform(), name)->position() -
                               HumanoidRig::FindBone(a->transform(), "hips")->position();
            const Vector3 pb = HumanoidRig::FindBone(b->transform(), name)->position() -
                               HumanoidRig::FindBone(b->transform(), "hips")->position();
            // A bone 0.2 above the adult's hips has to be 0.3 above the boss's, as 0.2 * 1.5 =
            // 0.3.
            EXPECT_LT(Vector3::Distance(pa * c.factor, pb), 1e-4f);
        }
        EXPECT_NEAR(HumanoidRig::FindBone(b->transform(), "hips")->position().y,
                    HumanoidRig::FindBone(a->transform(), "hips")->position().y * c.factor, 1e-4f);
    }
    // One proportion alone moves only what it names: longer legs lift the hips, not the arms.
    HumanoidProportions leggy;
    leggy.legLength = 1.0f;
    const std::vector<Vector3> rest = HumanoidRig::RestLocalPositions(adult);
    const std::vector<Vector3> longer = HumanoidRig::RestLocalPositions(leggy);
    const int hips = HumanoidRig::BoneIndex("hips");
    const int forearm = HumanoidRig::BoneIndex("forearm.R");
    // With legLength at 1.0, a rise of 0.1 fits a default of 0.9 and hips that rise one for one
    // with the legs.
    EXPECT_NEAR(longer[hips].y - rest[hips].y, 0.1f, 1e-4f);
    // The forearm's position is relative to its parent, so lifting the whole body must not show in
    // it.
    EXPECT_LT(Vector3::Distance(longer[forearm], rest[forearm]), 1e-5f);
}

}  // namespace
}  // namespace engine
