// KelRandom: a seed replays the same draws; integer ranges exclude the upper bound, float
// ranges include both bounds.
#include "helpers/KelRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// Checks a seeded random source for repeatable draws and for the edges of its integer and float
// ranges. Draws advance a state shared by both kinds of range, and Seed resets it, so every test
// seeds before it draws. The range tests collect many draws and look at the values or extremes
// they reached.
TEST(KelRandom, SameSeedReplaysTheSameDraws) {
    // Mixes integer and float draws, 40 in all, so a replay must match across both kinds in order.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(KelRandom::Range(0, 1000)));
            out.push_back(KelRandom::Range(-1.0f, 1.0f));
        }
        return out;
    };
    KelRandom::Seed(1234);
    std::vector<float> first = draw();
    KelRandom::Seed(1234);
    EXPECT_EQ(draw(), first);
    KelRandom::Seed(4321);
    EXPECT_NE(draw(), first);
}

struct IntRangeCase {
    int min, max;
    std::set<int> expected;  // every value that may come out, and all of them do
};

class KelRandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(KelRandomIntRange, GivesEveryValueFromMinUpToButExcludingMax) {
    const IntRangeCase& c = GetParam();
    KelRandom::Seed(7);
    std::set<int> seen;
    // At most four values are possible, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) seen.insert(KelRandom::Range(c.min, c.max));
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, KelRandomIntRange,
                         testing::Values(IntRangeCase{3, 7, {3, 4, 5, 6}},
                                         IntRangeCase{-2, 1, {-2, -1, 0}}, IntRangeCase{5, 6, {5}},
                                         IntRangeCase{5, 5, {5}},    // empty range: min
                                         IntRangeCase{9, 2, {9}}));  // reversed: min

// The width, INT_MAX - INT_MIN, does not fit in an int; draws of both signs show that the range
// was not cut short.
TEST(KelRandom, FullIntRangeDoesNotOverflow) {
    KelRandom::Seed(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        int v = KelRandom::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(KelRandom, FloatRangeStaysWithinBothBoundsEitherWayRound) {
    KelRandom::Seed(3);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 5000; ++i) {
        float a = KelRandom::Range(-2.5f, 4.0f);
        float b = KelRandom::Range(4.0f, -2.5f);
        ASSERT_GE(a, -2.5f);
        ASSERT_LE(a, 4.0f);
        ASSERT_GE(b, -2.5f);
        ASSERT_LE(b, 4.0f);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    // A strip 0.1 wide in a range of 6.5 should catch about 77 of 5000 draws.
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, 3.9f);
    EXPECT_EQ(KelRandom::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
