// Bone attachments: pieces authored under <character>/Attachments/<bone>/ end up on the built
// bones with their local pose; the emptied holder leaves the character so the animation drives
// the real bones (the holder's groups carry bone names and would otherwise be bound instead); a
// group naming no bone is logged and dropped; a character without a holder is left alone.
#include "platform/anim/rig/BoneAttachments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace engine;

class BoneAttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
    }

    /// A character as a template makes it: built inactive, the humanoid first, then the
    /// attachments, then an Animator walking the enemy controller; pieces under
    /// Attachments/<group>/<piece>.
    SceneObject* Character(const std::vector<std::pair<std::string, std::string>>& pieces,
                           bool withHolder = true) {
        SceneObject* root = scene.CreateObject("Character");
        root->SetActive(false);
        root->AddComponent<HumanoidCharacter>();
        root->AddComponent<BoneAttachments>();
        auto* animator = root->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Anim/Enemy");
        if (withHolder) {
            SceneObject* holder = scene.CreateObject("Attachments", &root->transform());
            for (const auto& [group, piece] : pieces) {
                Transform* g = holder->transform().Find(group);
                if (!g) g = &scene.CreateObject(group, &holder->transform())->transform();
                SceneObject* p = scene.CreateObject(piece, g);
                p->transform().SetLocalPositionAndRotation({0.01f, 0.02f, 0.03f},
                                                           Quaternion::Euler(0, 0, 12));
            }
        }
        root->SetActive(true);
        return root;
    }

    Scene scene;
};

TEST_F(BoneAttachmentsTest, PiecesRideTheirBonesAndTheAnimationDrivesTheRealBones) {
    SceneObject* root = Character({{"face", "Cap"}, {"thigh.L", "Jeans"}, {"hand.R", "Net"}});
    auto* humanoid = root->GetComponent<HumanoidCharacter>();
    ASSERT_TRUE(humanoid->rig());
    EXPECT_TRUE(root->GetComponent<BoneAttachments>()->dressed());
    EXPECT_EQ(root->transform().Find("Attachments"), nullptr) << "the holder left the character";
    for (const auto& [bone, piece] :
         {std::pair{"face", "Cap"}, {"thigh.L", "Jeans"}, {"hand.R", "Net"}}) {
        SCOPED_TRACE(piece);
        Transform* on = humanoid->bone(bone)->Find(piece);
        ASSERT_TRUE(on);
        EXPECT_LT(Vector3::Distance(on->localPosition(), {0.01f, 0.02f, 0.03f}), 1e-5f);
        EXPECT_GT(std::fabs(Quaternion::Dot(on->localRotation(), Quaternion::Euler(0, 0, 12))),
                  0.9999f);
    }

    // The walk swings the rig's own thigh (a bone that also named a group).
    auto* animator = root->GetComponent<Animator>();
    animator->SetBool("isWalk", true);
    for (int i = 0; i < 30; ++i) animator->Evaluate(1.0f / 60);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    EXPECT_LT(std::fabs(Quaternion::Dot(humanoid->bone("thigh.L")->localRotation(),
                                        Quaternion::identity())),
              0.999f);
}

TEST_F(BoneAttachmentsTest, AGroupNamingNoBoneIsLoggedAndDropped) {
    LogCapture log;
    SceneObject* root = Character({{"tail", "Tuft"}, {"face", "Cap"}});
    auto* humanoid = root->GetComponent<HumanoidCharacter>();
    EXPECT_TRUE(log.Contains("no bone 'tail'"));
    EXPECT_TRUE(humanoid->bone("face")->Find("Cap")) << "the other groups are still dressed";
    EXPECT_EQ(root->transform().Find("Attachments"), nullptr);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(scene.Find("Tuft"), nullptr) << "gone with the holder at the end of the frame";
}

TEST_F(BoneAttachmentsTest, WithoutAHolderOrWithoutBonesNothingChanges) {
    LogCapture log;
    SceneObject* bare = Character({}, false);
    EXPECT_EQ(BoneAttachments::Dress(bare->transform()), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    // A holder on an object with no humanoid: left as it is, one warning at Start.
    SceneObject* plain = scene.CreateObject("Plain");
    SceneObject* holder = scene.CreateObject("Attachments", &plain->transform());
    scene.CreateObject("Cap", &scene.CreateObject("face", &holder->transform())->transform());
    plain->AddComponent<BoneAttachments>();
    EXPECT_EQ(BoneAttachments::Dress(plain->transform()), 0);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(plain->transform().Find("Attachments/face/Cap"));
    EXPECT_TRUE(log.Contains("no HumanoidCharacter"));
}

}  // namespace
