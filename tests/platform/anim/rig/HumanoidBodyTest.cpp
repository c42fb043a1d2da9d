// HumanoidBody: the skinned body's weights and bind poses, joints that bend without tearing,
// and the swappable face.
#include "platform/anim/rig/HumanoidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

// root_ and rig_ point at the character built last, and Bone searches that rig, so a test has to
// build one before asking for a bone.
class HumanoidBodyTest : public testing::Test {
protected:
    void SetUp() override { Scene::SetCurrent(&scene_); }

    // A dressed character somewhere in the world, turned, so world and mesh space differ.
    SkinnedMeshRenderer* Dressed(const HumanoidProportions& p = {},
                                 std::shared_ptr<const Texture> face = nullptr) {
        root_ = scene_.CreateObject("Character");
        root_->transform().SetPositionAndRotation({2, 0.5f, -1}, Quaternion::Euler(0, 70, 0));
        // The skeleton hangs under the root that was just moved and turned, so its bones' world
        // matrices include that pose when the body is bound to them.
        rig_ = HumanoidRig::BuildSkeleton(scene_, p, &root_->transform());
        return HumanoidBody::Dress(root_->transform(), rig_->transform(), p,
                                   std::make_shared<Material>("Standard"), std::move(face));
    }
    Transform& Bone(const char* name) { return *HumanoidRig::FindBone(rig_->transform(), name); }

    Scene scene_;
    SceneObject* root_ = nullptr;
    SceneObject* rig_ = nullptr;
};

TEST_F(HumanoidBodyTest, WeightsAreNormalisedAndBindPosesReproduceTheRestMesh) {
    // The default height is 1.8, so the three passes check bodies 1.8, 2.7 and 1.26 tall.
    for (const float scale : {1.0f, 1.5f, 0.7f}) {
        SCOPED_TRACE(scale);
        SkinnedMeshRenderer* skin = Dressed(HumanoidProportions{}.Scaled(scale));
        ASSERT_NE(skin, nullptr);
        const Mesh& mesh = *skin->sharedMesh;
        ASSERT_EQ(mesh.boneWeights.size(), mesh.vertices.size());
        // Bind poses and bones run parallel to BoneNames, and the bone indices in the weights
        // point into the same order.
        ASSERT_EQ(mesh.bindposes.size(), HumanoidRig::BoneNames().size());
        ASSERT_EQ(skin->bones.size(), HumanoidRig::BoneNames().size());
        EXPECT_TRUE(mesh.IsValid());
        for (size_t v = 0; v < mesh.boneWeights.size(); ++v) {
            const BoneWeight& w = mesh.boneWeights[v];
            float sum = 0;
            // All four slots are checked, including those with no weight, because skinning may
            // still read the bone index of an empty slot.
            for (int k = 0; k < 4; ++k) {
                EXPECT_GE(w.weight[k], 0.0f);
                EXPECT_GE(w.boneIndex[k], 0);
                EXPECT_LT(w.boneIndex[k], static_cast<int>(mesh.bindposes.size()));
                sum += w.weight[k];
            }
            ASSERT_NEAR(sum, 1.0f, 1e-4f) << "vertex " << v;
        }
        // Each bind pose is the inverse of its bone's rest matrix, seen from the body.
        for (size_t i = 0; i < skin->bones.size(); ++i) {
            // At rest, bone times bind pose must give the body's own matrix. The probe at the
            // origin shows a wrong offset; the uneven one also picks up a wrong turn or scale.
            const Matrix4x4 m = skin->bones[i]->localToWorldMatrix() * mesh.bindposes[i];
            const Matrix4x4& body = skin->transform().localToWorldMatrix();
            for (const Vector3 probe : {Vector3(0, 0, 0), Vector3(1, 2, 3)}) {
                EXPECT_LT(
                    Vector3::Distance(m.MultiplyPoint3x4(probe), body.MultiplyPoint3x4(probe)),
                    1e-4f)
                    << HumanoidRig::BoneNames()[i];
            }
        }
        Mesh baked;
        // No bone has moved, so the bake must return the source vertices. This tests weights and
        // bind poses together, where the checks above take them one at a time.
        skin->BakeMesh(baked);
        float worst = 0;
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            worst = std::max(worst, Vector3::Distance(baked.vertices[v], mesh.vertices[v]));
        }
        EXPECT_LT(worst, 1e-4f);
        // The soles rest on the floor (the character root's y = 0), and the head reaches the
        // height.
        EXPECT_NEAR(mesh.bounds().min().y, 0.0f, 0.005f * scale);
        // Measured in mesh space, so the root's height of 0.5 plays no part. The tolerance grows
        // with the body: at scale 1.5 the top must lie within 0.03 of 2.7.
        EXPECT_NEAR(mesh.bounds().max().y, 1.8f * scale, 0.02f * scale);
        scene_.Destroy(root_);
        // Destroyed objects go away at the tick, so this clears the old character before the next
        // pass builds another in the same scene.
        scene_.Tick(0);
    }
}

