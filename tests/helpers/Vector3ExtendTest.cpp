// Vector3Extend: the "signed angle" is n · (v1 × v2) times the angle, which equals a signed
// angle only for perpendicular unit vectors; the between-point helpers do not clamp.
#include "helpers/Vector3Extend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;

// The square root of one half makes kDiagonal a unit vector, since 0.5 + 0.5 = 1, so its cases
// measure the effect of the angle and not of length.
const float kSin45 = std::sqrt(0.5f);
const Vector3 kDiagonal(kSin45, kSin45, 0);  // 45 degrees from +x, in the xy plane

struct AngleCase {
    const char* name;
    Vector3 v1, v2, n;
    float expected;
};

class GetAngleSigned : public testing::TestWithParam<AngleCase> {};

TEST_P(GetAngleSigned, MatchesTheFormula) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Vector3Extend::GetAngleSigned(c.v1, c.v2, c.n), c.expected, 1e-3f);
}

// Expected values follow from the formula. For (1, 0, 0) and kDiagonal the cross product has z =
// 0.7071, so the result is 0.7071 * 45, about 31.8 and not 45. A normal lying in the plane of both
// vectors makes the dot product, and so the result, zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAngleSigned,
    testing::Values(
        AngleCase{"PerpendicularCounterClockwise", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90.0f},
        AngleCase{"PerpendicularClockwise", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, -90.0f},
        AngleCase{"NormalFlippedFlipsTheSign", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90.0f},
        AngleCase{"FortyFiveApartIsScaledBySin45", {1, 0, 0}, kDiagonal, {0, 0, 1}, 45 * kSin45},
        AngleCase{"FortyFiveApartOtherWay", kDiagonal, {1, 0, 0}, {0, 0, 1}, -45 * kSin45},
        // Lengths are not normalised away: 2 x 3 times 90 degrees.
        AngleCase{"LengthsScaleTheResult", {2, 0, 0}, {0, 3, 0}, {0, 0, 1}, 540.0f},
        AngleCase{"NormalInThePlaneGivesZero", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0.0f}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(Vector3Extend, BetweenPointsAreNotClampedToTheSegment) {
    // The step from start to end is (4, 0, -3), so the points below can be worked out by hand.
    const Vector3 start(1, 2, 3), end(5, 2, 0);  // length 5
    EXPECT_EQ(Vector3Extend::GetBetweenPointPre(start, end, 0.0f), start);
    // A fraction of 0.4 gives (1 + 1.6, 2, 3 - 1.2).
    EXPECT_NEAR(Vector3::Distance(Vector3Extend::GetBetweenPointPre(start, end, 0.4f),
                                  Vector3(2.6f, 2, 1.8f)),
                0.0f, 1e-5f);
    // A fraction above 1 runs past the end: 1.5 times the step gives (1 + 6, 2, 3 - 4.5).
    EXPECT_NEAR(Vector3::Distance(Vector3Extend::GetBetweenPointPre(start, end, 1.5f),
                                  Vector3(7, 2, -1.5f)),
                0.0f, 1e-5f);
    // The Dis variant takes a length instead of a fraction. 2 of 5 units is the fraction 0.4,
    // hence the same point as above.
    EXPECT_NEAR(Vector3::Distance(Vector3Extend::GetBetweenPointDis(start, end, 2.0f),
                                  Vector3(2.6f, 2, 1.8f)),
                0.0f, 1e-5f);
    // Ten units are twice the segment, so the point lies one full segment beyond end.
    EXPECT_NEAR(
        Vector3::Distance(Vector3Extend::GetBetweenPointDis(start, end, 10.0f), Vector3(9, 2, -3)),
        0.0f, 1e-5f);
    // A negative distance walks backwards from start: minus one whole step gives (1 - 4, 2, 3 +
    // 3).
    EXPECT_NEAR(
        Vector3::Distance(Vector3Extend::GetBetweenPointDis(start, end, -5.0f), Vector3(-3, 2, 6)),
        0.0f, 1e-5f);
}

// A segment of zero length has no direction. Dividing by its length would give NaN coordinates,
// which could not compare equal to p.
TEST(Vector3Extend, BetweenPointsOfAnEmptySegmentStayAtTheStart) {
    const Vector3 p(1, 1, 1);
    EXPECT_EQ(Vector3Extend::GetBetweenPointPre(p, p, 0.5f), p);
    EXPECT_EQ(Vector3Extend::GetBetweenPointDis(p, p, 3.0f), p);
}

}  // namespace
