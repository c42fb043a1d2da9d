// SkinnedMeshRenderer: a two-bone bar. Turning the second bone moves exactly the vertices
// weighted to it (BakeMesh), the GPU skinning draws the bent pose, and a skinned body is a
// character, so it draws its material's outline.
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/RenderFixture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine::rendertest {
namespace {

// Poses a bar skinned to two bones and checks the result twice: as vertices baked on the CPU and
// as pixels drawn by the GPU. SetUp() places the bones before it derives the bind poses, because
// those matrices record where the bones stood at rest. The tests then turn or destroy the elbow
// and compare with mesh_, which keeps the rest shape throughout.
class SkinnedMeshRendererTest : public RenderFixture {
protected:
    // A 0.4 × 2 × 0.4 bar standing on the renderer's origin: its bottom face follows bone 0
    // (at the origin), its top face bone 1 (the "elbow", one unit up).
    void SetUp() override {
        RenderFixture::SetUp();
        body_ = scene_.CreateObject("Body");
        // Off the origin, world space and body space differ, so mixing them up would shift the
        // vertices by 0.5 and fail the tests.
        body_->transform().SetPosition({0.5f, 0, 0});
        SceneObject* root = scene_.CreateObject("Root", &body_->transform());
        elbow_ = scene_.CreateObject("Elbow", &root->transform());
        elbow_->transform().SetLocalPosition({0, 1, 0});

        mesh_ = Mesh::CreatePrimitive(PrimitiveType::Cube);
        // The cube's y of -0.5 and 0.5 becomes 0 and 2, and its x and z become -0.2 and 0.2.
        for (Vector3& v : mesh_->vertices) v = Vector3(v.x * 0.4f, v.y * 2.0f + 1.0f, v.z * 0.4f);
        mesh_->RecalculateBounds();
        for (const Vector3& v : mesh_->vertices) {
            BoneWeight w;
            // Vertices have y 0 or 2 only, so comparing with 1 separates the two faces. The
            // weights keep their defaults.
            w.boneIndex[0] = v.y > 1.0f ? 1 : 0;
            mesh_->boneWeights.push_back(w);
        }
        skin_ = body_->AddComponent<SkinnedMeshRenderer>();
        skin_->bones = {Ref<Transform>(&root->transform()), Ref<Transform>(&elbow_->transform())};
        for (const Ref<Transform>& bone : skin_->bones) {
            // Takes a vertex from body space to the bone's space at rest. For the elbow, (0.2, 2,
            // 0.2) is (0.7, 2, 0.2) in the world and (0.2, 1, 0.2) from the bone.
            mesh_->bindposes.push_back(bone->localToWorldMatrix().inverse() *
                                       body_->transform().localToWorldMatrix());
        }
        skin_->sharedMesh = mesh_;
        auto material = std::make_shared<Material>("Unlit");
        material->SetColor(Color::red());
        skin_->SetSharedMaterial(material);
    }

    SceneObject* body_ = nullptr;
    SceneObject* elbow_ = nullptr;
    std::shared_ptr<Mesh> mesh_;
    SkinnedMeshRenderer* skin_ = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BakeMeshMovesOnlyTheVerticesOfTheTurnedBone) {
    Mesh rest;
    skin_->BakeMesh(rest);
    ASSERT_EQ(rest.vertices.size(), mesh_->vertices.size());
    for (size_t i = 0; i < rest.vertices.size(); ++i) {
        EXPECT_LT(Vector3::Distance(rest.vertices[i], mesh_->vertices[i]), 1e-4f) << "bind pose";
    }
    EXPECT_TRUE(rest.boneWeights.empty());

    elbow_->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Mesh bent;
    skin_->BakeMesh(bent);
    for (size_t i = 0; i < bent.vertices.size(); ++i) {
        const Vector3& before = mesh_->vertices[i];
        if (mesh_->boneWeights[i].boneIndex[0] == 0) {
            EXPECT_LT(Vector3::Distance(bent.vertices[i], before), 1e-4f) << i;
        } else {
            // Turned a quarter about z around (0, 1, 0), in the body's own space.
            const Vector3 arm = before - Vector3(0, 1, 0);
            // The vertex (0.2, 2, 0.2) has the arm (0.2, 1, 0.2), which turns to (-1, 0.2, 0.2)
            // and ends at (-1, 1.2, 0.2).
            const Vector3 expected = Vector3(0, 1, 0) + Quaternion::Euler(0, 0, 90) * arm;
            EXPECT_LT(Vector3::Distance(bent.vertices[i], expected), 1e-4f) << i;
            EXPECT_LT(bent.vertices[i].y, 1.25f) << "the top came down";
        }
    }
    // The source mesh reaches y = 2, so bounds copied from it instead of recomputed would fail
    // here.
    EXPECT_LT(bent.bounds().max().y, 1.3f);
}

TEST_F(SkinnedMeshRendererTest, DrawsTheBentPoseOnTheGpu) {
    MakeCamera();  // at (0, 1, -5) looking at (0, 0.5, 0)
    const Camera& camera = *Camera::main();
    // With the body at x = 0.5 the upright bar spans x 0.3 to 0.7, and the turned top face lands
    // at x = -0.5.
    const Vector3 top = camera.WorldToScreenPoint({0.5f, 1.8f, 0});     // the upright arm
    const Vector3 aside = camera.WorldToScreenPoint({-0.3f, 1.0f, 0});  // where it bends to
    auto sample = [&](const std::vector<uint8_t>& pixels, const Vector3& p) {
        return At(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
    };

    const auto upright = Frame();
    EXPECT_TRUE(Near(sample(upright, top), Color::red()));
    EXPECT_TRUE(Near(sample(upright, aside), kBackground));

    elbow_->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const auto bent = Frame();
    EXPECT_TRUE(Near(sample(bent, top), kBackground));
    EXPECT_TRUE(Near(sample(bent, aside), Color::red()));
}

// The first skinned draw of a shader, frames after the start (an enemy that walks in with a new
// material), must not stall on a compile: the first frame built every program already.
TEST_F(SkinnedMeshRendererTest, AFirstSkinnedDrawAfterTheFirstFrameCompilesNothing) {
    MakeCamera();
    skin_->SetEnabled(false);
    Frame();
    const uint64_t built = ShaderProgram::BuildCount();

    // No other draw here uses the particle shader, let alone skinned.
    auto glow = std::make_shared<Material>("Particles");
    glow->SetColor(Color::green());
    skin_->SetSharedMaterial(glow);
    skin_->SetEnabled(true);
    const Vector3 top = Camera::main()->WorldToScreenPoint({0.5f, 1.8f, 0});
    const auto pixels = Frame();
    EXPECT_EQ(ShaderProgram::BuildCount(), built);
    EXPECT_TRUE(Near(At(pixels, static_cast<int>(top.x), static_cast<int>(top.y)), Color::green()));
}

TEST_F(SkinnedMeshRendererTest, OnlyCharactersAndRenderersThatAskForItDrawOutlines) {
    MakeCamera();
    auto outlined = std::make_shared<Material>("Standard");
    outlined->SetFloat("_OutlineWidth", 0.02f);
    skin_->SetSharedMaterial(outlined);
    Frame();
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 2) << "the character: surface, outline";

    // A prop with the same material beside it draws its surface only, until it asks.
    MeshRenderer& prop = MakeShape(PrimitiveType::Cube, {-0.8f, 0.5f, 0}, Color::white(), outlined);
    Frame();
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 3);
    prop.outline = true;
    Frame();
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 4);
}

