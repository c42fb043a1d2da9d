// Clothing batch: a dressed character's plain pieces draw as a few skinned meshes that follow
// the bones exactly as the pieces did; what may change later (a net shown on a hit, a piece
// with its own behaviour, a textured decal) keeps its own renderer; a rebuild after the outfit
// changes draws what shows now.
#include "platform/anim/rig/ClothingBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/rig/BoneAttachments.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace engine;

// Each call makes a new material. Denim and olive in the first test are therefore different
// objects, and they can only share a draw if the batch compares looks rather than pointers.
std::shared_ptr<Material> Cloth(Color colour, float gloss) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Filled by position in the tests, so the field order matters: the Glove row has to spell out the
// default scale and active before it can set collider.
struct Worn {
    std::string bone, name;
    std::shared_ptr<const Material> material;
    Vector3 scale = {0.3f, 0.3f, 0.3f};
    bool active = true;
    bool collider = false;
};

class ClothingBatchTest : public ::testing::Test {
protected:
    // Runs before each test's Dress, which creates its objects in this scene.
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
    }

    /// A character dressed in `pieces` (spheres under Attachments/<bone>/), woken at once.
    SceneObject* Dress(const std::vector<Worn>& pieces) {
        SceneObject* root = scene.CreateObject("Character");
        // Kept inactive while it is put together, so the character wakes with its holder and
        // pieces already in place.
        root->SetActive(false);
        root->AddComponent<HumanoidCharacter>();
        root->AddComponent<BoneAttachments>();
        SceneObject* holder = scene.CreateObject("Attachments", &root->transform());
        for (const Worn& worn : pieces) {
            // Pieces on the same bone share one group: Cap and HeadNet both land under a single
            // "face".
            Transform* group = holder->transform().Find(worn.bone);
            if (!group) group = &scene.CreateObject(worn.bone, &holder->transform())->transform();
            SceneObject* piece = scene.CreateObject(worn.name, group);
            // An offset well above the 1e-3 tolerance of ExpectSameBox, so a merged mesh that lost
            // the piece's own local position would fail the box comparison.
            piece->transform().SetLocalPosition({0.02f, 0.05f, 0.1f});
            piece->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
            piece->transform().SetLocalScale(worn.scale);
            piece->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(PrimitiveType::Sphere);
            piece->AddComponent<MeshRenderer>()->SetSharedMaterial(worn.material);
            if (worn.collider) piece->AddComponent<SphereCollider>();
            // Set before the root wakes, so a piece meant to be hidden is already hidden when the
            // character is first dressed.
            piece->SetActive(worn.active);
        }
        root->SetActive(true);
        // Piece and Batch go through this pointer, so a test must call Dress before either of
        // them.
        humanoid = root->GetComponent<HumanoidCharacter>();
        return root;
    }

    // Looks under the bone and not under Attachments, because waking the character moves the
    // pieces there. The bone name must exist on the rig; a piece that is not there gives null,
    // which the tests assert on.
    MeshRenderer* Piece(const std::string& bone, const std::string& name) {
        Transform* t = humanoid->bone(bone)->Find(name);
        return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
    }

    // The batch sits on the body renderer's object, not on the character root. Dress adds none
    // itself, so it has to come from waking the character.
    ClothingBatch& Batch() { return *humanoid->bodyRenderer()->GetComponent<ClothingBatch>(); }

    // An index past the last merged object gives null instead of reading out of range, so a test
    // can fail on an assertion.
    SkinnedMeshRenderer* Merged(size_t index) {
        const auto& objects = Batch().mergedObjects();
        return index < objects.size() ? objects[index]->GetComponent<SkinnedMeshRenderer>()
                                      : nullptr;
    }

    Scene scene;
    HumanoidCharacter* humanoid = nullptr;
};

// World-space corners of what `renderers` show now: the pieces' own meshes.
Bounds PiecesInTheWorld(const std::vector<MeshRenderer*>& renderers) {
    Bounds b;
    bool first = true;
    for (MeshRenderer* r : renderers) {
        const Mesh& mesh = *r->GetComponent<MeshFilter>()->mesh;
        for (const Vector3& v : mesh.vertices) {
            const Vector3 w = r->transform().localToWorldMatrix().MultiplyPoint3x4(v);
            // The first vertex seeds a box of zero size. Growing a default box instead could take
            // in a point that no vertex has.
            if (first) b = Bounds(w, Vector3::zero());
            b.Encapsulate(w);
            first = false;
        }
    }
    return b;
}

