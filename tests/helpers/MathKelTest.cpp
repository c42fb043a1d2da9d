// MathKel: Percent's edges (100 always, a negative never, 0 about one time in a hundred) over
// many seeded draws, and uniform picks from lists.
#include "helpers/MathKel.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "helpers/KelRandom.h"
#include "platform/foundation/Log.h"

namespace {

using VornFramework::MathKel;

// Checks a percentage roll and a random pick from a list by counting outcomes over many draws.
// Fixed seeds make the counts repeat from run to run, so a tolerance does not pass once and fail
// the next time. An empty list leaves nothing to count, so there the returned value and the
// captured log are compared instead.
constexpr int kDraws = 100000;

struct PercentCase {
    int percent;
    // Both bounds are inclusive; equal bounds demand an exact count.
    int minTrue, maxTrue;  // of kDraws
};

class MathKelPercent : public testing::TestWithParam<PercentCase> {};

// From 0 to 99 the expected share is percent + 1 in 100: 49 gives about 50000 of the 100000 draws.
TEST_P(MathKelPercent, IsTrueAsOftenAsItsNumberSays) {
    const PercentCase& c = GetParam();
    KelRandom::Seed(2024);
    int trues = 0;
    for (int i = 0; i < kDraws; ++i) trues += MathKel::Percent(c.percent) ? 1 : 0;
    EXPECT_GE(trues, c.minTrue) << "Percent(" << c.percent << ")";
    EXPECT_LE(trues, c.maxTrue) << "Percent(" << c.percent << ")";
}

// The ranges are about five standard deviations wide around the expected count.
INSTANTIATE_TEST_SUITE_P(Edges, MathKelPercent,
                         testing::Values(PercentCase{100, kDraws, kDraws},
                                         PercentCase{250, kDraws, kDraws}, PercentCase{-1, 0, 0},
                                         PercentCase{0, 850, 1150},        // 1 in 100
                                         PercentCase{99, kDraws, kDraws},  // 99 >= every draw
                                         PercentCase{49, 49200, 50800}));  // 50 in 100

TEST(MathKel, GetRandomValuePicksEveryElementAboutEquallyOften) {
    KelRandom::Seed(99);
    const std::vector<std::string> names = {"shark", "boss", "grunt", "drone"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 40000; ++i) ++counts[MathKel::GetRandomValue(names)];
    // A name that was never picked has no entry, so the loop below would not notice it; the size
    // check does.
    ASSERT_EQ(counts.size(), names.size());
    for (const auto& [name, n] : counts) {
        // Four names share 40000 draws, so each is expected 10000 times, give or take 500.
        EXPECT_GT(n, 9500) << name;
        EXPECT_LT(n, 10500) << name;
    }

    const std::array<int, 3> fixed = {7, 8, 9};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[MathKel::GetRandomValue(std::span<const int>(fixed))];
    EXPECT_EQ(seen.size(), 3u);
}

TEST(MathKel, GetRandomValueOfAnEmptyListIsLoggedAndDefault) {
    // Must exist before the calls below, so that it catches the error each of them logs.
    engine::LogCapture log;
    EXPECT_EQ(MathKel::GetRandomValue(std::vector<int>{}), 0);
    EXPECT_EQ(MathKel::GetRandomValue(std::vector<std::string>{}), "");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count("GetRandomValue was given no values to pick from"), 2);
}

}  // namespace
