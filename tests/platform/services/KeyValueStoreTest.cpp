// Tests for KeyValueStore, black-box through its files: values persist (also when the process is
// killed), unusable files are moved aside and replaced, file-system trouble falls back to memory
// (still reading a file it cannot write), failed writes are reported once, kept and written
// when the disk takes them again, and the WAL is checkpointed in the background.
#include "platform/services/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison, not as an exception. Binary mode keeps the bytes exact.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what was there. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next line opens it. The parent folder must exist, as a failed write
// goes unnoticed here.
void WriteRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Appends to the whole name and leaves the extension: "prefs.db" with "-wal" gives "prefs.db-wal",
// the name SQLite uses for the write-ahead log.
fs::path Companion(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

// Every entry under `root` by relative path, with file contents (directories map to "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // A sorted map, so two snapshots compare equal whatever order the directory iterator visits
    // the entries in.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Nested entries keep their folder in the key, as in "prefs.db/inside", so a move within
        // the tree shows up as a difference.
        const std::string name = fs::relative(entry.path(), root).string();
        entries[name] = entry.is_directory() ? "<dir>" : ReadAll(entry.path());
    }
    return entries;
}

// The moved-aside copies of `file` (not their -wal/-shm companions).
std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // A store moved with its WAL and index leaves three names that share the prefix; skipping
        // the companions makes the count one per store.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the callers a steady result.
    std::sort(found.begin(), found.end());
    return found;
}

// Repeats the text line by line until there are at least 8192 bytes: "main" plus its newline is 5
// bytes, so 1639 rounds give 8195. The newline also makes the loop end for an empty text.
std::string Garbage(const std::string& text) {
    std::string bytes;
    while (bytes.size() < 8192) bytes += text + "\n";
    return bytes;
}

// A real store file with its table's root page overwritten by noise.
std::string DamagedStoreBytes(const TempDir& dir, bool truncate) {
    // Lies in the caller's folder, but its name lacks the "prefs.db.corrupt-" prefix, so
    // MovedAside() does not count it.
    const fs::path scratch = dir / "scratch.db";
    {
        // The inner scope closes the store before the file is read; until then the rows may still
        // be in the WAL and the main file incomplete.
        auto store = KeyValueStore::Open(scratch);
        for (int i = 0; i < 200; ++i) store->SetString("Key" + std::to_string(i), "value");
    }
    std::string bytes = ReadAll(scratch);
    if (truncate) {
        // Leaves 4608 bytes: the first 4 KiB page whole and an eighth of the second. The file
        // still begins like a database but ends in the middle of a page.
        bytes.resize(4096 + 512);
    } else {
        // Overwrites bytes 4096 to 8191, the second page. The first page with the SQLite header
        // stays intact, so the damage does not show from the header alone. The file must have at
        // least two pages, or the fill would run past the string.
        std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
    }
    return bytes;
}

using testsupport::FileSizeLimit;