// Turning one bone moves its own part rigidly, leaves the rest of the body where it was, and
// stretches no triangle at the joint into a tear.
TEST_F(HumanoidBodyTest, BendingAJointMovesItsPartAndDoesNotTear) {
    SkinnedMeshRenderer* skin = Dressed();
    ASSERT_NE(skin, nullptr);
    const Mesh& mesh = *skin->sharedMesh;
    Mesh rest;
    skin->BakeMesh(rest);

    struct Case {
        const char* bone;
        Vector3 euler;
        const char* moved;  // a bone whose vertices must move with it
        const char* still;  // a bone whose vertices must stay
    };
    // In most rows the moved bone lies further down the chain than the turned one, so the check
    // also covers motion passed on through the joint. The face row turns and checks the same bone.
    const Case cases[] = {
        {"forearm.R", {-120, 0, 0}, "hand.R", "spine.002"},
        {"forearm.L", {-90, 0, 0}, "hand.L", "hand.R"},
        {"shin.L", {110, 0, 0}, "foot.L", "thigh.R"},
        {"thigh.R", {-80, 0, 0}, "shin.R", "spine.002"},
        {"upper_arm.R", {0, 0, 85}, "forearm.R", "thigh.L"},
        {"spine.001", {35, 0, 0}, "face", "hips"},
        {"face", {30, 40, 0}, "face", "upper_arm.L"},
        {"foot.R", {40, 0, 0}, "toe.R", "shin.L"},
    };
    // Picks vertices bound to one bone alone. Those blended across a joint move only part of the
    // way and would fail both the rigid and the still check; the edge test below covers them.
    auto solelyOn = [&](size_t v, int bone) {
        return mesh.boneWeights[v].boneIndex[0] == bone && mesh.boneWeights[v].weight[0] > 0.999f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        Transform& bone = Bone(c.bone);
        const int moved = HumanoidRig::BoneIndex(c.moved);
        const int still = HumanoidRig::BoneIndex(c.still);
        // Must be read before the turn. The carry matrix below works from right to left: mesh to
        // world, world into the bone's old frame, out through its new frame, and back to mesh
        // space.
        const Matrix4x4 before = skin->bones[moved]->localToWorldMatrix();
        bone.SetLocalRotation(Quaternion::Euler(c.euler));
        // Where the moved part's vertices belong: carried along with its bone.
        const Matrix4x4 carry = skin->transform().worldToLocalMatrix() *
                                skin->bones[moved]->localToWorldMatrix() * before.inverse() *
                                skin->transform().localToWorldMatrix();
        Mesh bent;
        skin->BakeMesh(bent);
        // The bent mesh is already baked, so the bone can return to its rest rotation here, and
        // the next case starts from an unbent body.
        bone.SetLocalRotation(Quaternion::identity());

        int movedCount = 0, stillCount = 0;
        float longest = 0, farthest = 0;
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            const float d = Vector3::Distance(bent.vertices[v], rest.vertices[v]);
            if (solelyOn(v, moved)) {
                ++movedCount;
                farthest = std::max(farthest, d);
                EXPECT_LT(
                    Vector3::Distance(bent.vertices[v], carry.MultiplyPoint3x4(rest.vertices[v])),
                    1e-3f)
                    << "vertex " << v << " of " << c.moved << " left its bone";
            }
            if (solelyOn(v, still)) {
                ++stillCount;
                EXPECT_LT(d, 1e-4f) << "vertex " << v << " of " << c.still << " moved";
            }
        }
        // Without these counts, a bone that owns no vertices would let the checks in the loop pass
        // without testing anything.
        EXPECT_GT(movedCount, 0);
        EXPECT_GT(farthest, 0.05f) << c.moved << " hardly moved";
        EXPECT_GT(stillCount, 0);
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                // The modulo closes the triangle: k = 0, 1, 2 gives the edges 0-1, 1-2 and 2-0.
                const uint32_t a = mesh.triangles[t + k], b = mesh.triangles[t + (k + 1) % 3];
                const float before = Vector3::Distance(rest.vertices[a], rest.vertices[b]);
                const float after = Vector3::Distance(bent.vertices[a], bent.vertices[b]);
                // An edge may grow to 2.5 times its rest length plus a margin of 0.03. One of 0.04
                // that reaches 0.12 scores 0.02 and passes; at 0.14 it scores 0.04 and fails.
                longest = std::max(longest, after - before * 2.5f);
            }
        }
        EXPECT_LT(longest, 0.03f) << "an edge at the joint stretched into a tear";
    }
}

