// HumanoidCharacter: a template names proportions, a material and a face, and the object gets
// the bones, the body and the face when it awakes — once, also when a built one is copied.
#include "platform/anim/rig/HumanoidCharacter.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/rig/HumanoidBody.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

// Fixture that gives each test its own scene. The tests keep raw pointers to objects created in
// it, so those pointers are only good while the fixture lives.
class HumanoidCharacterTest : public testing::Test {
protected:
    // Template::Instantiate is called below without naming a scene, so the current one has to be
    // set before any test body runs.
    void SetUp() override { Scene::SetCurrent(&scene_); }

    // Parse errors are reported as non-fatal failures and the result is returned as it came,
    // possibly null. Callers therefore assert on the pointer before using it.
    std::shared_ptr<const Template> Read(const std::string& json) {
        std::vector<std::string> errors;
        auto t = Template::FromJson(json, "test.json", &errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return t;
    }

    // Counts t itself and then its whole subtree, depth first. A character with one skeleton gives
    // 1 for "hips"; a second skeleton under the same root would give 2.
    static int CountNamed(Transform& t, const std::string& name) {
        int n = t.gameObject().name() == name ? 1 : 0;
        for (Transform* child : t.children()) n += CountNamed(*child, name);
        return n;
    }

    Scene scene_;
};

TEST_F(HumanoidCharacterTest, TemplateBuildsBonesBodyAndFaceAtAwake) {
    // The animator comes first: it wakes before the bones exist and must be rebound.
    auto boss = Read(R"({ "name": "Boss", "components": [
        { "Animator": { "controller": "Anim/Demo" } },
        { "HumanoidCharacter": { "proportions": { "height": 2.7, "shoulderWidth": 0.63,
              "hipWidth": 0.39, "armLength": 0.93, "legLength": 1.35, "headSize": 0.36,
              "girth": 1.3 },
            "bodyMaterial": "Materials/Character", "faceTexture": "Textures/Faces/Hurt" } } ] })");
    ASSERT_NE(boss, nullptr);
    // The prototype never runs: nothing built yet.
    EXPECT_EQ(boss->root().transform().childCount(), 0);

    SceneObject* copy = boss->Instantiate();
    auto* humanoid = copy->GetComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid, nullptr);
    ASSERT_NE(humanoid->rig(), nullptr);
    for (const std::string& name : HumanoidRig::BoneNames()) {
        EXPECT_NE(humanoid->bone(name), nullptr) << name;
    }
    // The face bone sits one head size below the top of the head: 2.7 - 0.36 = 2.34.
    EXPECT_NEAR(humanoid->bone("face")->position().y, 2.7f - 0.36f, 1e-4f);

    SkinnedMeshRenderer* body = humanoid->bodyRenderer();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sharedMaterial(), Resources::Load<Material>("Materials/Character"));
    // The renderer's bone list has to follow the rig's index order, because skin weights refer to
    // bones by index. One bone far down the arm is checked by index and by name.
    EXPECT_EQ(body->bones[HumanoidRig::BoneIndex("hand.R")].Get(), humanoid->bone("hand.R"));
    // The mesh itself is built to the template's height, so its top lies near 2.7 and not near the
    // default 1.8.
    EXPECT_NEAR(body->sharedMesh->bounds().max().y, 2.7f, 0.05f);
    ASSERT_NE(humanoid->faceRenderer(), nullptr);
    EXPECT_EQ(humanoid->faceRenderer()->sharedMaterial()->mainTexture(),
              Resources::Load<Texture>("Textures/Faces/Hurt"));

    // The dissolve belongs to this character's own material instance.
    body->material()->SetFloat("_DissolveValue", 0.5f);
    // Reads the shared asset after the write above. If the body had written to the shared
    // material, this would be 0.5 for every character using it.
    EXPECT_EQ(Resources::Load<Material>("Materials/Character")->GetFloat("_DissolveValue"), 0.0f);

    // The animator drives the new bones at this character's size.
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The scale is relative to the default character, which is 1.8 tall: 2.7 / 1.8 = 1.5.
    EXPECT_NEAR(animator->positionScale, 1.5f, 1e-5f);
    animator->Play("Walk");
    // A tenth of a second into the walk the thigh must have turned visibly. An animator still
    // bound to the object as it was before the bones existed would leave the thigh unmoved.
    animator->Evaluate(0.1f);
    EXPECT_GT(Quaternion::Angle(humanoid->bone("thigh.L")->localRotation(), Quaternion::identity()),
              5.0f);
}

