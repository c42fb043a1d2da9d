// Static batch and the coarse shapes: a level's still scenery draws one mesh per material and
// stretch, in the same place as its pieces; what can move (a rigid body, or anything under
// one), a transparent or a code-owned material stays apart; round built-in shapes draw coarse
// when small on screen and cast their shadows coarse; a character far away draws its coarse
// body.
#include "platform/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace engine;

// Checks batching and the choice of coarse meshes on the CPU side, without a window or a drawn
// frame. Scenes are assembled from small pieces, then the tests read what the batch merged, what a
// mesh append produced, or what a renderer put into a DrawList for a given camera. Each test gets
// its own scene and its own two materials, and the scene is made current before objects are added.
// Meshes and materials are compared by pointer, so sharing one instance is what counts as being
// the same.
class StaticBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        stone->SetColor({0.5f, 0.5f, 0.5f, 1});
        wood->SetColor({0.6f, 0.4f, 0.2f, 1});
    }

    // Position is set in world space after parenting, so a parent's offset does not shift the
    // piece. The uneven scale (1, 2, 1) means a merge has to carry each piece's scale too, not
    // just its place.
    MeshRenderer* Piece(const std::string& name, Transform* parent, Vector3 at,
                        std::shared_ptr<const Material> material,
                        PrimitiveType shape = PrimitiveType::Cube) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({1, 2, 1});
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(shape);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    // The look target is one step ahead of the position, so the camera faces +z and an object's
    // distance is its z minus the camera's.
    Camera& CameraAt(Vector3 at) {
        SceneObject* o = scene.CreateObject("Camera");
        o->transform().SetPosition(at);
        o->transform().LookAt(at + Vector3::forward(), Vector3::up());
        return *o->AddComponent<Camera>();
    }

    Scene scene;
    std::shared_ptr<Material> stone = std::make_shared<Material>("Standard");
    std::shared_ptr<Material> wood = std::make_shared<Material>("Standard");
};

TEST_F(StaticBatchTest, StillPiecesDrawAsOneMeshPerMaterialAndStretchWhereTheyStood) {
    SceneObject* scenery = scene.CreateObject("Scenery");
    // The root is kept off the origin so that a batch mixing up world and root space would land
    // one unit away and fail the bounds check below.
    scenery->transform().SetPosition({0, 0, 1});
    Transform* root = &scenery->transform();
    MeshRenderer* a = Piece("WallA", root, {-3, 1, 2}, stone);
    MeshRenderer* b = Piece("WallB", root, {3, 1, 5}, stone);
    a->gameObject().AddComponent<BoxCollider>();  // a collider stays still
    MeshRenderer* far1 = Piece("FarA", root, {0, 1, 30}, stone);
    MeshRenderer* far2 = Piece("FarB", root, {1, 1, 31}, stone);
    // The only wooden piece: it could be merged but has no partner, so it keeps drawing itself.
    MeshRenderer* lone = Piece("Crate", root, {0, 0, 3}, wood);
    // Same material as the walls and standing between them, so only its rigid body can keep it out
    // of their batch.
    MeshRenderer* crate = Piece("DragCrate", root, {2, 0, 3}, stone);
    crate->gameObject().AddComponent<RigidBody>();
    SceneObject* boat = scene.CreateObject("Boat", root);
    boat->AddComponent<RigidBody>();
    MeshRenderer* deck = Piece("Deck", &boat->transform(), {0, 0, 6}, stone);
    auto glass = std::make_shared<Material>("UnlitTransparent");
    // Two panes share one material side by side, so it is transparency, not the lack of a partner,
    // that leaves them unmerged.
    MeshRenderer* g1 = Piece("Glass1", root, {0, 2, 2}, glass);
    MeshRenderer* g2 = Piece("Glass2", root, {0, 3, 2}, glass);
    MeshRenderer* tinted = Piece("Tinted", root, {1, 2, 2}, stone);
    tinted->material()->SetColor(Color::red());  // code owns this one now

    auto* batch = scenery->AddComponent<StaticBatch>();
    // The batches are read only after this tick, which gives the new component its chance to build
    // them.
    scene.Tick(1.0f / 60);

    ASSERT_EQ(batch->batches().size(), 2u) << "the near walls, the far pair";
    EXPECT_EQ(batch->mergedRenderers(), 4);
    // A merged piece must stop drawing itself, or it would be drawn once alone and once in the
    // batch.
    for (MeshRenderer* merged : {a, b, far1, far2}) EXPECT_FALSE(merged->enabled());
    for (MeshRenderer* apart : {lone, crate, deck, g1, g2, tinted}) {
        SCOPED_TRACE(apart->gameObject().name());
        EXPECT_TRUE(apart->enabled());
    }

    // The batch stands where its pieces stood.
    const SceneObject& near = *batch->batches()[0].Get();
    const Mesh& mesh = *near.GetComponent<MeshFilter>()->mesh;
    EXPECT_EQ(near.GetComponent<MeshRenderer>()->sharedMaterial(), stone);
    // The walls are 1 × 2 × 1 around (-3, 1, 2) and (3, 1, 5), so both boxes should run from
    // (-3.5, 0, 1.5) to (3.5, 2, 5.5). Index 0 is expected to be the near batch.
    Bounds world = mesh.bounds().Transformed(near.transform().localToWorldMatrix());
    Bounds pieces = a->bounds();
    pieces.Encapsulate(b->bounds());
    EXPECT_LT(Vector3::Distance(world.min(), pieces.min()), 1e-4f);
    EXPECT_LT(Vector3::Distance(world.max(), pieces.max()), 1e-4f);

    // Moving a piece is a change the batch is told of.
    b->transform().SetPosition({3, 1, 33});
    batch->Rebuild();
    EXPECT_EQ(batch->batches().size(), 1u)
        << "the wall joined the far stretch; its partner is alone";
    // The first build switched this wall off. Now that it has no partner, the rebuild has to
    // switch it back on or it would vanish, while z = 30, 31 and 33 make up the three merged
    // pieces.
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(batch->mergedRenderers(), 3);
}

