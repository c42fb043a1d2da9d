// Mesh: the primitives' sizes, outward normals and one winding rule; RecalculateNormals on
// shared and split corners; Wavefront .obj reading and its errors.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Checks the geometry that meshes are built from, whether made as primitives, filled by hand or
// read from a model file. One parameterised test runs for each PrimitiveCase and compares the mesh
// with the expected size and normals. The tests after it cover shared and split normals, bounds
// and index checks, and ObjTest writes model text to a temporary folder and loads it back. The
// rule that the cross product of a triangle's edges points out of its front face is checked for
// primitives and for a loaded quad alike.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;  // of the bounds
    bool flat;     // every normal is the same
    Vector3 flatNormal;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheUnitSizeOutwardNormalsAndFrontFacesWoundOneWay) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(c.type);
    ASSERT_TRUE(mesh->IsValid());
    // The loops below index the normals by vertex number, so a size mismatch has to end the test
    // here.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->triangles.size() % 3, 0u);

    const Bounds& b = mesh->bounds();
    EXPECT_LT(Vector3::Distance(b.size(), c.size), 1e-4f);
    // The outward check below relies on the shape being centred on the origin.
    EXPECT_LT(b.center.magnitude(), 1e-4f);

    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& n = mesh->normals[i];
        ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f) << "vertex " << i;
        // A flat shape passes through the origin, so its normals are at right angles to its
        // vertices: (5, 0, 5) with (0, 1, 0) gives a dot product of 0. Its normals are compared
        // with the known one instead.
        if (c.flat) {
            ASSERT_LT(Vector3::Distance(n, c.flatNormal), 1e-5f) << "vertex " << i;
        } else {
            // Closed convex shapes around the origin: normals point away from the centre.
            ASSERT_GT(Vector3::Dot(n, mesh->vertices[i]), 0.0f) << "vertex " << i;
        }
    }
    // The engine's winding: Cross(b - a, c - a) points out of the front face.
    for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const Vector3& p0 = mesh->vertices[mesh->triangles[t]];
        const Vector3& p1 = mesh->vertices[mesh->triangles[t + 1]];
        const Vector3& p2 = mesh->vertices[mesh->triangles[t + 2]];
        const Vector3 face = Vector3::Cross(p1 - p0, p2 - p0);
        // A triangle without area (a pole's sliver) costs a draw and shows nothing.
        ASSERT_GT(face.magnitude(), 1e-6f) << "triangle " << t / 3 << " has no area";
        // The first corner's normal stands for the triangle. On a round shape it is not quite the
        // face's direction, but it has to lie on the same side.
        ASSERT_GT(Vector3::Dot(face, mesh->normals[mesh->triangles[t]]), 0.0f)
            << "triangle " << t / 3;
    }
}

// Each entry runs as a test of its own. The four solid shapes leave the last field empty, as it is
// read only for flat ones.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, false, {}},
                    PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, false, {}},
                    PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, false, {}},
                    PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, false, {}},
                    PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, true, {0, 1, 0}},
                    PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, true, {0, 0, -1}}));

TEST(MeshTest, CubeHasTwentyFourVerticesAndTwelveTriangles) {
    std::shared_ptr<Mesh> cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // Six faces with four corners each, not shared between faces, so that each face can have its
    // own normal. Two triangles per face make 12, or 36 indices.
    EXPECT_EQ(cube->vertices.size(), 24u);
    EXPECT_EQ(cube->triangles.size(), 36u);
}

TEST(MeshTest, CreatePrimitiveReturnsAnIndependentCopy) {
    std::shared_ptr<Mesh> mine = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // Moves a corner well outside the cube, so the shared mesh would show it if the two had the
    // same data.
    mine->vertices[0] = {9, 9, 9};
    EXPECT_NE(Mesh::SharedPrimitive(PrimitiveType::Cube)->vertices[0], mine->vertices[0]);
}

TEST(MeshTest, RecalculateNormalsAveragesSharedCornersAndKeepsSplitOnesFlat) {
    // An eight-corner box (the web strand's shape): each corner is shared by three faces, so
    // its normal leans out along the diagonal.
    Mesh box;
    // The bits of i choose the sides: 1 for x, 2 for y, 4 for z. Corner 5 is therefore (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i) {
        box.vertices.push_back(
            {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    const std::shared_ptr<Mesh> cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // The primitive's triangles, re-indexed onto the shared corners.
    for (uint32_t index : cube->triangles) {
        const Vector3& p = cube->vertices[index];
        // Turns a position back into its corner number from the signs, so (0.5, -0.5, 0.5) gives 1
        // + 0 + 4 = 5. No cube corner has a coordinate of 0, so the sign is enough.
        box.triangles.push_back((p.x > 0 ? 1u : 0u) | (p.y > 0 ? 2u : 0u) | (p.z > 0 ? 4u : 0u));
    }
    box.RecalculateNormals();
    for (size_t i = 0; i < 8; ++i) {
        // For a box centred on the origin, the diagonal through a corner is that corner's own
        // direction, about 0.577 on each axis.
        EXPECT_LT(Vector3::Distance(box.normals[i], box.vertices[i].normalized()), 1e-4f) << i;
    }

    // The split cube gets its face normals back.
    std::shared_ptr<Mesh> split = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // A copy, taken before the normals are cleared, to compare the recalculated ones with.
    const std::vector<Vector3> original = split->normals;
    split->normals.clear();
    split->RecalculateNormals();
    for (size_t i = 0; i < original.size(); ++i) {
        // Each vertex belongs to one face here, so there is nothing to average with and the face's
        // normal comes out.
        EXPECT_LT(Vector3::Distance(split->normals[i], original[i]), 1e-5f) << i;
    }
}

TEST(MeshTest, BoundsFollowRecalculateAndClear) {
    Mesh m;
    m.vertices = {{-1, 0, 2}, {3, -2, 2}, {0, 5, -4}};
    m.triangles = {0, 1, 2};
    // The vertices were written directly, so the bounds are brought up to date by this call. They
    // take the least and greatest value per axis: y values 0, -2 and 5 give -2 and 5.
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, -4));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 5, 2));
    m.Clear();
    // A mesh without content does not count as valid, and its bounds shrink to zero size.
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.bounds().size(), Vector3::zero());
}

