// Tests for DataDirectory: the override wins and is created, SDL's preference path is used (and
// created) otherwise, and an unusable directory falls back to the temp folder with an error.
#include "platform/services/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Sets (or with nullopt, unsets) an environment variable while alive.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) saved_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class DataDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { DataDirectory::ClearOverride(); }

    TempDir dir_;
    LogCapture log_;
};

TEST_F(DataDirectoryTest, OverrideIsReturnedAndCreated) {
    const fs::path wanted = dir_ / "nested" / "data";

    DataDirectory::SetOverride(wanted);

    EXPECT_EQ(DataDirectory::Get(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(DataDirectoryTest, ClearingTheOverrideGoesBackToThePreferencePath) {
    // SDL builds the preference path from XDG_DATA_HOME on desktop Linux; keep it in the sandbox.
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").string());

    for (bool useClear : {true, false}) {
        SCOPED_TRACE(useClear ? "ClearOverride()" : "SetOverride({})");
        DataDirectory::SetOverride(dir_ / "override");
        if (useClear) {
            DataDirectory::ClearOverride();
        } else {
            DataDirectory::SetOverride({});
        }

        const fs::path got = DataDirectory::Get();
        EXPECT_EQ(got, dir_ / "xdg" / "SilkStrike" / "SilkStrike");
        EXPECT_TRUE(fs::is_directory(got));
    }
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(DataDirectoryTest, UnusableDirectoryFallsBackToTemp) {
    std::ofstream(dir_ / "plain-file") << "not a folder";
    struct Case {
        const char* name;
        std::optional<fs::path> override;
    };
    const Case cases[] = {
        {"override below a regular file", dir_ / "plain-file" / "data"},
        {"override is a regular file", dir_ / "plain-file"},
        {"no preference path (no HOME, no XDG_DATA_HOME)", std::nullopt},
    };
    // The fallback goes under the system temp directory; point that into the sandbox too.
    ScopedEnv tmp("TMPDIR", (dir_ / "tmp").string());
    fs::create_directory(dir_ / "tmp");
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        DataDirectory::ClearOverride();
        if (c.override) DataDirectory::SetOverride(*c.override);

        const fs::path got = DataDirectory::Get();

        EXPECT_EQ(got, dir_ / "tmp" / "SilkStrike");
        EXPECT_TRUE(fs::is_directory(got));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        if (c.override) {
            EXPECT_EQ(log.Count(c.override->string()), 1);
        }
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ / "plain-file")) << "the file in the way was touched";
}

}  // namespace
}  // namespace engine