// Gives each test its own folder, store path and log capture. Tests that loop over cases make a
// fresh TempDir and LogCapture per case instead, so that files and error counts do not carry over
// from one case to the next.
class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> Open() const { return KeyValueStore::Open(file_); }
    // Covers the whole test so far, so expecting 0 at the end also rules out warnings from
    // opening, closing and reopening.
    int Problems() const {
        return log_.CountLevel(LogLevel::Error) + log_.CountLevel(LogLevel::Warning);
    }

    TempDir dir_;
    // Initialised from dir_, so it must stay declared after it.
    fs::path file_ = dir_ / "prefs.db";
    LogCapture log_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    // The explicit length keeps the NUL inside the string; built from the bare literal it would
    // stop at "a".
    const std::string withNul("a\0b", 3);
    // Far larger than one 4 KiB page, so the value has to be spread over some 25 of them.
    const std::string large(100000, 'z');
    {
        auto store = Open();
        ASSERT_FALSE(store->IsInMemory());
        EXPECT_EQ(store->File(), file_);
        store->SetInt("CoinNumber", 1250);
        store->SetInt("Lowest", INT_MIN);
        store->SetInt("Highest", INT_MAX);
        store->SetInt("Overwritten", 1);
        store->SetInt("Overwritten", 2);
        store->SetString("PlayerName", "S\xC3\xB8ren \xF0\x9F\x95\xB7");
        // A default string_view has a null data pointer as well as length 0. It must be stored as
        // an empty string, not as a missing value, and the next line asks the same of a key.
        store->SetString("EmptyValue", std::string_view{});
        store->SetString(std::string_view{}, "under the empty key");
        store->SetString(withNul, withNul);
        store->SetString("Large", large);
        // The next four writes change a key's type in both directions; the later write must
        // replace the value together with its type.
        store->SetInt("IntBecomesString", 5);
        store->SetString("IntBecomesString", "five");
        store->SetString("StringBecomesInt", "nine");
        store->SetInt("StringBecomesInt", 9);
    }

    auto store = Open();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("CoinNumber"), 1250);
    EXPECT_EQ(store->GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(store->GetInt("Highest"), INT_MAX);
    EXPECT_EQ(store->GetInt("Overwritten"), 2);
    EXPECT_EQ(store->GetString("PlayerName"), "S\xC3\xB8ren \xF0\x9F\x95\xB7");
    EXPECT_TRUE(store->HasKey("EmptyValue"));
    // The non-empty default tells a stored empty string from a missing key, which would give
    // "default".
    EXPECT_EQ(store->GetString("EmptyValue", "default"), "");
    // Written under a null view and read with an empty literal: both must name the same key.
    EXPECT_EQ(store->GetString(""), "under the empty key");
    EXPECT_EQ(store->GetString(withNul), withNul);
    // Compared inside EXPECT_TRUE so that a failure does not print 100,000 characters twice.
    EXPECT_TRUE(store->GetString("Large") == large);
    EXPECT_EQ(store->GetString("IntBecomesString"), "five");
    EXPECT_EQ(store->GetInt("StringBecomesInt"), 9);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(KeyValueStoreTest, ChangesSurviveTheProcessBeingKilled) {
    // Each session runs in a child process that exits without closing the store, as when the
    // phone kills the app; what it wrote must be there when the parent opens the file.
    struct Session {
        const char* name;
        std::function<void(KeyValueStore&)> changes;
        std::function<void(const KeyValueStore&)> expect;
    };
    // The order matters: both sessions use the same file, and the second one's DeleteAll() must
    // remove what the first one left behind.
    const Session sessions[] = {
        {"sets and deletes",
         [](KeyValueStore& s) {
             s.SetInt("CoinNumber", 10);
             s.SetString("Name", "Ada");
             s.SetInt("Gone", 1);
             s.DeleteKey("Gone");
         },
         [](const KeyValueStore& s) {
             EXPECT_EQ(s.GetInt("CoinNumber"), 10);
             EXPECT_EQ(s.GetString("Name"), "Ada");
             EXPECT_FALSE(s.HasKey("Gone"));
         }},
        {"delete all, then set",
         [](KeyValueStore& s) {
             s.DeleteAll();
             s.SetInt("After", 1);
         },
         [](const KeyValueStore& s) {
             EXPECT_FALSE(s.HasKey("CoinNumber"));
             EXPECT_FALSE(s.HasKey("Name"));
             EXPECT_EQ(s.GetInt("After"), 1);
         }},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        // No store is open in the parent at this point, since the one below is closed at the end
        // of each round. SQLite connections must not be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            auto store = Open();
            session.changes(*store);
            // The exit status is the child's way to report: 1 means the store had fallen back to
            // memory, in which case nothing would be on disk to check.
            _exit(store->IsInMemory() ? 1 : 0);  // no destructors: no close, no checkpoint
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Also fails if a signal ended the child, so a crash is not mistaken for the intended
        // abrupt exit.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        auto store = Open();
        session.expect(*store);
    }
    EXPECT_EQ(Problems(), 0);
}

TEST_F(KeyValueStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    auto store = Open();
    store->SetInt("Coins", 40);
    store->SetString("Name", "Ada");

    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    EXPECT_EQ(store->GetInt("Name", -1), -1);
    EXPECT_EQ(store->GetInt("Missing", 7), 7);
    EXPECT_EQ(store->GetString("Missing", "unset"), "unset");
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_TRUE(store->HasKey("Coins"));
    EXPECT_TRUE(store->HasKey("Name"));
    EXPECT_FALSE(store->HasKey("Missing"));
    // A wrong-type read leaves the stored value alone.
    EXPECT_EQ(store->GetInt("Coins"), 40);
    EXPECT_EQ(store->GetString("Name"), "Ada");

    // One warning per key, however often it is misread; a missing key is not worth one.
    store->GetString("Coins");
    // The second misread of "Name", as the line above is of "Coins". Four wrong-type reads in all
    // must leave two warnings.
    store->GetInt("Name");
    EXPECT_EQ(log_.CountLevel(LogLevel::Warning), 2);
    EXPECT_EQ(log_.Count("\"Coins\""), 1);
    EXPECT_EQ(log_.Count("\"Name\""), 1);
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetString("B", "b");
        store->SetInt("C", 3);
        store->DeleteKey("A");
        // Deleting a key that was never set must pass silently; the Problems() check at the end
        // covers it.
        store->DeleteKey("NeverSet");
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetInt("A", -1), -1);
        EXPECT_EQ(store->GetString("B"), "b");
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetString("B"), "b");
        EXPECT_EQ(store->GetInt("C"), 3);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("B"));
        EXPECT_FALSE(store->HasKey("C"));
        // Written after DeleteAll() in the same session, so the reopen below shows that the
        // deletion does not swallow later writes.
        store->SetInt("AfterDeleteAll", 5);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_EQ(store->GetInt("AfterDeleteAll"), 5);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(KeyValueStoreTest, RewritingOneKeyDoesNotGrowTheFile) {
    const fs::path writtenOnce = dir_ / "once.db";
    // The temporary store closes at the end of the statement, which leaves a finished file to
    // compare sizes with. It holds 2999, the last value the loop below writes, so both files end
    // with the same content.
    KeyValueStore::Open(writtenOnce)->SetInt("CoinNumber", 2999);
    {
        auto store = Open();
        for (int i = 0; i < 3000; ++i) store->SetInt("CoinNumber", i);
    }

    // Both stores are closed by now and their WALs folded in. If a rewrite added a row and kept
    // the old one, 3000 of them would make this file larger.
    EXPECT_EQ(fs::file_size(file_), fs::file_size(writtenOnce));
    EXPECT_EQ(Open()->GetInt("CoinNumber"), 2999);
}

