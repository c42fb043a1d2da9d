// Rotation conventions the content relies on: Euler degrees applied z, x, y with +z forward.
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {

// Pins down the rotation conventions by turning known axes and comparing where they land, then
// checks that transform matrices can be undone. Results are compared by their effect or by the
// angle between rotations, within small tolerances, because float trigonometry is not exact and
// different Euler angles can describe the same rotation.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Quaternion, EulerTurnsTheAxesAsAuthored) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The last two cases fix the order. For {90, 90, 0}, x takes up to forward and y takes forward
    // to right; with y first, up would end at forward. For {0, 90, 90}, z takes right to up and y
    // leaves it there; with y first it would end pointing back.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll left
        {{90, 90, 0}, Vector3::up(), Vector3::right()},      // x first, then y
        {{0, 90, 90}, Vector3::right(), Vector3::up()},      // z first, then y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{10, 20, 30}, {-30, 200, 5}, {89, 45, 0}, {0, 0, 0}, {270, 10, 350}};
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares rotations, not angles: -30 comes back as 330, and at a pitch of 270 yaw and
        // roll turn about the same line, so 10 and 350 cannot be told apart.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
        Vector3 out = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
    }
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKept) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(q * Vector3::up(), Vector3::up());
    // Straight up: still a valid rotation that faces up.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3::right(),
               Vector3::forward());
    // Opposite vectors have a zero cross product, so the half turn needs an axis found some other
    // way.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::right(),
               Vector3::left());
}

TEST(Quaternion, SlerpAndRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    // The gap is 90 degrees, so a 120 degree step must stop exactly on b instead of overshooting.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 120.0f), b);
}

TEST(Matrix4x4, TrsInverseRoundTrip) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    Vector3 p(0.5f, -1, 2);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // The affine shortcut agrees with the general inverse, also for a sheared chain (a rotated
    // child under a non-uniformly scaled parent).
    const Matrix4x4 chain = m * Matrix4x4::TRS({-1, 0, 2}, Quaternion::Euler(0, 45, 5), {1, 2, 1});
    const Matrix4x4 general = chain.inverse(), affine = chain.inverseAffine();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(affine.m[i], general.m[i], 1e-5f) << i;
    // An x scale of 0 flattens space, so no inverse exists. Getting p back unchanged shows that
    // the (1, 1, 1) translation is dropped as well.
    ExpectNear(Matrix4x4::TRS({1, 1, 1}, Quaternion::identity(), {0, 1, 1})
                   .inverseAffine()
                   .MultiplyPoint3x4(p),
               p);  // singular: identity
}
