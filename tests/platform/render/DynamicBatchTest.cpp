// Dynamic batch: moving pieces of one material draw as one mesh built where they are this
// frame; hidden pieces leave it, pieces of another material or see-through ones draw apart,
// and small pieces merge coarse like their own renderers would draw them.
#include "platform/render/DynamicBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace engine;

// Puts small pieces under one parent object, adds a DynamicBatch to that parent and inspects the
// draw list it gives for a camera, without rendering. The tests create the pieces first, then add
// the batch, then tick the scene once, and after that count the pieces or collect draws. Collect
// starts from an empty list on each call, so moving or hiding a piece between two calls shows in
// the second. The fixture's scene holds the objects and is the current scene until TearDown.
class DynamicBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        SceneObject* eye = scene.CreateObject("Camera");
        eye->transform().SetPosition({0, 0, -4});
        camera = eye->AddComponent<Camera>();
        burst = scene.CreateObject("Burst");
    }
    // The scene is a member and is destroyed after TearDown, so the current-scene pointer is
    // cleared first and does not outlive it.
    void TearDown() override { Scene::SetCurrent(nullptr); }

    // Makes a child of the burst object with a mesh and a material. The scale turns a cylinder 1
    // wide and 2 high into a coin 0.5 wide and 0.2 high.
    MeshRenderer* Piece(const std::string& name, Vector3 at, std::shared_ptr<const Material> m,
                        PrimitiveType shape = PrimitiveType::Cylinder) {
        SceneObject* o = scene.CreateObject(name, &burst->transform());
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({0.5f, 0.1f, 0.5f});
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(shape);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }

    DrawList Collect(DynamicBatch& batch) {
        DrawList list;
        batch.CollectDraws(list, *camera);
        return list;
    }

    // Counts the first item alone, which is enough where the batch gives one draw. An empty list
    // counts as 0.
    static size_t Triangles(const DrawList& list) {
        return list.items().empty() ? 0 : list.items()[0].mesh->triangles.size() / 3;
    }

    Scene scene;
    Camera* camera = nullptr;
    SceneObject* burst = nullptr;
    // Gold and silver are built alike, so it is the material object, not its values, that keeps
    // the silver piece out of the gold batch.
    std::shared_ptr<Material> gold = std::make_shared<Material>("Standard");
    std::shared_ptr<Material> silver = std::make_shared<Material>("Standard");
};

TEST_F(DynamicBatchTest, PiecesOfOneMaterialDrawAsOneMeshWhereTheyAreThisFrame) {
    MeshRenderer* a = Piece("Coin1", {-1, 0, 0}, gold);
    MeshRenderer* b = Piece("Coin2", {1, 0, 0}, gold);
    MeshRenderer* c = Piece("Coin3", {0, 1, 0}, gold);
    MeshRenderer* other = Piece("Gem", {0, -1, 0}, silver);
    MeshRenderer* glass = Piece("Glass", {0, 0, 1}, std::make_shared<Material>("UnlitTransparent"));
    auto* batch = burst->AddComponent<DynamicBatch>();
    scene.Tick(1.0f / 60);

    EXPECT_EQ(batch->pieceCount(), 3);
    // A piece that has been taken over has its own renderer switched off, or it would be drawn
    // twice.
    for (MeshRenderer* merged : {a, b, c}) EXPECT_FALSE(merged->enabled());
    for (MeshRenderer* apart : {other, glass}) EXPECT_TRUE(apart->enabled());
    const size_t one = Mesh::SharedPrimitive(PrimitiveType::Cylinder)->triangles.size() / 3;

    DrawList list = Collect(*batch);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].material, gold.get());
    EXPECT_EQ(Triangles(list), 3 * one);
    // The joined bounds have to be the union of the pieces' world bounds. With coins at x -1 and 1
    // and half a width of 0.25, that runs from -1.25 to 1.25 in x, and from -0.1 to 1.1 in y.
    Bounds pieces = a->bounds();
    pieces.Encapsulate(b->bounds());
    pieces.Encapsulate(c->bounds());
    EXPECT_LT(Vector3::Distance(list.items()[0].worldBounds.min(), pieces.min()), 1e-4f);
    EXPECT_LT(Vector3::Distance(list.items()[0].worldBounds.max(), pieces.max()), 1e-4f);

    // A piece flies off: the next frame's mesh follows it.
    c->transform().SetPosition({0, 3, 0});
    list = Collect(*batch);
    // The top of the moved coin is its centre at 3 plus half its height of 0.1, so about 3.1, with
    // no tick or rebuild in between.
    EXPECT_NEAR(list.items()[0].worldBounds.max().y, 3 + c->bounds().extents.y, 1e-4f);

    // Hidden pieces leave the mesh; with all gone nothing is drawn; shown again, back they come.
    a->gameObject().SetActive(false);
    // Hiding works through the object's active state, since the renderer's own flag has been off
    // from the takeover on.
    EXPECT_EQ(Triangles(Collect(*batch)), 2 * one);
    b->gameObject().SetActive(false);
    c->gameObject().SetActive(false);
    // With no piece left the list itself is empty, rather than holding an item with an empty mesh.
    EXPECT_TRUE(Collect(*batch).items().empty());
    a->gameObject().SetActive(true);
    EXPECT_EQ(Triangles(Collect(*batch)), one);
    EXPECT_FALSE(a->enabled()) << "showing a piece again does not bring its own draw back";

    // Two of the coins are still hidden and all three renderers are switched off, yet a rebuild
    // finds three again, so the count is of pieces taken over, not of pieces shown.
    batch->Rebuild();
    EXPECT_EQ(batch->pieceCount(), 3);
}

TEST_F(DynamicBatchTest, SmallPiecesMergeFromTheirCoarseShapes) {
    Piece("Coin1", {0, 0, 0}, gold);
    Piece("Coin2", {0.5f, 0, 0}, gold);
    auto* batch = burst->AddComponent<DynamicBatch>();
    scene.Tick(1.0f / 60);
    const size_t full = Mesh::SharedPrimitive(PrimitiveType::Cylinder)->triangles.size() / 3;
    const size_t coarse =
        Mesh::SharedPrimitive(PrimitiveType::Cylinder, MeshDetail::Coarse)->triangles.size() / 3;
    // Without this difference the two counts below could not tell which shape was used.
    ASSERT_LT(coarse, full);
    EXPECT_EQ(Triangles(Collect(*batch)), 2 * full);
    // Moving the camera from 4 to 60 units away is the only change, so the detail is chosen anew
    // when the draws are collected.
    camera->transform().SetPosition({0, 0, -60});
    EXPECT_EQ(Triangles(Collect(*batch)), 2 * coarse);
}

TEST_F(DynamicBatchTest, NothingToTakeOverDrawsNothing) {
    Piece("Glass", {0, 0, 0}, std::make_shared<Material>("UnlitTransparent"));
    auto* batch = burst->AddComponent<DynamicBatch>();
    scene.Tick(1.0f / 60);
    // A see-through piece is not taken over, and a batch without pieces gives an empty list.
    EXPECT_EQ(batch->pieceCount(), 0);
    EXPECT_TRUE(Collect(*batch).items().empty());
}

}  // namespace
