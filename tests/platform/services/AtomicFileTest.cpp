// Tests for AtomicFile: a write replaces the whole file or nothing at all, a reader never sees a
// half-written file, and no temporary files are left behind either way.
#include "platform/services/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Log.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Every entry under `root` by relative path, with file contents (directories map to "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // The map is sorted by path, so two snapshots compare equal whatever order the directory is
    // walked in, and a leftover temporary file shows up as an extra key.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            entries[name] = "<dir>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return entries;
}

void WriteRaw(const fs::path& file, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

using testsupport::FileSizeLimit;

class AtomicFileTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Built from dir_, which therefore has to be declared first.
    fs::path file_ = dir_ / "save.json";
    LogCapture log_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFile) {
    struct Case {
        const char* name;
        // With nullopt there is no file before the write.
        std::optional<std::string> before;
        std::string after;
    };
    const Case cases[] = {
        {"creates a missing file", std::nullopt, "{\"coins\": 12}"},
        {"shorter over longer leaves no tail", std::string(10000, 'x'), "short"},
        {"longer over shorter", "short", std::string(200000, 'y')},
        {"empty contents", "something", ""},
        {"binary bytes with NULs", "old", std::string("a\0b\xff\n\r", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, so that the nullopt case really starts without a
        // file; removing a missing file is not an error.
        fs::remove(file_);
        if (c.before) WriteRaw(file_, *c.before);

        ASSERT_TRUE(AtomicFile::Write(file_, c.after));

        EXPECT_EQ(AtomicFile::Read(file_), c.after);
        // One comparison covers both the contents and the absence of any other entry.
        EXPECT_EQ(Snapshot(dir_.Path()),
                  (std::map<std::string, std::string>{{"save.json", c.after}}))
            << "only the target should be left in the directory";
    }
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(AtomicFileTest, FailedWriteLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        // Runs inside the case's own directory, before the snapshot is taken, so whatever it
        // creates counts as the state to preserve.
        std::function<fs::path(const TempDir&)> arrange;  // returns the file to write
        bool limitFileSize = false;
    };
    const Case cases[] = {
        {"directory is gone", [](const TempDir& d) { return d / "gone" / "save.json"; }},
        {"target is a directory",
         [](const TempDir& d) {
             fs::create_directory(d / "save.json");
             // Gives the directory contents, so the snapshot would show it being emptied as well
             // as replaced.
             WriteRaw(d / "save.json" / "inside.txt", "keep me");
             return d / "save.json";
         }},
        {"write cannot complete (file too large)",
         [](const TempDir& d) {
             WriteRaw(d / "save.json", "old contents that must survive");
             return d / "save.json";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory and log, so the count of one error applies to that case
        // alone.
        TempDir dir;
        LogCapture log;
        const fs::path target = c.arrange(dir);
        const auto before = Snapshot(dir.Path());

        bool written = true;
        {
            // The optional applies the limit only to the case that asks for it, and the block ends
            // it before the checks below run.
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize) limit.emplace(64 * 1024);
            // 1 MiB against a limit of 64 KiB: the data is 16 times too large, so the write fails
            // on size and not at opening the file.
            written = AtomicFile::Write(target, std::string(1024 * 1024, 'n'));
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(Snapshot(dir.Path()), before) << "old file changed or a temporary was left";
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(target.string()), 1) << "the error should name the file";
    }
}

TEST_F(AtomicFileTest, ConcurrentReaderOnlySeesWholeVersions) {
    // The two versions differ in both length and letter, so a shortened file or a mixture matches
    // neither.
    const std::string large(256 * 1024, 'a');
    const std::string small(1000, 'b');
    // Puts a whole version in place before the reader starts; from then on a missing file counts
    // as torn too.
    ASSERT_TRUE(AtomicFile::Write(file_, large));

    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Starts with small, so each write replaces the other version and the file keeps changing
        // size under the reader.
        for (int i = 0; i < 40; ++i) AtomicFile::Write(file_, i % 2 == 0 ? small : large);
        done = true;
    });
    int torn = 0;
    int reads = 0;
    while (!done) {
        std::optional<std::string> seen = AtomicFile::Read(file_);
        ++reads;
        if (!seen || (*seen != large && *seen != small)) ++torn;
    }
    // The thread must be joined before its std::thread is destroyed, or the program would
    // terminate.
    writer.join();

    // With no reads at all, a torn count of 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "a reader saw a missing or partly written file";
    // After 41 writes only the target is left.
    EXPECT_EQ(Snapshot(dir_.Path()).size(), 1u);
}

TEST_F(AtomicFileTest, ReadMissingOrUnreadable) {
    EXPECT_EQ(AtomicFile::Read(dir_ / "missing.json"), std::nullopt);
    EXPECT_TRUE(log_.Entries().empty()) << "a missing file is normal and should not be logged";

    fs::create_directory(dir_ / "folder");
    // A directory gives the same nullopt as a missing file; only the warning in the log tells the
    // two apart.
    EXPECT_EQ(AtomicFile::Read(dir_ / "folder"), std::nullopt);
    EXPECT_EQ(log_.CountLevel(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