TEST_F(SkinnedMeshRendererTest, ACoarseTwinCastsTheShadowOfTheBody) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({7.5f, 6, 0.5f});
    camera.transform().LookAt(Vector3(0.5f, 0, 0.5f));
    Light& light = MakeLight();
    light.transform().SetRotation(Quaternion::Euler(45, 0, 0));  // the shadow falls towards +z
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color(0.5f, 0.5f, 0.5f));
    auto lit = std::make_shared<Material>("Standard");
    lit->SetColor(Color::red());
    skin_->SetSharedMaterial(lit);
    const Vector3 shaded = camera.WorldToScreenPoint({0.5f, 0, 1.6f});
    const int sx = static_cast<int>(shaded.x), sy = static_cast<int>(shaded.y);
    const float bright = Brightness(At(Frame(), sx, sy));
    light.shadows = LightShadows::None;
    const float unshadowed = Brightness(At(Frame(), sx, sy));
    light.shadows = LightShadows::Soft;
    ASSERT_LT(bright, unshadowed - 0.1f) << "the bar shades the ground behind it";

    // Its coarse twin (here the same shape) casts instead: the same shadow.
    skin_->coarseMesh = std::make_shared<Mesh>(*mesh_);
    EXPECT_NEAR(Brightness(At(Frame(), sx, sy)), bright, 0.02f);
}

TEST_F(SkinnedMeshRendererTest, ADestroyedBoneLeavesItsVerticesWithTheBody) {
    Scene::Destroy(elbow_);
    // The bake follows a tick, so it sees the scene after the elbow's removal. elbow_ is not
    // cleared and must not be used from here on.
    scene_.Tick(1.0f / 60);
    Mesh baked;
    skin_->BakeMesh(baked);
    for (size_t i = 0; i < baked.vertices.size(); ++i) {
        // The body has not moved, so vertices that stay with it keep their rest positions,
        // including the top face that followed the elbow.
        EXPECT_LT(Vector3::Distance(baked.vertices[i], mesh_->vertices[i]), 1e-4f) << i;
    }
}

}  // namespace
}  // namespace engine::rendertest
