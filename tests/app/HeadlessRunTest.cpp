// Runs the real game binary: headless screenshot runs, input scripts, exit codes, window mode.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Application.h"
#include "platform/services/KeyValueStore.h"
#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace silk {
namespace {

namespace fs = std::filesystem;

using testsupport::RunApp;
using RunResult = testsupport::AppRun;

// Starts the real game binary with scripts and output paths in a temporary directory, then checks
// its exit code, its output and the pictures it leaves behind. Write puts an input script in that
// directory and hands back a path ready for the command line, while Path gives the bare path for
// files the test opens itself. Exit code 0 stands for a finished run, 1 for a failed display or
// screenshot and 2 for bad input. Screenshots are decoded and compared with the clear colour, to
// tell an empty picture from a drawn scene.
bool OnPath(const char* tool) {
    // The status is 0 when the shell finds the tool. The name goes into the command unquoted, so
    // it has to be a plain program name.
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class HeadlessRunTest : public testing::Test {
protected:
    // Writes a file into the test's directory; returns its quoted path for a command line.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        // The quotes keep a path with spaces together as one argument. Path adds none, so callers
        // that put its result on a command line add their own.
        return "'" + (dir_ / name).string() + "'";
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    testsupport::TempDir dir_{"silk-run"};
};

uint32_t BigEndian32(const unsigned char* p) {
    // PNG stores integers with the highest byte first: 00 00 02 1C is 2 * 256 + 28 = 540. The
    // bytes are widened before the shift because a byte would otherwise become a signed int, and
    // 0x80 or more shifted by 24 would run into its sign bit.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

TEST_F(HeadlessRunTest, MissingSceneStillRunsAndShotsAFullScreenPngOfTheClearColour) {
    const std::string png = Path("out.png");
    const RunResult run =
        RunApp("--headless --frames 120 --scene No/Such/Scene --screenshot '" + png + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 120 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("No/Such/Scene"), std::string::npos) << "the missing scene is named";

    // These 24 bytes reach just past the picture size: 8 of signature, 4 of chunk length, the
    // chunk type at 12, the width at 16 and the height at 20. Zeroed first, the buffer fails the
    // signature check if the file is absent or short.
    unsigned char header[24] = {};
    std::ifstream(png, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_EQ(std::memcmp(header, signature, 8), 0) << "not a PNG";
    EXPECT_EQ(std::memcmp(header + 12, "IHDR", 4), 0);
    EXPECT_EQ(BigEndian32(header + 16), 540u);
    EXPECT_EQ(BigEndian32(header + 20), 960u);

    int width = 0, height = 0, channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which is why the
    // loops step by 4. The value put in channels is the file's own count.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    // Counts channel values, not pixels. One check after the loop avoids up to 540 * 960 * 4 =
    // 2073600 separate failure messages.
    int wrong = 0;
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Adding 0.5 before the cut rounds to the nearest byte: 0.5 * 255 = 127.5 gives 128.
            // The tolerance of 1 below allows for a renderer that rounds the other way.
            const int expected = static_cast<int>(Application::kSkyBlue[c] * 255.0f + 0.5f);
            if (std::abs(pixels[i * 4 + c] - expected) > 1) ++wrong;
        }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(wrong, 0) << "channel values differ from the clear colour";
}

TEST_F(HeadlessRunTest, SizeSetsTheScreenTheScreenshotAndTheScriptsBounds) {
    const std::string png = Path("tablet.png");
    const RunResult run = RunApp("--headless --frames 3 --size 720x960 --screenshot '" + png +
                                 "' --input-script " + Write("wide.txt", "0 down 700 10\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("720x960 headless"), std::string::npos) << run.output;
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(png.c_str(), &width, &height, &channels)) << stbi_failure_reason();
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 960);

    // The same point is off a narrower screen.
    const RunResult narrow = RunApp("--headless --frames 3 --size 432x960 --input-script " +
                                    Write("wide.txt", "0 down 700 10\n"));
    EXPECT_EQ(narrow.exitCode, 2) << narrow.output;
    EXPECT_NE(narrow.output.find("line 1: point (700, 10) is outside the 432x960 screen"),
              std::string::npos)
        << narrow.output;
}

TEST_F(HeadlessRunTest, ScriptedEscapeDoesNotEndAHeadlessRun) {
    // Escape belongs to the game there (pause menu); only a window quits on it.
    const RunResult run = RunApp("--headless --frames 10 --input-script " +
                                 Write("esc.txt", "0 down 10 10\n1 up 10 10\n2 key Escape\n"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Escape comes at frame 2, so a run that quit on it would report fewer than 10 frames.
    EXPECT_NE(run.output.find("ran 10 frames"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, BrokenOrMissingInputScriptsExitWithTwoAndNameTheProblem) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --input-script " + Write("broken.txt", "0 down 10 10\n\n1 jump 3 3\n"),
         "broken.txt: line 3: unknown event 'jump'"},
        {"--headless --input-script '" + Path("absent.txt") + "'",
         "absent.txt: cannot open the input script"},
        {"--headless --input-script '" + dir_.Path().string() + "'",
         "is a directory, not an input script"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunApp(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(HeadlessRunTest, ASecondRunStartsAtTheLevelTheFirstRunReached) {
    // The debug win key passes level 1; the number is saved at the win.
    const std::string data = "'" + Path("data") + "'";
    const RunResult first = RunApp("--headless --frames 30 --data-dir " + data +
                                   " --input-script " + Write("win.txt", "10 key M\n"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Without this check the second run could show level 2 merely because the first had started
    // there.
    EXPECT_NE(first.output.find("level 1: Meadow_1"), std::string::npos) << first.output;

    // No script is given this time; the shared data directory is all that links the two runs.
    const RunResult second = RunApp("--headless --frames 5 --data-dir " + data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("level 2: Harbor_1"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("level 1:"), std::string::npos) << second.output;
}

// A level moved on by a debug key while its end screens show goes one level on, not two: the
// celebration does not open a victory screen for a level that is no longer over. (A missing end
// screen's go-on is tested in the game flow tests.)
TEST_F(HeadlessRunTest, ADebugKeyDuringTheEndScreensMovesOnOneLevel) {
    struct Case {
        const char* name;
        const char* script;
        const char* then;  // the level the run must reach
        const char* never;
    };
    for (const Case& c : {Case{"a debug key first: one level on, not two", "10 key M\n100 key N\n",
                               "level 3:", "level 4:"}}) {
        SCOPED_TRACE(c.name);
        const RunResult run = RunApp("--headless --frames 400 --data-dir '" + Path(c.name) +
                                     "' --input-script " + Write("end.txt", c.script));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.then), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.never), std::string::npos) << run.output;
    }
}

// Killed the moment the completed notice is in the publisher's log, the game has already saved
// the next level: the store and the log agree, and the next start plays level 2.
TEST_F(HeadlessRunTest, AKillRightAfterTheCompletedNoticeKeepsTheLevelItReported) {
    const fs::path data = Path("data");
    fs::create_directories(data);
    const fs::path events = data / "publisher_events.jsonl";
    Write("skip.txt", "10 key N\n");
    const std::string script = Path("skip.txt");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(SILK_APP_PATH, SILK_APP_PATH, "--headless", "--frames", "1000000", "--data-dir",
              data.c_str(), "--input-script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (log.find("level_completed") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && waitpid(child, nullptr, WNOHANG) == 0) {
        std::ifstream in(events);
        log.assign(std::istreambuf_iterator<char>(in), {});
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_NE(log.find("\"event\":\"level_completed\",\"level\":1"), std::string::npos) << log;

    EXPECT_EQ(engine::KeyValueStore::Open(data / "prefs.db")->GetInt("Level", 1), 2);
    const RunResult next = RunApp("--headless --frames 5 --data-dir '" + data.string() + "'");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("level 2: Harbor_1"), std::string::npos) << next.output;
}

TEST_F(HeadlessRunTest, UnwritableScreenshotFailsTheRun) {
    // The parent directories do not exist, so the file cannot be created. The frames themselves
    // run normally, and the failure is reported as 1 rather than the 2 of a bad command line.
    const RunResult run =
        RunApp("--headless --frames 2 --screenshot '" + Path("no/such/dir/out.png") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, WindowModeQuitsOnEscapeAndTakesTheScreenshotAnyway) {
    // The offscreen driver stands in for a display when the environment asks for it.
    const std::string png = Path("quit.png");
    const RunResult run = RunApp("--frames 30 --screenshot '" + png + "' --input-script " +
                                     Write("esc.txt", "2 key Escape\n"),
                                 "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The key at frame 2 cuts the 30 requested frames short, and the picture must still be written
    // on that early way out.
    EXPECT_NE(run.output.find("ran 2 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(png)) << run.output;
}

TEST_F(HeadlessRunTest, OnlyAWindowRunLooksForAVibratorAndSaysOnceWhatItFound) {
    // The in-game screen's settings button (top left, taking taps once the start screen is
    // up) opens the settings with a button's feedback, and the screen gives its own: two light
    // vibrations.
    // A window run takes real time per frame, so the taps go on until the screen takes one.
    std::string taps;
    for (int frame = 40; frame < 150; frame += 10) {
        taps +=
            std::to_string(frame) + " down 50 910\n" + std::to_string(frame + 1) + " up 50 910\n";
    }
    const std::string script = Write("settings.txt", taps);
    const RunResult headless =
        RunApp("--headless --frames 160 --data-dir '" + Path("a") + "' --input-script " + script);
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_EQ(headless.output.find("Haptics"), std::string::npos) << headless.output;

    const RunResult window =
        RunApp("--frames 160 --data-dir '" + Path("b") + "' --input-script " + script,
               "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(window.exitCode, 0) << window.output;
    const size_t first = window.output.find("Haptics");
    EXPECT_NE(first, std::string::npos) << window.output;
    EXPECT_EQ(window.output.find("Haptics", first + 1), std::string::npos) << window.output;
}

TEST_F(HeadlessRunTest, WindowModeWithoutADisplayExitsWithOne) {
    // The second argument goes in front of the program, so it can be a command as well as an
    // assignment. Unsetting the variables with env gives the same result on a machine that does
    // have a display.
    const RunResult run = RunApp(
        "--frames 3", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, RealWindowUnderXvfbDrawsTheScene) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string png = Path("window.png");
    // The window is what is tried here: sound goes to the silent driver, saves to the test's
    // own folder rather than the player's.
    const RunResult run =
        RunApp("--frames 30 --data-dir '" + Path("data") + "' --screenshot '" + png + "'",
               "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("window via x11"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << run.output;

    // A window's GL context may come through GLX rather than EGL: the game scene must still
    // draw, so most of the picture is something other than the clear colour.
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    int clearColoured = 0;
    for (int i = 0; i < width * height; ++i) {
        bool same = true;
        for (int c = 0; c < 3; ++c) {
            const int expected = static_cast<int>(Application::kSkyBlue[c] * 255.0f + 0.5f);
            same = same && std::abs(pixels[i * 4 + c] - expected) <= 1;
        }
        if (same) ++clearColoured;
    }
    stbi_image_free(pixels);
    EXPECT_LT(clearColoured, width * height / 4) << "the window shows only the clear colour";
}

}  // namespace
}  // namespace silk
