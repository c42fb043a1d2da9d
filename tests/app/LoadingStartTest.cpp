// The app starts on the loading screen: the game scene comes in behind it and its frames are
// the ones counted (--frames N plays N frames of the game, a screenshot shows the game); an ad
// service that fails to start delays the game by the bounded wait and one warning, never stops
// it; --scene still starts any scene directly.
#include <gtest/gtest.h>

#include <string>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunApp;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(LoadingStart, TheGameSceneComesInBehindTheLoadingScreenAndItsFramesAreCounted) {
    const testsupport::TempDir dir("silk-loading-start");
    struct Case {
        const char* name;
        std::string extra;
        int warnings;
    };
    const Case cases[] = {{"ads ready", "", 0}, {"ads never ready", " --sdk-fail", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run =
            RunApp("--headless --frames 5 --data-dir '" + (dir / c.name).string() + "'" + c.extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const size_t activated = run.output.find("scene Scenes/Game activated");
        const size_t built = run.output.find("LevelManager: level 1");
        ASSERT_NE(activated, std::string::npos) << run.output;
        ASSERT_NE(built, std::string::npos) << run.output;
        EXPECT_LT(activated, built) << "the level is built in the game scene, after the change";
        EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
        EXPECT_EQ(Count(run.output, "the ad service was not ready"), c.warnings) << run.output;
    }
}

TEST(LoadingStart, AnExplicitSceneStartsDirectlyWithItsOwnFrames) {
    const testsupport::TempDir dir("silk-loading-direct");
    const auto run = RunApp("--headless --frames 5 --scene Scenes/Game --data-dir '" +
                            (dir / "d").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("activated"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LevelManager: level 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
}

}  // namespace
