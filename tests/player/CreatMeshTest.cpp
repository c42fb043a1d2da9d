// The web strand's box: its eight corners for given ends and cross-section, the fixed triangle
// list, the ends taken into the strand's own space, the rebuild as the ends move (and only while
// it should), and a strand shrunk to nothing.
#include "player/CreatMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {

using engine::Vector3;

// Gives web strands known ends and compares the boxes they build, corner by corner, within 1e-4.
// The static Vertices is first checked against written-out numbers, and its result then serves as
// the expected mesh for a strand posed in a scene. The later tests build once with CreateCobweb,
// move an end and tick the scene to see whether the box follows.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what, int i) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what << " corner " << i;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what << " corner " << i;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what << " corner " << i;
}

class CreatMeshTest : public ::testing::Test {
protected:
    // The scene must be current and the clock reset before a test creates its strand.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
    }
    // A strand object posed off the origin, turned and scaled, so local and world differ.
    CreatMesh* MakeStrand() {
        engine::SceneObject* o = scene.CreateObject("silking");
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        // With a scale of one half, an end used without conversion from world to local space would
        // land visibly wrong.
        o->transform().SetLocalScale(Vector3::one() * 0.5f);
        auto* strand = o->AddComponent<CreatMesh>();
        strand->lengh = 0.04f;
        strand->tall = 0.02f;
        return strand;
    }
    void Frame() { scene.Tick(1.0f / 60.0f); }

    engine::Scene scene;
};

TEST_F(CreatMeshTest, CornersWidenTowardsTheFarEnd) {
    struct Case {
        const char* what;
        Vector3 start, end;
        float lengh, tall;
        std::vector<Vector3> corners;
    };
    // The near face is half the given cross-section and the far face all of it: lengh 0.2 gives x
    // of -0.1 and 0.1 at the start but -0.2 and 0.2 at the end. Both faces stay parallel to the xy
    // plane even when the strand runs diagonally. The near face is listed from its lower left
    // corner and the far face from its upper left, so corner 4 lies behind 3 and corner 7 behind
    // 0.
    const Case cases[] = {
        {"along z",
         {0, 0, 0},
         {0, 0, 2},
         0.2f,
         0.1f,
         {{-0.1f, -0.05f, 0},
          {0.1f, -0.05f, 0},
          {0.1f, 0.05f, 0},
          {-0.1f, 0.05f, 0},
          {-0.2f, 0.1f, 2},
          {0.2f, 0.1f, 2},
          {0.2f, -0.1f, 2},
          {-0.2f, -0.1f, 2}}},
        {"off the origin",
         {1, 2, 3},
         {-1, 0, 5},
         0.04f,
         0.08f,
         {{0.98f, 1.96f, 3},
          {1.02f, 1.96f, 3},
          {1.02f, 2.04f, 3},
          {0.98f, 2.04f, 3},
          {-1.04f, 0.08f, 5},
          {-0.96f, 0.08f, 5},
          {-0.96f, -0.08f, 5},
          {-1.04f, -0.08f, 5}}},
        {"both ends together",
         {0, 1, 0},
         {0, 1, 0},
         0,
         0,
         std::vector<Vector3>(8, Vector3{0, 1, 0})},
    };
    for (const Case& c : cases) {
        const auto got = CreatMesh::Vertices(c.start, c.end, c.lengh, c.tall);
        for (int i = 0; i < 8; ++i) ExpectNear(got[i], c.corners[i], c.what, i);
    }
}

TEST_F(CreatMeshTest, BuildsTheSilkingMeshInItsOwnSpaceAndShowsIt) {
    CreatMesh* strand = MakeStrand();
    const engine::Transform& t = strand->transform();
    const Vector3 localStart{0.1f, -0.2f, 0.3f}, localEnd{-2, 1, 4};
    // The strand receives world positions, so the mesh matches the local points only if
    // CreateCobweb undoes the object's position, turn and scale.
    strand->startPos = t.TransformPoint(localStart);
    strand->endPos = t.TransformPoint(localEnd);
    strand->CreateCobweb();

    ASSERT_TRUE(strand->mesh);
    EXPECT_EQ(strand->mesh->name, "Silking");
    // Twelve triangles, two for each side, in the order near, top, right, left, far, bottom. The
    // numbers depend on the corner order of Vertices, so changing one means changing the other.
    const std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5, 1, 2, 5, 1, 5, 6,
                                           0, 7, 4, 0, 4, 3, 5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6};
    EXPECT_EQ(strand->mesh->triangles, indices);
    ASSERT_EQ(strand->mesh->vertexCount(), 8);
    EXPECT_EQ(strand->mesh->normals.size(), 8u);
    // These are the lengh and tall set by MakeStrand; the object's scale does not enter them, as
    // the mesh is in local space.
    const auto want = CreatMesh::Vertices(localStart, localEnd, 0.04f, 0.02f);
    for (int i = 0; i < 8; ++i) ExpectNear(strand->mesh->vertices[i], want[i], "local", i);

    auto* filter = strand->gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr) << "the strand shows its mesh through a MeshFilter";
    EXPECT_EQ(filter->mesh, strand->mesh);
}

TEST_F(CreatMeshTest, RebuildsEveryFrameOnlyWhileUpdatingAndEnabled) {
    CreatMesh* strand = MakeStrand();
    const engine::Transform& t = strand->transform();
    strand->startPos = t.TransformPoint({0, 0, 0});
    strand->endPos = t.TransformPoint({0, 0, 1});
    strand->CreateCobweb();
    // Kept only to compare addresses at the end, after the frames have rewritten the corners.
    const engine::Mesh* built = strand->mesh.get();

    // Corner 4 belongs to the far face, which is flat in z, so its z equals that of the strand's
    // end.
    auto farEndZ = [&] { return strand->mesh->vertices[4].z; };
    struct Step {
        const char* what;
        bool upda, enabled;
        float endZ;     // local z the far end is moved to
        float expectZ;  // local z of the far end after the frame
    };
    // The steps run in order on one strand, so each starts from the box the previous one left. The
    // end moves to 5 and then 6 while z stays at the 3 built in the first step, and 7 shows that
    // following resumes.
    const Step steps[] = {
        {"moving end followed", true, true, 3, 3},
        {"upda off keeps the old box", false, true, 5, 3},
        {"disabled keeps the old box", true, false, 6, 3},
        {"back on follows again", true, true, 7, 7},
    };
    for (const Step& s : steps) {
        strand->upda = s.upda;
        strand->SetEnabled(s.enabled);
        strand->endPos = t.TransformPoint({0, 0, s.endZ});
        Frame();
        EXPECT_NEAR(farEndZ(), s.expectZ, 1e-4f) << s.what;
    }
    EXPECT_EQ(strand->mesh.get(), built) << "the same mesh is rewritten, not replaced";
}

TEST_F(CreatMeshTest, AStrandShrunkToNothingKeepsItsLastBox) {
    CreatMesh* strand = MakeStrand();
    const engine::Transform& t = strand->transform();
    strand->startPos = t.TransformPoint({0, 0, 0});
    strand->endPos = t.TransformPoint({0, 0, 2});
    strand->CreateCobweb();
    // A zero scale cannot be inverted, so the world ends no longer have a local position to build
    // from.
    strand->transform().SetLocalScale(Vector3::zero());
    strand->endPos = {9, 9, 9};
    Frame();
    for (const Vector3& v : strand->mesh->vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // The 2 comes from the CreateCobweb call before the shrink, which shows that the frame left
    // the corners alone.
    EXPECT_NEAR(strand->mesh->vertices[4].z, 2, 1e-4f);
}

}  // namespace
