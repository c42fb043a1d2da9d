// Headless runs of the real game that lose their GL context or go to the background part way:
// the last picture is the one an undisturbed run draws (a lost context changes nothing on
// screen; time in the background is no game time).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace silk {
namespace {

TEST(LifecycleOptions, ParseFramesAndRejectMistakes) {
    std::string error;
    const auto good = CommandLine::Parse(
        {"--headless", "--lose-context-at", "80", "--background-at=30:45"}, &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->loseContextAt, 80);
    EXPECT_EQ(good->backgroundAt, 30);
    EXPECT_EQ(good->backgroundFrames, 45);

    struct Bad {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Bad cases[] = {
        {{"--lose-context-at", "0"}, "--lose-context-at needs a frame number > 0, got '0'"},
        {{"--background-at", "30"}, "--background-at needs FRAME:FRAMES, both > 0, got '30'"},
        {{"--background-at", "30:0"}, "--background-at needs FRAME:FRAMES, both > 0, got '30:0'"},
        {{"--background-at", ":5"}, "--background-at needs FRAME:FRAMES, both > 0, got ':5'"},
        {{"--background-at", "3:4:5"}, "--background-at needs FRAME:FRAMES, both > 0, got '3:4:5'"},
    };
    for (const Bad& c : cases) {
        EXPECT_FALSE(CommandLine::Parse(c.args, &error)) << c.args[1];
        EXPECT_EQ(error, c.error);
    }
}

class LifecycleRunTest : public testing::Test {
protected:
    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };

    // A level run with a tap at the start (the heroine sets off), its last frame as a picture.
    Picture Run(const std::string& name, const std::string& extra, std::string* output = nullptr) {
        const std::string png = (dir_ / (name + ".png")).string();
        const std::string script = (dir_ / "tap.txt").string();
        if (!std::filesystem::exists(script)) {
            FILE* f = std::fopen(script.c_str(), "w");
            std::fputs("10 down 270 300\n12 up 270 300\n", f);
            std::fclose(f);
        }
        const testsupport::AppRun run =
            testsupport::RunApp("--headless --input-script '" + script + "' --data-dir '" +
                                (dir_ / name).string() + "' --screenshot '" + png + "' " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        if (output) *output = run.output;
        Picture picture;
        int channels = 0;
        unsigned char* pixels =
            stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4);
        if (!pixels) {
            ADD_FAILURE() << name << ": no picture\n" << run.output;
            return picture;
        }
        picture.rgba.assign(pixels, pixels + size_t(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
        return picture;
    }

    // Channel values further apart than 1.
    static int Differences(const Picture& a, const Picture& b) {
        if (a.rgba.size() != b.rgba.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(a.rgba[i] - b.rgba[i]) > 1;
        return n;
    }

    testsupport::TempDir dir_{"silk-lifecycle-run"};
};

TEST_F(LifecycleRunTest, ALostContextLeavesThePictureAsItWas) {
    const Picture plain = Run("plain", "--frames 120");
    std::string output;
    const Picture lost = Run("lost", "--frames 120 --lose-context-at 80", &output);
    EXPECT_NE(output.find("made a new GL context"), std::string::npos) << output;
    ASSERT_FALSE(plain.rgba.empty());
    EXPECT_EQ(Differences(plain, lost), 0);
}

TEST_F(LifecycleRunTest, FramesInTheBackgroundAreNoGameTime) {
    const Picture plain = Run("plain", "--frames 120");
    // 30 frames away, then 90 more played: the same 120 frames of play as the plain run...
    std::string output;
    const Picture away = Run("away", "--frames 150 --background-at 30:30", &output);
    EXPECT_NE(output.find("in the background"), std::string::npos) << output;
    EXPECT_NE(output.find("back in the foreground"), std::string::npos) << output;
    ASSERT_FALSE(plain.rgba.empty());
    EXPECT_EQ(Differences(plain, away), 0);
    // ...which a run that played all 150 frames does not match: the level moves meanwhile.
    EXPECT_GT(Differences(plain, Run("longer", "--frames 150")), 1000);
}

}  // namespace
}  // namespace silk
