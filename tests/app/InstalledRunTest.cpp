// The installed game: `cmake --install` into a fresh prefix, then the installed binary runs on
// the content installed beside it, not on the tree it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Installs the built game into a temporary prefix and runs the binary from there, to show that it
// finds its content in the installed folders and not in the source tree. The fixture installs anew
// before each test, so a test may delete installed files. RunCommand hands a line to the shell and
// collects stdout and stderr as one text, which the tests search for the folders and errors the
// game reports.
testsupport::AppRun RunCommand(const std::string& command) {
    testsupport::AppRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    // Comes after the loop has read to the end of the output: closing the pipe earlier could kill
    // a child that is still writing with SIGPIPE.
    const int status = pclose(pipe);
    // The exit status means something only after a normal exit; a process ended by a signal gives
    // -1, which no expected code matches.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class InstalledRunTest : public testing::Test {
protected:
    void SetUp() override {
        const testsupport::AppRun install = RunCommand(
            "'" SILK_CMAKE_COMMAND "' --install '" SILK_BUILD_DIR "' --strip --prefix '" +
            prefix_.Path().string() + "'");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a failed install is not
        // followed by misleading run errors.
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }
    // args goes to the shell as it stands, so callers quote their own paths. Runs within one test
    // share the save folder.
    testsupport::AppRun RunInstalled(const std::string& args) {
        return RunCommand("'" + (prefix_ / SILK_BIN_INSTALL_DIR / "silkstrike").string() + "' " +
                          args + " --data-dir '" + (data_ / "save").string() + "'");
    }
    fs::path Content() const { return prefix_ / SILK_CONTENT_INSTALL_DIR; }

    testsupport::TempDir prefix_{"silk-prefix"};
    testsupport::TempDir data_{"silk-prefix-data"};
};

TEST_F(InstalledRunTest, RunsOnTheContentInstalledBesideIt) {
    // Checked before the run, so an incomplete install is reported as such.
    ASSERT_TRUE(fs::is_regular_file(Content() / "assets/content.index"));
    ASSERT_TRUE(fs::is_regular_file(Content() / "generated/assets/content.index"));

    const testsupport::AppRun run = RunInstalled("--headless --frames 60");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 60 frames"), std::string::npos) << run.output;
    // The order counts: assets is searched before generated/assets.
    const std::string folders = "content from " + (Content() / "assets").string() + ", then " +
                                (Content() / "generated/assets").string();
    EXPECT_NE(run.output.find(folders), std::string::npos) << run.output;
    // The game can log an error and still exit with 0, so the exit code alone is not enough.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(SILK_SOURCE_DIR), std::string::npos) << run.output;
}

TEST_F(InstalledRunTest, LooksForContentOnlyInTheInstalledFolders) {
    // The source tree still has the scene; the installed game must not go looking there.
    fs::remove(Content() / "assets/Scenes/Game.json");
    const testsupport::AppRun run = RunInstalled("--headless --frames 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Matching from the message straight into the path requires the installed folder to be the
    // first place looked in.
    const size_t missing = run.output.find("no asset 'Scenes/Game' (looked for " +
                                           (Content() / "assets/Scenes/Game.json").string());
    EXPECT_NE(missing, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(SILK_SOURCE_DIR), std::string::npos) << run.output;

    // --assets puts another folder first; what it lacks still comes from the installed sounds.
    const testsupport::AppRun elsewhere = RunInstalled(
        "--headless --frames 2 --assets '" SILK_SOURCE_DIR "/assets' --scene Scenes/Game");
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("content from " SILK_SOURCE_DIR "/assets, then " +
                                    (Content() / "generated/assets").string()),
              std::string::npos)
        << elsewhere.output;
    EXPECT_EQ(elsewhere.output.find("[error]"), std::string::npos) << elsewhere.output;
}

}  // namespace
