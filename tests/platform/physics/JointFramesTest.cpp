// JointFrames: the constraint frames every joint (and the physics benchmark's bare-Bullet
// baseline) is built from.
#include "platform/physics/JointFrames.h"

#include <gtest/gtest.h>

#include <LinearMath/btMatrix3x3.h>

#include <cmath>

using namespace engine;

namespace {

TEST(JointFrames, AxesAreAProperRotationEvenForDegenerateAxes) {
    struct Case {
        const char* name;
        Vector3 axis, secondary;
        Vector3 expectedX;
    };
    // The joint axis always wins: it is normalised, so {0, 0, 2} gives {0, 0, 1}, and a secondary
    // that leans on it or runs along it does not move it. Without an axis the x axis stands in.
    const Case cases[] = {
        {"ordinary", {0, 0, 2}, {0, 1, 0}, {0, 0, 1}},
        {"secondary leaning on the axis", {1, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {"secondary along the axis", {0, 1, 0}, {0, 3, 0}, {0, 1, 0}},
        {"secondary along the x axis", {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
        {"no secondary", {0, 0, 1}, {0, 0, 0}, {0, 0, 1}},
        {"no axis", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {"nothing at all", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const btQuaternion q = JointFrames::Axes(c.axis, c.secondary);
        // Normalising a zero vector or the cross product of parallel ones divides by zero, so the
        // degenerate cases could yield NaN. Stopping here keeps that from blurring the checks
        // below.
        ASSERT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
                    std::isfinite(q.w()));
        EXPECT_NEAR(q.length(), 1.0f, 1e-5f);
        const btMatrix3x3 m(q);
        // The columns are the frame's own axes after the rotation, and the first is the joint
        // axis.
        const btVector3 x = m.getColumn(0), y = m.getColumn(1), z = m.getColumn(2);
        EXPECT_NEAR(x.distance(btVector3(c.expectedX.x, c.expectedX.y, c.expectedX.z)), 0, 1e-5f);
        EXPECT_NEAR(x.dot(y), 0, 1e-5f);
        EXPECT_NEAR(x.cross(y).distance(z), 0, 1e-5f) << "right-handed";
    }
}

TEST(JointFrames, BothFramesMeetAtTheAnchorInTheRestPose) {
    const btQuaternion ownRotation(btVector3(0, 1, 0), 0.7f);
    const btQuaternion connRotation(btVector3(1, 0, 0), -0.4f);
    const JointFrames::Pose own{{1, 2, 3}, ownRotation};
    const JointFrames::Pose conn{{0, 1, 0}, connRotation};
    const btVector3 anchor(1, 2.5f, 3);
    // The own body's rotation seen from the connected one: connRotation * rest gives ownRotation
    // back, so the bodies stand exactly in their rest pose.
    const btQuaternion rest = connRotation.inverse() * ownRotation;
    const JointFrames f =
        JointFrames::Build(own, &conn, anchor, anchor, rest, {1, 0, 0}, {0, 1, 0});
    // Seen from the world, the frame held by each body is the same frame.
    const btTransform fromOwn = btTransform(own.rotation, own.position) * f.inOwn;
    // Body to world times frame to body gives the frame in world space.
    const btTransform fromConn = btTransform(conn.rotation, conn.position) * f.inConnected;
    EXPECT_NEAR(fromOwn.getOrigin().distance(anchor), 0, 1e-5f);
    EXPECT_NEAR(fromConn.getOrigin().distance(anchor), 0, 1e-5f);
    // Measures the shortest angle because q and -q are the same rotation. The tolerance is wider
    // than for positions, since an arc cosine near 1 magnifies rounding.
    EXPECT_NEAR(fromOwn.getRotation().angleShortestPath(fromConn.getRotation()), 0, 1e-4f);

    // Held by the world, the connected frame is in world space.
    const JointFrames world =
        JointFrames::Build(own, nullptr, anchor, anchor, ownRotation, {1, 0, 0}, {0, 1, 0});
    // No body transform is applied here, unlike above, and the rest rotation passed in is the
    // body's world rotation.
    EXPECT_NEAR(world.inConnected.getOrigin().distance(anchor), 0, 1e-5f);
    EXPECT_NEAR(world.inConnected.getRotation().angleShortestPath(fromOwn.getRotation()), 0, 1e-4f);
}

}  // namespace