TEST_F(HumanoidBodyTest, FaceSitsOnTheHeadAndSwapsBySharedMaterial) {
    auto normal = std::make_shared<Texture>(4, 4, Color(1, 0, 0, 1));
    auto hurt = std::make_shared<Texture>(4, 4, Color(0, 1, 0, 1));
    ASSERT_NE(Dressed({}, normal), nullptr);
    Transform& face = Bone("face");
    // The face has no object of its own: its renderer and mesh filter sit on the face bone, so it
    // follows the head without skinning.
    auto* renderer = face.gameObject().GetComponent<MeshRenderer>();
    auto* filter = face.gameObject().GetComponent<MeshFilter>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_TRUE(renderer->enabled());
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "UnlitTransparent");
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), normal);

    // In front of the head, just outside it, facing forward; uvs cover the picture.
    const HumanoidProportions p;
    const Vector3 centre = HumanoidBody::HeadCentre(p);
    const float r = HumanoidBody::HeadRadius(p);
    const Mesh& patch = *filter->mesh;
    for (size_t v = 0; v < patch.vertices.size(); ++v) {
        const Vector3 off = patch.vertices[v] - centre;
        EXPECT_GT(off.z, 0.0f);
        // The patch must lie in a thin shell around the head sphere, between 0.94 and 1.1 radii
        // from its centre.
        EXPECT_GT(off.magnitude(), r * 0.94f);
        EXPECT_LT(off.magnitude(), r * 1.1f);
        EXPECT_GE(patch.uv[v].x, 0.0f);
        EXPECT_LE(patch.uv[v].x, 1.0f);
    }
    // The picture's left (u = 0) is on the character's right (+x), as seen from the front.
    const auto [minU, maxU] = std::minmax_element(patch.uv.begin(), patch.uv.end(),
                                                  [](Vector2 a, Vector2 b) { return a.x < b.x; });
    // Positions and uvs run parallel, so an iterator's distance from the start of uv is also the
    // index of its vertex.
    EXPECT_GT(patch.vertices[minU - patch.uv.begin()].x, patch.vertices[maxU - patch.uv.begin()].x);

    HumanoidBody::SetFace(*renderer, hurt);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), hurt);
    // Taken after the swap, so it is the material made for the hurt face and not the one the
    // character was dressed with.
    const auto hurtMaterial = renderer->sharedMaterial();
    // A second character wearing the same face shares its material.
    SceneObject* other = scene_.CreateObject("Other");
    SceneObject* otherRig = HumanoidRig::BuildSkeleton(scene_, p, &other->transform());
    HumanoidBody::Dress(other->transform(), otherRig->transform(), p, nullptr, hurt);
    auto* otherFace = HumanoidRig::FindBone(otherRig->transform(), "face")
                          ->gameObject()
                          .GetComponent<MeshRenderer>();
    // Compares the pointers: two equal but separate materials would fail. Because wearers share
    // it, a face is changed by giving the renderer another material; editing this one would change
    // both characters.
    EXPECT_EQ(otherFace->sharedMaterial(), hurtMaterial);
    EXPECT_EQ(otherFace->sharedMaterial()->mainTexture(), hurt);

    HumanoidBody::SetFace(*renderer, nullptr);
    EXPECT_FALSE(renderer->enabled()) << "no texture hides the face";
}

TEST_F(HumanoidBodyTest, ARigWithoutABoneGetsNoBody) {
    root_ = scene_.CreateObject("Character");
    rig_ = HumanoidRig::BuildSkeleton(scene_, {}, &root_->transform());
    // Destroy alone is not enough: the tick has to run before Dress, so that the bone is really
    // gone when the rig is searched.
    scene_.Destroy(&Bone("toe.L").gameObject());
    scene_.Tick(0);
    // Starts after the bone is removed, so the message found below comes from Dress.
    LogCapture log;
    EXPECT_EQ(HumanoidBody::Dress(root_->transform(), rig_->transform(), {}, nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(log.Contains("toe.L"));
    // A refused rig must leave nothing half-built behind, so no Body child may remain under the
    // character.
    EXPECT_EQ(root_->transform().Find("Body"), nullptr);
}

}  // namespace
}  // namespace engine
