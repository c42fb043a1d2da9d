// RenderSummary: the run's render line from known frames, and the line the real binary prints.
#include "app/RenderSummary.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace silk {
namespace {

TEST(RenderSummary, PercentilesAreRanksOfTheSortedFrames) {
    RenderSummary summary;
    // Frames added out of order: draws 100 down to 1, triangles ten times that, switches half.
    for (int i = 100; i >= 1; --i) summary.Add({i, 10 * i, i / 2, 0});
    // Rank floor(0.5 * 99) = 49 and floor(0.99 * 99) = 98 of 1..100.
    EXPECT_EQ(summary.Line(),
              "render: 100 frames drawn; draws p50 50 p99 99; triangles p50 500 p99 990; program "
              "switches p50 25");
}

TEST(RenderSummary, OneFrameIsEveryPercentileAndNoFrameIsNoLine) {
    RenderSummary summary;
    EXPECT_EQ(summary.Line(), "");
    summary.Add({7, 3000000000LL, 4, 2});
    EXPECT_EQ(summary.Line(),
              "render: 1 frames drawn; draws p50 7 p99 7; triangles p50 3000000000 p99 "
              "3000000000; program switches p50 4");
}

// The real binary: a headless bot draws (and sums up) only what it is asked to draw.
TEST(RenderSummary, HeadlessRunsPrintTheLineForTheFramesTheyDraw) {
    const std::regex line(
        R"((^|\n)render: (\d+) frames drawn; draws p50 \d+ p99 \d+; triangles p50 \d+ p99 \d+; )"
        R"(program switches p50 \d+\n)");
    struct Case {
        std::string args;
        int framesDrawn;  // -1: no line at all
    } cases[] = {
        {"--headless --bot --draw --frames 30", 30},
        {"--headless --bot --frames 30", -1},
        {"--headless --bot --frames 30 --screenshot shot.png", 1},
        {"--headless --frames 20", 20},
    };
    for (const Case& c : cases) {
        testsupport::TempDir data("silk-figures");
        const testsupport::AppRun run =
            testsupport::RunApp("--data-dir '" + data.Path().string() + "' " + c.args,
                                "cd '" + data.Path().string() + "' &&");
        ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
        std::smatch m;
        if (c.framesDrawn < 0) {
            EXPECT_EQ(run.output.find("render:"), std::string::npos) << c.args << "\n"
                                                                     << run.output;
            continue;
        }
        ASSERT_TRUE(std::regex_search(run.output, m, line)) << c.args << "\n" << run.output;
        EXPECT_EQ(std::stoi(m[2].str()), c.framesDrawn) << c.args;
    }
}

}  // namespace
}  // namespace silk