TEST_F(StaticBatchTest, AMirroredPieceKeepsItsFacesOutward) {
    Mesh merged;
    const Mesh& cube = *Mesh::SharedPrimitive(PrimitiveType::Cube);
    // A scale of -1 on one axis turns triangles inside out, so moving the vertices alone would
    // leave the winding facing inward. The append has to reverse the corner order as well.
    merged.AppendTransformed(cube, Matrix4x4::TRS({2, 0, 0}, Quaternion::identity(), {-1, 1, 1}));
    // Each face's winding agrees with the normals of its corners, as in the source cube.
    auto facing = [](const Mesh& m, size_t t) {
        const Vector3 &p0 = m.vertices[m.triangles[t]], &p1 = m.vertices[m.triangles[t + 1]],
                      &p2 = m.vertices[m.triangles[t + 2]];
        // The cross product of two edges follows the winding, and its dot product with a corner
        // normal is positive when the two agree.
        return Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), m.normals[m.triangles[t]]);
    };
    // Comparing signs with the source cube avoids assuming a winding convention. The same index
    // fits both meshes because the merged one started empty.
    for (size_t t = 0; t < cube.triangles.size(); t += 3) {
        EXPECT_EQ(facing(merged, t) > 0, facing(cube, t) > 0) << "triangle " << t / 3;
    }
    // The winding test alone would also pass if normals and winding were both wrong, so a normal
    // is checked directly: x flips, y and z stay.
    EXPECT_LT(Vector3::Distance(merged.normals[0], Vector3::Scale(cube.normals[0], {-1, 1, 1})),
              1e-5f);
}

TEST_F(StaticBatchTest, RoundShapesDrawCoarseWhenSmallOnScreenAndAlwaysCastCoarse) {
    Camera& camera = CameraAt({0, 1, -5});
    MeshRenderer* ball = Piece("Ball", nullptr, {0, 1, 0}, stone, PrimitiveType::Sphere);
    const Mesh* full = Mesh::SharedPrimitive(PrimitiveType::Sphere).get();
    const Mesh* coarse = Mesh::SharedPrimitive(PrimitiveType::Sphere, MeshDetail::Coarse).get();
    ASSERT_LT(coarse->triangles.size() * 2, full->triangles.size());
    EXPECT_EQ(Mesh::CoarseTwin(full), coarse);
    // A coarse mesh has no coarser twin, so the lookup ends after one step.
    EXPECT_EQ(Mesh::CoarseTwin(coarse), nullptr);

    struct Case {
        float distance;
        const Mesh* drawn;
    };
    for (const Case& c : {Case{5, full}, Case{80, coarse}}) {
        SCOPED_TRACE(c.distance);
        // The camera is at z = -5, so distance 80 puts the ball at z = 75.
        ball->transform().SetPosition({0, 1, c.distance - 5});
        DrawList list;
        // Collecting only fills the list, which is why no GL context is needed. A fresh list per
        // case keeps the count at one.
        ball->CollectDraws(list, camera);
        ASSERT_EQ(list.items().size(), 1u);
        EXPECT_EQ(list.items()[0].mesh, c.drawn);
        EXPECT_EQ(list.items()[0].shadowMesh, coarse);
    }
}

TEST_F(StaticBatchTest, AFarCharacterDrawsItsCoarseBodyAndItsShadowAlways) {
    Camera& camera = CameraAt({0, 1, -5});
    // A two-bone stick with a coarse twin sharing its bones.
    SceneObject* body = scene.CreateObject("Body");
    SceneObject* hips = scene.CreateObject("hips", &body->transform());
    // Copied because bone data is added next, and the shared primitive is used by other renderers.
    auto fine = std::make_shared<Mesh>(*Mesh::SharedPrimitive(PrimitiveType::Capsule));
    fine->boneWeights.assign(fine->vertices.size(), BoneWeight{});
    // The bind pose can be identity because hips is given no offset from the body.
    fine->bindposes = {Matrix4x4::identity()};
    auto rough =
        std::make_shared<Mesh>(*Mesh::SharedPrimitive(PrimitiveType::Capsule, MeshDetail::Coarse));
    rough->boneWeights.assign(rough->vertices.size(), BoneWeight{});
    rough->bindposes = {Matrix4x4::identity()};
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = fine;
    skin->coarseMesh = rough;
    skin->bones = {Ref<Transform>(&hips->transform())};
    skin->SetSharedMaterial(stone);

    for (auto [distance, drawn] : {std::pair{2.0f, fine.get()}, {60.0f, rough.get()}}) {
        SCOPED_TRACE(distance);
        body->transform().SetPosition({0, 1, distance - 5});
        DrawList list;
        skin->CollectDraws(list, camera);
        ASSERT_EQ(list.items().size(), 1u);
        EXPECT_EQ(list.items()[0].mesh, drawn);
        EXPECT_EQ(list.items()[0].shadowMesh, rough.get());
        EXPECT_TRUE(list.items()[0].outline) << "a character's skin outlines it";
    }
    // The flag alone must drop the outline: the material and the body's place are unchanged since
    // the last case.
    skin->outlinesCharacter = false;
    DrawList list;
    skin->CollectDraws(list, camera);
    EXPECT_FALSE(list.items()[0].outline);
}

}  // namespace