TEST_F(KeyValueStoreTest, UsesTheWriteAheadLogAndFoldsItInOnClose) {
    auto store = Open();
    // A write is needed before the WAL is checked, so that it has something to hold.
    store->SetInt("CoinNumber", 1);
    const fs::path wal = Companion(file_, "-wal");
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);

    store.reset();
    EXPECT_FALSE(fs::exists(wal)) << "a connection was left open or the last checkpoint failed";
    EXPECT_EQ(Open()->GetInt("CoinNumber"), 1);
}

TEST_F(KeyValueStoreTest, CheckpointsInTheBackgroundWhileOpen) {
    // Stays open until the end of the test, so the fold-in that comes with closing cannot be what
    // makes the file grow.
    auto store = Open();
    const std::string value(2048, 'v');
    for (int i = 0; i < 600; ++i) store->SetString("Key" + std::to_string(i), value);

    // 600 values of 2 KiB only reach the database file itself through a checkpoint; the timer
    // alone would take longer than this wait, so this is the WAL-size wake-up at work.
    constexpr std::uintmax_t kCheckpointed = 600 * 2048;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Polls, so the test ends soon after the checkpoint. Running out of time is not an error here;
    // the size check after the loop decides.
    while (fs::file_size(file_) < kCheckpointed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(fs::file_size(file_), kCheckpointed);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(KeyValueStoreTest, WalStartsOverDuringATightWriteLoop) {
    // Commits that keep coming never let a PASSIVE checkpoint finish in time for the WAL to start
    // over, so the store forces a restart once it is past 16 MiB (plus what arrives during the
    // checkpoint under way, which must first flush the WAL: slow on a busy disk). Until then each
    // commit appends a 4 KiB frame; after it, frames overwrite the file's start and its size holds.
    auto store = Open();
    const fs::path wal = Companion(file_, "-wal");
    // An upper bound of 384 MiB, far above the 16 MiB mark, so a slow disk has room but a WAL that
    // never starts over still ends the loop.
    constexpr std::uintmax_t kGiveUpAt = std::uintmax_t{384} << 20;
    std::uintmax_t size = 0;
    bool restarted = false;
    int written = 0;
    while (size < kGiveUpAt && !restarted) {
        // While frames are appended, a round of 100 commits adds at least 100 * 4096 = 409,600
        // bytes. An unchanged size after a round therefore means the commits went over old frames.
        for (int i = 0; i < 100; ++i) store->SetInt("CoinNumber", written++);
        const std::uintmax_t previous = size;
        size = fs::file_size(wal);
        // Cannot be true in the first round: previous is still 0 then, and the WAL already holds
        // frames.
        restarted = size == previous;
    }
    EXPECT_TRUE(restarted) << "the WAL grew to " << size << " bytes without starting over";
    EXPECT_EQ(store->GetInt("CoinNumber"), written - 1);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> bytes;
    };
    const Case cases[] = {
        {"not a database", [](const TempDir&) { return Garbage("these are not the bytes"); }},
        {"damaged page", [](const TempDir& d) { return DamagedStoreBytes(d, false); }},
        {"truncated database", [](const TempDir& d) { return DamagedStoreBytes(d, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        // Built before the LogCapture below, so opening the scratch store has no part in the error
        // count.
        const std::string original = c.bytes(dir);
        WriteRaw(file, original);
        LogCapture log;

        auto store = KeyValueStore::Open(file);

        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(file.string()), 1) << "the error should name the file";
        const std::vector<fs::path> moved = MovedAside(file);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(ReadAll(moved[0]) == original) << "the moved-aside file must keep every byte";

        // The damaged stores held "Key0", so its absence shows that the replacement starts empty
        // and takes nothing over from the bad file.
        EXPECT_FALSE(store->HasKey("Key0"));
        store->SetInt("CoinNumber", 3);
        // Closes the store before the next line opens the file again. The assignment alone would
        // open the second connection while the first was still there.
        store.reset();
        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("CoinNumber"), 3);
        // Still the one error from the first open: the replacement must be a sound store that
        // reopens without complaint.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

TEST_F(KeyValueStoreTest, MovedAsideFileTakesItsCompanionsAlong) {
    WriteRaw(file_, Garbage("main"));
    WriteRaw(Companion(file_, "-wal"), "wal bytes");
    WriteRaw(Companion(file_, "-shm"), "shm bytes");

    auto store = Open();

    const std::vector<fs::path> moved = MovedAside(file_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadAll(Companion(moved[0], "-wal")), "wal bytes")
        << "the WAL may hold the newest commits and must not be folded in or deleted";
    // The -shm is an index SQLite rebuilds from the WAL, so only its move is checked.
    EXPECT_TRUE(fs::exists(Companion(moved[0], "-shm")));
    store->SetInt("CoinNumber", 8);
    store.reset();
    EXPECT_EQ(Open()->GetInt("CoinNumber"), 8);
}

TEST_F(KeyValueStoreTest, EachUnusableFileKeepsItsOwnMovedAsideCopy) {
    // Two bad files within the same second must not share a name.
    const std::string first = Garbage("first");
    const std::string second = Garbage("second");
    WriteRaw(file_, first);
    // Opening moves the bad file aside and leaves a new store in its place; the reset closes that
    // store at once, so the next line can overwrite it with the second bad file.
    Open().reset();
    WriteRaw(file_, second);
    Open().reset();

    // Compares by content, so the test does not depend on how the copies are named or sorted. A
    // multiset would also reveal the same copy kept twice.
    std::multiset<std::string> contents;
    for (const fs::path& moved : MovedAside(file_)) contents.insert(ReadAll(moved));
    EXPECT_EQ(contents, (std::multiset<std::string>{first, second}));
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 2);
}

TEST_F(KeyValueStoreTest, FileSystemTroubleFallsBackToMemoryAndTouchesNothing) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> arrange;  // returns the store path
    };
    const Case cases[] = {
        {"directory is missing", [](const TempDir& d) { return d / "missing" / "prefs.db"; }},
        {"parent is a regular file",
         [](const TempDir& d) {
             WriteRaw(d / "file", "plain");
             return d / "file" / "prefs.db";
         }},
        {"path is a directory",
         [](const TempDir& d) {
             fs::create_directory(d / "prefs.db");
             // Gives the folder some content, so that deleting, moving or replacing it would
             // change the snapshot.
             WriteRaw(d / "prefs.db" / "inside", "keep");
             return d / "prefs.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = c.arrange(dir);
        // Taken after the case is arranged and before the store is opened, so a difference at the
        // end can only come from the store.
        const auto before = Snapshot(dir.Path());
        LogCapture log;

        auto store = KeyValueStore::Open(file);

        // Even with no usable file the caller gets a working store, and need not check for null.
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_EQ(store->File(), file);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(file.string()), 1);
        store->SetInt("CoinNumber", 4);
        store->SetString("Name", "Ada");
        store->DeleteKey("Name");
        EXPECT_EQ(store->GetInt("CoinNumber"), 4);
        EXPECT_FALSE(store->HasKey("Name"));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "memory-only writes are not failures";
        store.reset();
        // Compared after the store is closed, so files left by opening, writing or closing would
        // all show.
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

// A disk that fills up mid-session: one error for the outage, the values kept, and once there
// is room again the next write saves every change of the outage, not only its own.
TEST_F(KeyValueStoreTest, WritesThatFailAreKeptAndAllSavedOnceTheDiskHasRoom) {
    auto store = Open();
    store->SetString("Profile", "saved");
    store->SetInt("Level", 3);
    const std::string huge(1 << 20, 'p');
    {
        // The WAL cannot grow by the megabyte these values need.
        FileSizeLimit limit(fs::file_size(Companion(file_, "-wal")) + 64 * 1024);
        store->SetString("Profile", huge);
        store->SetString("Other", huge);
        store->SetInt("Level", 4);
        store->DeleteKey("Gone");
        EXPECT_TRUE(store->HasPendingWrites());
    }
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 1) << "one error for the whole outage";
    EXPECT_EQ(log_.Count(file_.string()), 1);
    EXPECT_TRUE(store->GetString("Profile") == huge);
    EXPECT_EQ(store->GetInt("Level"), 4);

    store->SetInt("Coins", 5);  // writing works again once there is room
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log_.CountLevel(LogLevel::Info), 1) << "the end of the outage is reported";
    store.reset();

    store = Open();
    EXPECT_TRUE(store->GetString("Profile") == huge);
    EXPECT_TRUE(store->GetString("Other") == huge);
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_EQ(Problems(), 1);
}

// A data directory that cannot be written (a read-only mount, a full disk at start): the saved
// values are still read, the session's changes are kept, and the file gets every one of them
// once it can be written, while the values the session did not touch stay as saved.
TEST_F(KeyValueStoreTest, AnUnwritableFileIsReadAndGetsTheSessionsChangesOnceWritable) {
    const struct {
        const char* name;
        bool savedBefore;     // a store file exists with saved values
        bool keepWriterOpen;  // the last commits are still in the WAL (an app killed before)
        bool retryByClosing;  // the changes reach the file at close, not by RetryPendingWrites
    } cases[] = {
        {"saved file, retried", true, false, false},
        {"saved file, written at close", true, false, true},
        {"commits still in the WAL", true, true, false},
        {"no file yet", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        if (c.savedBefore) {
            // An app killed with commits in its WAL leaves the file, the -wal and the -shm as
            // they were while it ran: copies of all three, taken before its store closes.
            const fs::path written = c.keepWriterOpen ? dir / "killed" / "prefs.db" : file;
            fs::create_directories(written.parent_path());
            std::unique_ptr<KeyValueStore> writer = KeyValueStore::Open(written);
            writer->SetInt("Level", 6);
            writer->SetInt("CoinNumber", 120);
            writer->SetString("Name", "Ada");
            writer->SetInt("Old", 1);
            if (c.keepWriterOpen) {
                ASSERT_GT(fs::file_size(written.string() + "-wal"), 0u);
                fs::copy_file(written, file);
                for (const char* companion : {"-wal", "-shm"}) {
                    fs::copy_file(written.string() + companion, file.string() + companion);
                }
            }
        }
        LogCapture log;
        std::unique_ptr<KeyValueStore> store;
        {
            testsupport::ReadOnlyDirectory readOnly(dir.Path());
            store = KeyValueStore::Open(file);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->IsInMemory());
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
            EXPECT_EQ(log.Count(file.string()), 1);
            EXPECT_EQ(store->GetInt("Level", 1), c.savedBefore ? 6 : 1);
            EXPECT_EQ(store->GetString("Name"), c.savedBefore ? "Ada" : "");

            store->SetInt("Level", 7);
            store->SetInt("SkillProgress", 3);
            store->DeleteKey("Old");
            EXPECT_FALSE(store->RetryPendingWrites()) << "still read-only";
            EXPECT_TRUE(store->HasPendingWrites());
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "the outage is reported once";
        }

        if (c.retryByClosing) {
            store.reset();
        } else {
            EXPECT_TRUE(store->RetryPendingWrites());
            EXPECT_FALSE(store->IsInMemory());
            EXPECT_FALSE(store->HasPendingWrites());
            store->SetInt("CoinNumber", 140);  // later changes are written as usual
        }
        store.reset();
        std::string logged;
        for (const LogEntry& e : log.Entries()) logged += e.message + "\n";
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << logged;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0) << logged;

        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("Level"), 7);
        EXPECT_EQ(store->GetInt("SkillProgress"), 3);
        EXPECT_FALSE(store->HasKey("Old"));
        EXPECT_EQ(store->GetString("Name"), c.savedBefore ? "Ada" : "");
        const int coins = c.retryByClosing ? 120 : 140;
        EXPECT_EQ(store->GetInt("CoinNumber", 0), c.savedBefore || !c.retryByClosing ? coins : 0);
    }
}

// Permission bits do stop an ordinary user: the same start on a directory made read-only.
TEST_F(KeyValueStoreTest, ADirectoryWithoutWritePermissionStillGivesTheSavedValues) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    KeyValueStore::Open(file_)->SetInt("Level", 9);
    fs::permissions(dir_.Path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 9);
    store->SetInt("Level", 10);
    EXPECT_TRUE(store->HasPendingWrites());
    fs::permissions(dir_.Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(store->RetryPendingWrites());
    store.reset();
    EXPECT_EQ(Open()->GetInt("Level"), 10);
}

}  // namespace
}  // namespace engine