TEST(MeshTest, IndicesPastTheVerticesMakeTheMeshInvalid) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range. Correcting it
    // makes the same mesh valid again, so the answer is worked out from the present data.
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.IsValid());
    m.triangles = {0, 1, 2};
    EXPECT_TRUE(m.IsValid());
}

class ObjTest : public testing::Test {
protected:
    // Uses one file name throughout, so a second call replaces the first model and a text has to
    // be loaded before the next is written. The stream is closed before the path is returned.
    std::filesystem::path Write(const std::string& text) {
        const auto path = dir_.Path() / "model.obj";
        std::ofstream(path) << text;
        return path;
    }
    testsupport::TempDir dir_;
};

TEST_F(ObjTest, ReadsAQuadAsTwoTrianglesMirroredIntoOurHandedness) {
    // A unit square in the file's x-y plane facing +z (counter-clockwise, right-handed).
    const auto path = Write(
        "# square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
    std::shared_ptr<Mesh> mesh = Mesh::LoadObj(path);
    ASSERT_TRUE(mesh);
    // The four corners are reused by both triangles, which gives 4 vertices for 6 indices.
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->triangles.size(), 6u);
    EXPECT_EQ(mesh->vertices[1], Vector3(-1, 0, 0)) << "x mirrored";
    EXPECT_EQ(mesh->uv[2], Vector2(1, 1));
    for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const Vector3& a = mesh->vertices[mesh->triangles[t]];
        const Vector3& b = mesh->vertices[mesh->triangles[t + 1]];
        const Vector3& c = mesh->vertices[mesh->triangles[t + 2]];
        // Mirroring x alone would turn the face round: (0,0,0), (-1,0,0), (-1,1,0) has its cross
        // product along -z, against the normal of +z. The corner order has to be reversed as well
        // for this to hold.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), mesh->normals[0]), 0.0f);
    }
}

TEST_F(ObjTest, MissingNormalsAreComputedAndNegativeIndicesCountBack) {
    // Negative indices count from the last vertex read, so -3 -2 -1 means the same as 1 2 3 here.
    std::shared_ptr<Mesh> mesh = Mesh::LoadObj(Write("v 0 0 0\nv 0 1 0\nv 1 0 0\nf -3 -2 -1\n"));
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->normals.size(), 3u);
    // The triangle lies in the plane z = 0, so its normal runs along z. The sign is left open
    // here.
    EXPECT_NEAR(std::fabs(mesh->normals[0].z), 1.0f, 1e-5f);
    EXPECT_TRUE(mesh->uv.empty());
}

// Exporters on Windows end lines with "\r\n" and may leave a corner's middle part empty.
TEST_F(ObjTest, WindowsLineEndsAndCornersWithoutATextureCoordinateRead) {
    std::shared_ptr<Mesh> mesh =
        Mesh::LoadObj(Write("v 0 0 0\r\nv 0 1 0\r\nv 1 0 0\r\nvn 0 0 1\r\nf 1//1 2//1 3//1\r\n"));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangles.size(), 3u);
    // The last corner is followed by the carriage return, which must not become part of its normal
    // index.
    EXPECT_EQ(mesh->normals[0], Vector3(0, 0, 1));
    EXPECT_EQ(mesh->vertices[2], Vector3(-1, 0, 0));
}

TEST_F(ObjTest, BrokenFilesLogOneLineAndLoadAsNull) {
    struct Case {
        const char* text;
        // A fragment of the expected message. Numbers have to be read to their end, so "1x" is
        // refused rather than taken as 1, and a corner may have at most three parts.
        const char* message;
    } cases[] = {
        {"v 0 0\n", "a vertex needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "a face needs three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n", "points past the data"},
        {"v 0 0 0\nf a b c\n", "bad face corner"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1x 2 3\n", "bad face corner '1x'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1/1 2 3\n", "bad face corner"},
        {"v 0 0 zero\n", "a vertex needs three numbers"},
        {"# nothing\n", "the model has no faces"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Mesh::LoadObj(Write(c.text))) << c.text;
        // Reading stops with a single message per broken file, and the result is null rather than
        // a partial mesh.
        EXPECT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.message)) << c.text;
    }
    LogCapture log;
    // This name is not written by the test, so opening the file fails, which has its own message.
    EXPECT_FALSE(Mesh::LoadObj(dir_.Path() / "absent.obj"));
    EXPECT_TRUE(log.Contains("cannot open the model"));
}

}  // namespace
}  // namespace engine
