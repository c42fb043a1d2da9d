// Command lines of the game binary: a table of accepted lines (and what they make the run do)
// and a table of rejected ones (exit code 2 and the reason on stderr).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunApp;
using RunResult = testsupport::AppRun;

// Every table row starts the game as a process of its own through RunApp and is judged by its exit
// code and by a piece of text that its output must contain. Expand fills the test's temporary
// directory into the arguments first, so files go there and not into the working directory. The
// checks are EXPECTs, so a failing row prints its arguments and output and the rows after it still
// run.
class CommandLineTest : public testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the script is fully on
    // disk before a game process reads it. Its two events fall in frames 0 and 1, within the four
    // frames of the runs that use it.
    void SetUp() override { std::ofstream(dir_ / "script.txt") << "0 down 10 10\n1 up 10 10\n"; }
    // Replaces {dir} in a command line with the test's directory.
    std::string Expand(std::string args) const {
        // Five is the length of {dir}. The search starts over after each replacement, so a line
        // may name the directory several times, but the loop ends only because the inserted path
        // does not contain {dir} itself.
        for (size_t at; (at = args.find("{dir}")) != std::string::npos;) {
            args.replace(at, 5, dir_.Path().string());
        }
        return args;
    }

    testsupport::TempDir dir_{"silk-cmdline"};
};

TEST_F(CommandLineTest, AcceptedLinesRunTheRightNumberOfFrames) {
    struct Case {
        const char* args;
        const char* environment;
        const char* expect;  // in the output
    };
    // The first row pins the default of 60 headless frames. The two long rows give the same
    // options with spaces and with equals signs, in opposite order, as neither may matter.
    const Case cases[] = {
        {"--headless", "", "ran 60 frames"},
        {"--headless --frames 7", "", "ran 7 frames"},
        {"--frames=7 --headless", "", "ran 7 frames"},
        // A window honours --frames too (offscreen stands in for the display here).
        {"--frames 3", "SDL_VIDEODRIVER=offscreen", "ran 3 frames"},
        {"--headless --frames 4 --data-dir {dir}/data --input-script {dir}/script.txt "
         "--screenshot {dir}/a.png --bot",
         "", "ran 4 frames"},
        {"--bot --screenshot={dir}/b.png --input-script={dir}/script.txt "
         "--data-dir={dir}/data --frames=4 --headless",
         "", "ran 4 frames"},
        // --help wins over everything else, mistakes included.
        {"--help", "", "Usage: silkstrike"},
        {"--bogus --frames 0 --help", "", "Usage: silkstrike"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunApp(Expand(c.args), c.environment);
        EXPECT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expect), std::string::npos) << c.args << "\n" << run.output;
    }
    // Each long row has its own file name, so a screenshot from one spelling cannot hide that the
    // other wrote none.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "b.png"));
}

TEST_F(CommandLineTest, RejectedLinesExitWithTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* error;
    };
    // A following option is not taken as a value, so "--frames --headless" lacks one, while "-3"
    // is taken and then refused as a number. 99999999999 is all digits but too large for a 32-bit
    // int, and must be refused, not wrapped.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --frames=5 --fast=1", "unknown option '--fast'"},
        {"-h", "unexpected argument '-h'"},
        {"--headless level1", "unexpected argument 'level1'"},
        {"--frames", "--frames needs a value"},
        {"--frames --headless", "--frames needs a value"},
        {"--headless --screenshot", "--screenshot needs a value"},
        {"--data-dir=", "--data-dir needs a non-empty value"},
        {"--input-script ''", "--input-script needs a non-empty value"},
        {"--frames 0", "--frames needs a whole number > 0, got '0'"},
        {"--frames -3", "--frames needs a whole number > 0, got '-3'"},
        {"--frames abc", "--frames needs a whole number > 0, got 'abc'"},
        {"--frames 12x", "--frames needs a whole number > 0, got '12x'"},
        {"--frames 1.5", "--frames needs a whole number > 0, got '1.5'"},
        {"--frames 99999999999", "--frames needs a whole number > 0, got '99999999999'"},
        {"--headless=yes", "--headless takes no value"},
        {"--frames 1 --frames=2", "--frames given more than once"},
        {"--headless --headless", "--headless given more than once"},
        {"--headless --size 540", "--size needs WIDTHxHEIGHT in pixels"},
        {"--headless --scene /etc/passwd",
         "--scene '/etc/passwd' is not a resource path under assets/: it is absolute"},
        {"--headless --scene ../../../etc/passwd",
         "--scene '../../../etc/passwd' is not a resource path under assets/: '..' climbs out"},
        {"--headless --assets {dir}/empty",
         "--assets {dir}/empty holds no content (no templates found there)"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunApp(Expand(c.args));
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        // The expected text is expanded too, because the message about an empty assets directory
        // repeats the path it was given.
        EXPECT_NE(run.output.find("silkstrike: " + Expand(c.error)), std::string::npos)
            << c.args << "\n"
            << run.output;
    }
}

}  // namespace