Bounds SkinInTheWorld(const SkinnedMeshRenderer& skin) {
    Mesh baked;
    // Baking applies the current bone poses on the CPU. The result is in the renderer's own space,
    // so each vertex still goes through its matrix to reach the world.
    skin.BakeMesh(baked);
    Bounds b(skin.transform().localToWorldMatrix().MultiplyPoint3x4(baked.vertices.at(0)),
             Vector3::zero());
    for (const Vector3& v : baked.vertices)
        b.Encapsulate(skin.transform().localToWorldMatrix().MultiplyPoint3x4(v));
    return b;
}

// Compares only the outer corners, so the two sides need not agree on vertex order or count.
void ExpectSameBox(const Bounds& a, const Bounds& b) {
    EXPECT_LT(Vector3::Distance(a.min(), b.min()), 1e-3f) << "min";
    EXPECT_LT(Vector3::Distance(a.max(), b.max()), 1e-3f) << "max";
}

TEST_F(ClothingBatchTest, PlainPiecesOfOneLookBecomeOneSkinnedDrawThatFollowsTheBones) {
    // Gloss 0.25 here and 0.3 for the olive: close enough to count as one look, whereas 0.8 in the
    // tests below does not join the matte cloth.
    const auto denim = Cloth({0.2f, 0.26f, 0.4f, 1}, 0.25f);
    const auto olive = Cloth({0.5f, 0.55f, 0.34f, 1}, 0.3f);
    Dress({{"thigh.L", "Jeans", denim}, {"shin.L", "Jeans", denim}, {"spine.002", "Hood", olive}});

    ASSERT_EQ(Batch().mergedObjects().size(), 1u) << "matte cloth in two colours is one look";
    EXPECT_EQ(Batch().mergedPieces(), 3);
    SkinnedMeshRenderer* merged = Merged(0);
    ASSERT_TRUE(merged);
    const std::vector<MeshRenderer*> pieces = {Piece("thigh.L", "Jeans"), Piece("shin.L", "Jeans"),
                                               Piece("spine.002", "Hood")};
    for (MeshRenderer* p : pieces) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->enabled()) << "the merged mesh draws it";
    }
    EXPECT_FALSE(merged->castShadows);
    EXPECT_FALSE(merged->outlinesCharacter);

    // The colours went into the vertices, and the material is white.
    const Mesh& mesh = *merged->sharedMesh;
    EXPECT_EQ(merged->sharedMaterial()->color(), Color::white());
    for (const Color& c : {denim->color(), olive->color()}) {
        // The search uses exact equality, so a colour must reach the vertices unchanged, without
        // rounding or conversion on the way.
        EXPECT_NE(std::find(mesh.colors.begin(), mesh.colors.end(), c), mesh.colors.end());
    }

    // Bend the leg and turn the body: the merged mesh is where the pieces are.
    humanoid->bone("thigh.L")->SetLocalRotation(Quaternion::Euler(70, 0, 10));
    humanoid->bone("shin.L")->SetLocalRotation(Quaternion::Euler(-50, 0, 0));
    humanoid->bone("spine.002")->SetLocalRotation(Quaternion::Euler(0, 35, 0));
    humanoid->gameObject().transform().SetPositionAndRotation({3, 0, 2},
                                                              Quaternion::Euler(0, 90, 0));
    // The pieces' renderers are off, but their transforms still ride the bones, so their own
    // meshes remain a valid reference for where the merged one should be.
    ExpectSameBox(SkinInTheWorld(*merged), PiecesInTheWorld(pieces));
}

