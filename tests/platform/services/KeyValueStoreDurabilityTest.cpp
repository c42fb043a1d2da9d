// KeyValueStore::MakeDurable: once it returns, the database file alone holds every commit, so a
// power cut that loses what the WAL had not yet handed on loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/services/KeyValueStore.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// What survives if only the database file made it to the disk: a copy of that file alone,
// opened where no -wal lies beside it.
std::unique_ptr<KeyValueStore> OpenMainFileOnly(const fs::path& file, const TempDir& dir) {
    const fs::path copy = dir / "survivor.db";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    return KeyValueStore::Open(copy);
}

TEST(KeyValueStoreMakeDurable, TheDatabaseFileAloneHoldsEveryCommit) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> changes;
    };
    const std::string big(2048, 'v');
    const Case cases[] = {
        {"a few changes",
         [](KeyValueStore& s) {
             s.SetInt("Gone", 1);
             s.SetInt("CoinNumber", 120);
             s.SetString("Name", "Ada");
             s.DeleteKey("Gone");
         }},
        // Past 1 MiB of WAL the background checkpoint wakes up and competes for the lock.
        {"while the background checkpoint runs",
         [&big](KeyValueStore& s) {
             for (int i = 0; i < 600; ++i) s.SetString("Filler" + std::to_string(i), big);
             s.SetInt("CoinNumber", 120);
             s.SetString("Name", "Ada");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        LogCapture log;
        const fs::path file = dir / "prefs.db";
        auto store = KeyValueStore::Open(file);
        c.changes(*store);

        ASSERT_TRUE(store->MakeDurable());
        EXPECT_EQ(fs::file_size(file.string() + "-wal"), 0u) << "the WAL was not folded in";
        auto survivor = OpenMainFileOnly(file, dir);
        EXPECT_EQ(survivor->GetInt("CoinNumber"), 120);
        EXPECT_EQ(survivor->GetString("Name"), "Ada");
        EXPECT_FALSE(survivor->HasKey("Gone"));

        // The store goes on writing normally afterwards.
        store->SetInt("CoinNumber", 140);
        EXPECT_EQ(KeyValueStore::Open(file)->GetInt("CoinNumber"), 140);
        EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0);
    }
}

TEST(KeyValueStoreMakeDurable, AStoreKeptInMemoryReportsNothingOnDisk) {
    TempDir dir;
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());  // a directory: values stay in memory
    ASSERT_TRUE(store->IsInMemory());
    const int openProblems = log.CountLevel(LogLevel::Error);
    store->SetInt("CoinNumber", 5);
    EXPECT_FALSE(store->MakeDurable());
    EXPECT_EQ(store->GetInt("CoinNumber"), 5);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), openProblems) << "the open already said so";
}

// Going to the background is the last chance before a kill: changes a read-only spell kept
// pending reach the disk there, without waiting for the next change's retry.
TEST(KeyValueStoreMakeDurable, ChangesPendingSinceTheDiskRefusedThemAreWrittenFirst) {
    TempDir dir;
    LogCapture log;
    const fs::path file = dir / "prefs.db";
    KeyValueStore::Open(file)->SetInt("Level", 6);
    std::unique_ptr<KeyValueStore> store;
    {
        testsupport::ReadOnlyDirectory readOnly(dir.Path());
        store = KeyValueStore::Open(file);
        store->SetInt("Level", 7);
        EXPECT_FALSE(store->MakeDurable()) << "nothing can reach the disk yet";
        EXPECT_TRUE(store->HasPendingWrites());
    }
    ASSERT_TRUE(store->MakeDurable());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(OpenMainFileOnly(file, dir)->GetInt("Level"), 7);
}

}  // namespace
}  // namespace engine