// No template is involved here: AddComponent alone must leave the character fully built, which is
// why the renderers can be checked on the very next lines.
TEST_F(HumanoidCharacterTest, DefaultsAndFaceSwapsByName) {
    SceneObject* o = scene_.CreateObject("Grunt");
    auto* humanoid = o->AddComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid->bodyRenderer(), nullptr);
    EXPECT_EQ(humanoid->bodyRenderer()->sharedMaterial(),
              Resources::Load<Material>("Materials/Character"));
    EXPECT_EQ(humanoid->faceRenderer()->sharedMaterial()->mainTexture(),
              Resources::Load<Texture>("Textures/Faces/Normal"));
    // With the default height and head size the face bone lands at 1.8 - 0.24 = 1.56.
    EXPECT_NEAR(humanoid->bone("face")->position().y, 1.8f - 0.24f, 1e-4f);

    humanoid->_SetFace("Textures/Faces/Dead");
    EXPECT_EQ(humanoid->faceRenderer()->sharedMaterial()->mainTexture(),
              Resources::Load<Texture>("Textures/Faces/Dead"));
    {
        // The capture is confined to this block, so it covers only the call with the missing face
        // and not the successful swap before it.
        LogCapture log;
        humanoid->_SetFace("Textures/Faces/Nope");
        EXPECT_TRUE(log.Contains("Textures/Faces/Nope"));
    }
    EXPECT_EQ(humanoid->faceRenderer()->sharedMaterial()->mainTexture(),
              Resources::Load<Texture>("Textures/Faces/Dead"))
        << "a missing face keeps the one shown";
}

// The original already has bones and a body as children when it is copied, so the copy receives
// them by cloning. Its component must adopt those children; building again would make both counts
// below 2.
TEST_F(HumanoidCharacterTest, CopyOfABuiltCharacterKeepsOneSkeleton) {
    SceneObject* o = scene_.CreateObject("Grunt");
    o->AddComponent<HumanoidCharacter>();
    SceneObject* copy = scene_.Instantiate(*o);
    auto* humanoid = copy->GetComponent<HumanoidCharacter>();
    EXPECT_EQ(CountNamed(copy->transform(), "hips"), 1);
    EXPECT_EQ(CountNamed(copy->transform(), "Body"), 1);
    ASSERT_NE(humanoid->bodyRenderer(), nullptr);
    ASSERT_NE(humanoid->faceRenderer(), nullptr);
    // The copy's body follows the copy's bones, not the original's.
    EXPECT_TRUE(humanoid->bodyRenderer()->bones[0]->IsChildOf(copy->transform()));
    EXPECT_TRUE(humanoid->faceRenderer()->transform().IsChildOf(copy->transform()));
}

// Legs of 1.2 cannot fit in a body 1.0 tall. The JSON itself is well formed, so Read reports
// nothing and the conflict only surfaces when the character is built.
TEST_F(HumanoidCharacterTest, ImpossibleProportionsFallBackToTheDefaults) {
    auto bad = Read(R"({ "name": "Bad", "components": [
        { "HumanoidCharacter": { "proportions": { "height": 1.0, "legLength": 1.2 } } } ] })");
    ASSERT_NE(bad, nullptr);
    // Opened after the template is read and before it is instantiated, so the message must come
    // from the instantiation.
    LogCapture log;
    SceneObject* copy = bad->Instantiate();
    EXPECT_TRUE(log.Contains("proportions"));
    auto* humanoid = copy->GetComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid->bone("face"), nullptr);
    // 1.56 is the default character's face height, so the given height of 1.0 was dropped too, not
    // just the leg length that clashed with it.
    EXPECT_NEAR(humanoid->bone("face")->position().y, 1.8f - 0.24f, 1e-4f);
}

}  // namespace
}  // namespace engine