TEST_F(ClothingBatchTest, WhatMayChangeLaterKeepsItsOwnRenderer) {
    const auto cloth = Cloth({0.8f, 0.2f, 0.2f, 1}, 0.3f);
    auto textured = Cloth(Color::white(), 0.3f);
    textured->SetMainTexture(Texture::White());
    auto transparent = std::make_shared<Material>("UnlitTransparent");
    const auto shiny = Cloth({0.9f, 0.9f, 0.95f, 1}, 0.8f);
    // Cap and Hood are the plain pair. The others differ in one way each: HeadNet is inactive,
    // Glove has a collider, Emblem a texture, Glow another shader. Visor is the lone shiny piece
    // and stays separate, while the two shiny pieces of the next test do merge.
    Dress({{"face", "Cap", cloth},
           {"spine.002", "Hood", cloth},
           {"face", "HeadNet", cloth, {0.3f, 0.3f, 0.3f}, /*active=*/false},
           {"hand.R", "Glove", cloth, {0.3f, 0.3f, 0.3f}, true, /*collider=*/true},
           {"spine.002", "Emblem", textured},
           {"spine.002", "Glow", transparent},
           {"face", "Visor", shiny}});

    EXPECT_EQ(Batch().mergedPieces(), 2) << "only the cap and the hood";
    EXPECT_FALSE(Piece("face", "Cap")->enabled());
    EXPECT_FALSE(Piece("spine.002", "Hood")->enabled());
    for (auto [bone, name] : {std::pair{"face", "HeadNet"},
                              {"hand.R", "Glove"},
                              {"spine.002", "Emblem"},
                              {"spine.002", "Glow"},
                              {"face", "Visor"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Piece(bone, name));
        // The renderer's enabled flag is separate from the object's active state, so the hidden
        // HeadNet must report true here as well; otherwise it would stay invisible once activated.
        EXPECT_TRUE(Piece(bone, name)->enabled()) << "drawn by itself as before";
    }
}

TEST_F(ClothingBatchTest, ShinyAndMattePiecesMergeApartAndSmallOnesFromTheCoarseShapes) {
    const auto matte = Cloth({0.3f, 0.3f, 0.3f, 1}, 0.2f);
    const auto helmet = Cloth({0.9f, 0.9f, 0.95f, 1}, 0.8f);
    const auto visor = Cloth({0.2f, 0.7f, 0.95f, 1}, 0.9f);
    Dress({{"thigh.L", "Jeans", matte, {0.3f, 0.4f, 0.3f}},
           {"thigh.R", "Jeans", matte, {0.3f, 0.4f, 0.3f}},
           {"face", "Shell", helmet, {0.5f, 0.5f, 0.5f}},
           {"face", "AntennaTip", visor, {0.05f, 0.05f, 0.05f}}});

    ASSERT_EQ(Batch().mergedObjects().size(), 2u) << "cloth and the shiny helmet";
    SkinnedMeshRenderer* cloth = Merged(0);
    SkinnedMeshRenderer* shiny = Merged(1);
    // The order of the merged objects is not relied on. A gloss of 0.5 lies between the matte 0.2
    // and the shiny 0.8 and 0.9, so it tells them apart.
    if (cloth->sharedMaterial()->GetFloat("_Glossiness") > 0.5f) std::swap(cloth, shiny);
    const size_t full = Mesh::SharedPrimitive(PrimitiveType::Sphere)->triangles.size();
    const size_t coarse =
        Mesh::SharedPrimitive(PrimitiveType::Sphere, MeshDetail::Coarse)->triangles.size();
    EXPECT_EQ(cloth->sharedMesh->triangles.size(), 2 * full);
    // The shell at scale 0.5 keeps the full sphere, and the tip at 0.05 takes the coarse one, so
    // the total is one of each.
    EXPECT_EQ(shiny->sharedMesh->triangles.size(), full + coarse)
        << "the antenna tip is a few pixels wide";
    // This group mixes gloss 0.8 and 0.9, so the tolerance leaves room in how one value is picked.
    // The cloth below comes from a single material and must match closely.
    EXPECT_NEAR(shiny->sharedMaterial()->GetFloat("_Glossiness"), 0.8f, 0.1f)
        << "the helmet stays shiny";
    EXPECT_NEAR(cloth->sharedMaterial()->GetFloat("_Glossiness"), 0.2f, 1e-4f);
}

TEST_F(ClothingBatchTest, ARebuildAfterTheOutfitChangesDrawsWhatShowsNow) {
    const auto cloth = Cloth({0.8f, 0.2f, 0.2f, 1}, 0.3f);
    Dress({{"face", "Meadow_Cap", cloth},
           {"spine.002", "Hood", cloth},
           {"spine.002", "Pocket", cloth}});
    ASSERT_EQ(Batch().mergedPieces(), 3);
    // A copy of the handle, not a reference into the list, because Rebuild may change that list
    // while the test still needs the old object.
    const Ref<SceneObject> before = Batch().mergedObjects().front();

    // The level's theme hides the cap.
    MeshRenderer* cap = Piece("face", "Meadow_Cap");
    cap->gameObject().SetActive(false);
    Batch().Rebuild();
    EXPECT_EQ(Batch().mergedPieces(), 2);
    EXPECT_TRUE(cap->enabled()) << "its renderer is its own again, for when it shows";
    // Checked without a scene tick since the rebuild, so the old mesh must stop drawing at once
    // and not at the end of the frame.
    EXPECT_FALSE(before->activeSelf()) << "the old merged mesh draws no more";

    // It shows again, and joins the clothes.
    cap->gameObject().SetActive(true);
    Batch().Rebuild();
    EXPECT_EQ(Batch().mergedPieces(), 3);
    EXPECT_FALSE(cap->enabled());
    // Still one object after two rebuilds: merged meshes replace each other and do not pile up.
    EXPECT_EQ(Batch().mergedObjects().size(), 1u);
}

}  // namespace
