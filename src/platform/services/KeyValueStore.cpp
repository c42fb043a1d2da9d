// SQLite-backed key-value store: open/repair, cached reads, immediate writes, background WAL
// checkpoints.
//
// Open runs every check that only reads the file (integrity, table layout) before anything that
// changes it, so a file moved aside for being unusable still holds exactly the bytes it had.
// SQLite result codes decide who is at fault: NOTADB/CORRUPT/FORMAT and SQL errors against our own
// fixed statements mean the contents are bad; anything else (CANTOPEN, READONLY, IOERR, FULL,
// BUSY, ...) means the file system is in the way and the file is not touched.
//
// Threads: the store itself belongs to the game thread. The Checkpointer owns a second connection
// used only on its own thread. The two share atomics, a mutex-guarded wake flag, the write gate
// (a mutex the game thread holds around each write statement, taken by the checkpointer only to
// restart an overgrown WAL) and a pending problem message. The background thread never logs (Log
// is single-threaded); it leaves the message for the game thread to log on the next commit or at
// close.
#include "platform/services/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "Storage";

// The checkpointer is woken once the WAL holds this many pages (about 1 MiB at 4 KiB pages)...
constexpr int kCheckpointWalPages = 256;
// ...and otherwise checks for new commits this often.
constexpr std::chrono::seconds kCheckpointInterval{5};
// A PASSIVE checkpoint never waits for the writer, and the WAL only starts over once it has been
// copied back completely between two commits. A caller committing in a tight loop never leaves
// that gap, so past this size (about 16 MiB) the checkpointer closes the write gate and runs a
// RESTART checkpoint, after which the next commit writes the WAL from its beginning again. A
// write arriving meanwhile waits the millisecond or two that takes. (RESTART rather than
// TRUNCATE: cutting a file that size costs tens of milliseconds; it is deleted at close anyway.)
constexpr int kRestartWalPages = 4096;
// Safety net only: with the write gate closed, a RESTART checkpoint has nobody to wait for.
constexpr int kCheckpointBusyTimeoutMs = 200;
// How long opening waits for another connection's lock (e.g. a second instance) before giving up.
constexpr int kBusyTimeoutMs = 1000;
// MakeDurable's retries while the background checkpoint holds the checkpoint lock (SQLite
// answers BUSY at once then, without waiting).
constexpr int kDurableAttempts = 40;
constexpr std::chrono::milliseconds kDurableRetryDelay{5};
// While the file cannot be opened for writing, a change tries again at most this often.
constexpr std::chrono::seconds kReconnectInterval{2};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr const char* kSetInt =
    "INSERT INTO entries(key, int_value, text_value) VALUES(?1, ?2, NULL)"
    " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
constexpr const char* kSetText =
    "INSERT INTO entries(key, int_value, text_value) VALUES(?1, NULL, ?2)"
    " ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
constexpr const char* kDeleteKey = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kLoad = "SELECT key, int_value, text_value FROM entries";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

using Value = std::variant<int, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string ErrorText(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// An empty string_view may have a null data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                        static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// With it on (SQLite's default), the last connection to close folds the WAL into the database
// and deletes the -wal and -shm files.
void SetCheckpointOnClose(sqlite3* db, bool checkpoint) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

// Why an open attempt failed, and whose fault it is.
struct OpenError {
    bool contentsAtFault = false;
    std::string what;
};

bool ContentsAtFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our statements are fixed, so this means the file's schema is wrong
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

// A connection with everything the store needs from it.
struct Backend {
    Connection db;  // declared first so the statements are finalized before it closes
    Statement setInt;
    Statement setText;
    Statement deleteKey;
    Statement deleteAll;
};

class BackendOpener {
public:
    explicit BackendOpener(const std::filesystem::path& file) : file_(file) {}

    // Fills `backend` and `values` on success; on failure they are left empty.
    bool Open(Backend& backend, ValueMap& values, OpenError& error) {
        error_ = &error;
        Backend opened;
        ValueMap loaded;
        if (!OpenConnection(opened) || !CheckContents(opened.db.get()) ||
            !Configure(opened.db.get()) || !Prepare(opened) || !Load(opened.db.get(), loaded)) {
            return false;
        }
        SetCheckpointOnClose(opened.db.get(), true);
        backend = std::move(opened);
        values = std::move(loaded);
        return true;
    }

    // Reads the values of a file that cannot be opened for writing. Changes nothing on disk; a
    // WAL whose index cannot be made beside it is skipped as a last resort (immutable), which
    // reads the database as last checkpointed.
    bool ReadOnly(ValueMap& values, OpenError& error) {
        error_ = &error;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file_, ec)) return Fail(false, "there is no file");
        for (const bool immutable : {false, true}) {
            Backend opened;
            ValueMap loaded;
            if (OpenReadOnlyConnection(opened, immutable) && CheckContents(opened.db.get()) &&
                LoadIfAny(opened.db.get(), loaded)) {
                values = std::move(loaded);
                return true;
            }
            if (error.contentsAtFault) return false;
        }
        return false;
    }

private:
    bool Fail(bool contentsAtFault, std::string what) {
        error_->contentsAtFault = contentsAtFault;
        error_->what = std::move(what);
        return false;
    }
    bool FailSql(sqlite3* db, int rc, std::string_view step) {
        return Fail(ContentsAtFault(rc), std::string(step) + ": " + ErrorText(db, rc));
    }
    bool Exec(sqlite3* db, const char* sql, std::string_view step) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || FailSql(db, rc, step);
    }
    bool PrepareOne(sqlite3* db, const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK || FailSql(db, rc, "preparing statements");
    }

    bool OpenConnection(Backend& backend) {
        std::error_code ec;
        auto status = std::filesystem::status(file_, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return Fail(false, "the path exists but is not a regular file");
        }
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file_.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        backend.db.reset(raw);
        if (rc != SQLITE_OK) return FailSql(raw, rc, "opening");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // If this attempt fails, closing must not checkpoint: that would write the WAL into the
        // suspect file and delete the -wal/-shm that are about to be moved aside with it.
        SetCheckpointOnClose(raw, false);
        // SQLite quietly opens a file it may not write to read-only; that is no use to a store.
        if (sqlite3_db_readonly(raw, "main") == 1) return Fail(false, "the file is read-only");
        return true;
    }

    bool OpenReadOnlyConnection(Backend& backend, bool immutable) {
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        std::string name = file_.string();
        if (immutable) {
            flags |= SQLITE_OPEN_URI;
            std::string uri = "file:";
            for (char c : name) {
                if (c == '%')
                    uri += "%25";
                else if (c == '?')
                    uri += "%3f";
                else if (c == '#')
                    uri += "%23";
                else
                    uri += c;
            }
            name = uri + "?immutable=1";
        }
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        backend.db.reset(raw);
        if (rc != SQLITE_OK) return FailSql(raw, rc, "opening read-only");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        SetCheckpointOnClose(raw, false);
        return true;
    }

    // A file that was never written to has no table yet: it holds no values.
    bool LoadIfAny(sqlite3* db, ValueMap& values) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'entries'", -1,
                                    &raw, nullptr);
        Statement check(raw);
        if (rc != SQLITE_OK) return FailSql(db, rc, "reading the table layout");
        rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) return FailSql(db, rc, "reading the table layout");
        return Load(db, values);
    }

    // Read-only checks: the file is a sound database and any entries table is ours.
    bool CheckContents(sqlite3* db) {
        Statement check;
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
        check.reset(raw);
        if (rc != SQLITE_OK) return FailSql(db, rc, "checking the file");
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return FailSql(db, rc, "checking the file");
        std::string verdict = ColumnText(raw, 0);
        if (verdict != "ok") return Fail(true, "integrity check failed: " + verdict);

        Statement columns;
        rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('entries')", -1, &raw,
                                nullptr);
        columns.reset(raw);
        if (rc != SQLITE_OK) return FailSql(db, rc, "reading the table layout");
        std::map<std::string, int> found;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            found[ColumnText(raw, 0)] = sqlite3_column_int(raw, 1);
        }
        if (rc != SQLITE_DONE) return FailSql(db, rc, "reading the table layout");
        const std::map<std::string, int> expected = {
            {"key", 1}, {"int_value", 0}, {"text_value", 0}};
        if (!found.empty() && found != expected) {
            return Fail(true, "its entries table has an unexpected layout");
        }
        return true;
    }

    bool Configure(sqlite3* db) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
        Statement mode(raw);
        if (rc != SQLITE_OK) return FailSql(db, rc, "switching to WAL");
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return FailSql(db, rc, "switching to WAL");
        std::string journal = ColumnText(raw, 0);
        if (journal != "wal") return Fail(false, "WAL journal mode unavailable (" + journal + ")");
        mode.reset();

        if (!Exec(db, "PRAGMA synchronous=NORMAL", "setting synchronous=NORMAL")) return false;
        // Checkpoints run on the Checkpointer's thread instead (see the header).
        sqlite3_wal_autocheckpoint(db, 0);
        return Exec(db, kCreateTable, "creating the table");
    }

    bool Prepare(Backend& backend) {
        sqlite3* db = backend.db.get();
        return PrepareOne(db, kSetInt, backend.setInt) &&
               PrepareOne(db, kSetText, backend.setText) &&
               PrepareOne(db, kDeleteKey, backend.deleteKey) &&
               PrepareOne(db, kDeleteAll, backend.deleteAll);
    }

    bool Load(sqlite3* db, ValueMap& values) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, kLoad, -1, &raw, nullptr);
        Statement load(raw);
        if (rc != SQLITE_OK) return FailSql(db, rc, "reading the values");
        int unusable = 0;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            const int intType = sqlite3_column_type(raw, 1);
            const int textType = sqlite3_column_type(raw, 2);
            if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
                const sqlite3_int64 value = sqlite3_column_int64(raw, 1);
                if (value < INT_MIN || value > INT_MAX) {
                    ++unusable;
                    continue;
                }
                values.insert_or_assign(ColumnText(raw, 0), static_cast<int>(value));
            } else if (textType == SQLITE_TEXT && intType == SQLITE_NULL) {
                values.insert_or_assign(ColumnText(raw, 0), ColumnText(raw, 2));
            } else {
                ++unusable;
            }
        }
        if (rc != SQLITE_DONE) return FailSql(db, rc, "reading the values");
        if (unusable > 0) {
            Log::Warning(kTag, file_.string() + ": ignored " + std::to_string(unusable) +
                                   " entries that hold no int or string value");
        }
        return true;
    }

    const std::filesystem::path& file_;
    OpenError* error_ = nullptr;
};

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

struct MovedAside {
    std::string to;      // empty when the database file itself could not be moved
    std::string issues;  // companions that stayed behind, or why the move failed
};

// Renames `file` and its companions to the first unused "<file>.corrupt-<stamp>[-n]".
MovedAside MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base + "-" + std::to_string(n);
    }

    MovedAside result;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        result.issues = ec.message();
        return result;
    }
    result.to = target;
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = file.string() + suffix;
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::rename(companion, target + suffix, ec);
        if (ec) result.issues += "; could not move " + companion.string() + ": " + ec.message();
    }
    return result;
}

// Copies the WAL back into the database on its own thread and connection, so the fsyncs that a
// checkpoint needs never land inside a game-thread write.
class Checkpointer {
public:
    Checkpointer(std::filesystem::path file, sqlite3* writer)
        : file_(std::move(file)), writer_(writer) {
        thread_ = std::thread([this] { Run(); });
        sqlite3_wal_hook(writer_, &Checkpointer::OnCommit, this);
    }

    // Detaches from the writer, runs the last checkpoint and joins the thread.
    ~Checkpointer() {
        sqlite3_wal_hook(writer_, nullptr, nullptr);
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        ReportProblem();
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Held by the game thread around each write statement, so that an overgrown WAL can be
    /// restarted between two writes. Uncontended except while that happens.
    std::mutex& WriteGate() { return writeGate_; }

private:
    // Called by SQLite on the game thread after every commit, with the WAL's size in pages.
    static int OnCommit(void* context, sqlite3*, const char*, int walPages) {
        auto* self = static_cast<Checkpointer*>(context);
        self->commits_.fetch_add(1);
        self->walPages_.store(walPages);
        if (walPages >= kCheckpointWalPages && !self->wakeRequested_.exchange(true)) {
            {
                std::lock_guard lock(self->mutex_);
                self->pending_ = true;
            }
            self->wake_.notify_one();
        }
        self->ReportProblem();
        return SQLITE_OK;
    }

    void Run() {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        Connection db(raw);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(raw, kCheckpointBusyTimeoutMs);
            sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        } else {
            SetProblem("Background checkpoints of " + file_.string() +
                       " are off, its WAL will only be folded in at close: " + ErrorText(raw, rc));
            db.reset();
        }

        std::uint64_t checkpointedCommits = 0;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait_for(lock, kCheckpointInterval, [this] { return pending_ || stopping_; });
            const bool stopping = stopping_;
            pending_ = false;
            lock.unlock();

            wakeRequested_.store(false);
            const std::uint64_t commits = commits_.load();
            if (db != nullptr && commits != checkpointedCommits) {
                const bool overgrown = walPages_.load() >= kRestartWalPages;
                Checkpoint(db.get(), SQLITE_CHECKPOINT_PASSIVE);
                if (overgrown) {
                    // The PASSIVE pass has done the bulk of the copying and flushing, so writes
                    // are only held back while the last few frames are copied.
                    std::lock_guard gate(writeGate_);
                    if (Checkpoint(db.get(), SQLITE_CHECKPOINT_RESTART)) walPages_.store(0);
                }
                checkpointedCommits = commits;
            }

            lock.lock();
            if (stopping) break;
        }
    }

    // Returns whether SQLite reported success (for RESTART: the WAL will start over).
    bool Checkpoint(sqlite3* db, int mode) {
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
        // BUSY only means the writer or another checkpoint was in the way; the next wake-up tries
        // again.
        const bool failed = rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY;
        if (failed && !failing_) {
            SetProblem("Checkpoint of " + file_.string() + " failed: " + ErrorText(db, rc));
        }
        failing_ = failed;
        return rc == SQLITE_OK;
    }

    void SetProblem(std::string text) {
        std::lock_guard lock(mutex_);
        problem_ = std::move(text);
        hasProblem_.store(true);
    }

    // Game thread: logs what the background thread left, if anything.
    void ReportProblem() {
        if (!hasProblem_.load()) return;
        std::string text;
        {
            std::lock_guard lock(mutex_);
            text = std::move(problem_);
            hasProblem_.store(false);
        }
        Log::Warning(kTag, text);
    }

    const std::filesystem::path file_;
    sqlite3* const writer_;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<int> walPages_{0};
    std::atomic<bool> wakeRequested_{false};
    std::atomic<bool> hasProblem_{false};
    std::mutex writeGate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;   // guarded by mutex_
    bool stopping_ = false;  // guarded by mutex_
    std::string problem_;    // guarded by mutex_
    bool failing_ = false;   // checkpoint thread only
    std::thread thread_;
};

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    Backend backend;  // no connection while the file cannot be written
    ValueMap values;
    mutable std::set<std::string, std::less<>> warnedKeys;
    // Changes of this session not on disk yet: keys to write from `values` (or delete, when
    // absent there), after emptying the table first when `pendingDeleteAll` is set.
    std::set<std::string, std::less<>> pendingKeys;
    bool pendingDeleteAll = false;
    // Saving has been reported as failing; the first save that works again is reported too.
    bool isFailing = false;
    // Without a connection, the next time a change may try to open the file for writing.
    std::chrono::steady_clock::time_point nextReconnect;
    std::unique_ptr<Checkpointer> checkpointer;  // last, so it stops before the backend closes

    bool HasPending() const { return pendingDeleteAll || !pendingKeys.empty(); }

    void MarkPending(std::string_view key) {
        if (pendingKeys.find(key) == pendingKeys.end()) pendingKeys.emplace(key);
    }

    // A change to `key` (already in `values`): written at once in the usual case, where nothing
    // else is pending; otherwise it joins the pending changes.
    void Changed(std::string_view key) {
        if (backend.db != nullptr && !HasPending()) {
            std::string failure;
            bool ok;
            {
                std::unique_lock<std::mutex> gate;
                if (checkpointer != nullptr) gate = std::unique_lock(checkpointer->WriteGate());
                ok = WriteKey(key, failure);
            }
            if (ok) return;
            MarkPending(key);
            ReportFailure(failure);
            return;
        }
        MarkPending(key);
        Save();
    }

    void ReportFailure(const std::string& failure) {
        if (isFailing) return;
        isFailing = true;
        Log::Error(kTag, "Could not save settings to " + file.string() + ": " + failure +
                             "; changes are kept in memory and saved once it can be written");
    }

    // Saves what is pending: at once with a connection, otherwise after a new attempt to open
    // the file (at most every kReconnectInterval unless `now`).
    void Save(bool now = false) {
        if (!HasPending()) return;
        if (backend.db == nullptr) {
            if (!now && std::chrono::steady_clock::now() < nextReconnect) return;
            if (!Reconnect()) {
                nextReconnect = std::chrono::steady_clock::now() + kReconnectInterval;
                return;
            }
        }
        WritePending();
    }

    // Runs one bound write statement; false (with SQLite's message in `failure`) if it failed.
    bool Step(sqlite3_stmt* statement, std::string& failure) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) failure = sqlite3_errmsg(backend.db.get());
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    bool WriteKey(std::string_view key, std::string& failure) {
        auto it = values.find(key);
        sqlite3_stmt* statement = nullptr;
        if (it == values.end()) {
            statement = backend.deleteKey.get();
        } else if (const int* number = std::get_if<int>(&it->second)) {
            statement = backend.setInt.get();
            sqlite3_bind_int(statement, 2, *number);
        } else {
            statement = backend.setText.get();
            BindText(statement, 2, std::get<std::string>(it->second));
        }
        BindText(statement, 1, key);
        return Step(statement, failure);
    }

    // Writes every pending change; several go in one transaction, so the file never holds half
    // of a catch-up. Reports the first failure of an outage and the save that ends it.
    void WritePending() {
        const std::size_t changes = pendingKeys.size() + (pendingDeleteAll ? 1 : 0);
        sqlite3* db = backend.db.get();
        std::string failure;
        bool ok = true;
        {
            std::unique_lock<std::mutex> gate;
            if (checkpointer != nullptr) gate = std::unique_lock(checkpointer->WriteGate());
            const bool batch = changes > 1;
            if (batch &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                failure = sqlite3_errmsg(db);
                ok = false;
            }
            if (ok && pendingDeleteAll) ok = Step(backend.deleteAll.get(), failure);
            for (auto it = pendingKeys.begin(); ok && it != pendingKeys.end(); ++it) {
                ok = WriteKey(*it, failure);
            }
            if (batch && ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                failure = sqlite3_errmsg(db);
                ok = false;
            }
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (ok) {
            pendingKeys.clear();
            pendingDeleteAll = false;
            if (isFailing) {
                isFailing = false;
                Log::Info(kTag, "Settings store " + file.string() + " is saved again (" +
                                    std::to_string(changes) + " changes kept in memory written)");
            }
        } else {
            ReportFailure(failure);
        }
    }

    // Opens the file for writing after it could not be; a file whose contents turn out to be at
    // fault is moved aside as at open. Saved values the session has not changed are taken from
    // the file; the session's own changes stay pending and win.
    bool Reconnect() {
        Backend opened;
        ValueMap saved;
        OpenError error;
        bool fresh = false;
        if (!BackendOpener(file).Open(opened, saved, error)) {
            if (!error.contentsAtFault) return false;
            MovedAside moved = MoveAside(file);
            if (moved.to.empty() || !BackendOpener(file).Open(opened, saved, error)) return false;
            Log::Error(kTag, "Settings store " + file.string() + " was unusable; moved it to " +
                                 moved.to + moved.issues + " and started a fresh store");
            fresh = true;
        }
        if (fresh) {
            // An empty file: everything the session knows is to be written.
            for (const auto& entry : values) MarkPending(entry.first);
        } else if (!pendingDeleteAll) {
            for (auto& [key, value] : saved) {
                if (pendingKeys.find(key) == pendingKeys.end()) values.insert_or_assign(key, value);
            }
        }
        backend = std::move(opened);
        checkpointer = std::make_unique<Checkpointer>(file, backend.db.get());
        return true;
    }

    void WarnWrongType(std::string_view key, std::string_view wanted) const {
        if (!warnedKeys.emplace(key).second) return;
        Log::Warning(kTag, "\"" + std::string(key) + "\" in " + file.string() + " is not " +
                               std::string(wanted) + "; returning the default");
    }

    template <typename T>
    void Store(std::string_view key, T&& value) {
        auto it = values.find(key);
        if (it != values.end()) {
            it->second = std::forward<T>(value);
        } else {
            values.emplace(std::string(key), std::forward<T>(value));
        }
    }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() {
    // A last chance for changes the file could not take so far.
    impl_->Save(true);
    if (impl_->HasPending()) {
        Log::Warning(kTag, "Closing " + impl_->file.string() + " with " +
                               std::to_string(impl_->pendingKeys.size()) +
                               " changed keys that could not be saved");
    }
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    const std::string name = file.string();
    const std::string inMemory =
        "; keeping changes in memory and saving them once the file can be written";

    OpenError error;
    bool opened = BackendOpener(file).Open(impl->backend, impl->values, error);
    if (!opened && !error.contentsAtFault) {
        // The file system is in the way (read-only, full, locked): the saved values are still
        // worth reading, so progress is not lost for the session.
        OpenError readError;
        if (BackendOpener(file).ReadOnly(impl->values, readError)) {
            Log::Error(kTag, "Cannot write settings store " + name + " (" + error.what +
                                 "); read its " + std::to_string(impl->values.size()) +
                                 " saved values" + inMemory);
        } else if (readError.contentsAtFault) {
            Log::Error(kTag, "Cannot write settings store " + name + " (" + error.what +
                                 ") and its contents are unusable (" + readError.what +
                                 "); the file is left as it is" + inMemory);
        } else {
            Log::Error(kTag, "Cannot open settings store " + name + " (" + error.what +
                                 "); the file is left as it is" + inMemory);
        }
    } else if (!opened) {
        MovedAside moved = MoveAside(file);
        OpenError fresh;
        if (moved.to.empty()) {
            Log::Error(kTag, "Settings store " + name + " is unusable (" + error.what +
                                 ") and could not be moved aside (" + moved.issues + ")" +
                                 inMemory);
        } else if (BackendOpener(file).Open(impl->backend, impl->values, fresh)) {
            opened = true;
            Log::Error(kTag, "Settings store " + name + " was unusable (" + error.what +
                                 "); moved it to " + moved.to + moved.issues +
                                 " and started a fresh store");
        } else {
            Log::Error(kTag, "Settings store " + name + " was unusable (" + error.what +
                                 "); moved it to " + moved.to + moved.issues +
                                 " but could not start a fresh store (" + fresh.what + ")" +
                                 inMemory);
        }
    }
    if (opened) {
        impl->checkpointer = std::make_unique<Checkpointer>(file, impl->backend.db.get());
    } else {
        impl->isFailing = true;
        impl->nextReconnect = std::chrono::steady_clock::now() + kReconnectInterval;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    impl_->WarnWrongType(key, "an int");
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    impl_->WarnWrongType(key, "a string");
    return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    impl_->Store(key, value);
    impl_->Changed(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl_->Store(key, std::string(value));
    impl_->Changed(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) impl_->values.erase(it);
    impl_->Changed(key);
}

void KeyValueStore::DeleteAll() {
    impl_->values.clear();
    impl_->pendingKeys.clear();
    impl_->pendingDeleteAll = true;
    impl_->Save();
}

bool KeyValueStore::RetryPendingWrites() {
    impl_->Save(true);
    return !impl_->HasPending();
}

bool KeyValueStore::HasPendingWrites() const {
    return impl_->HasPending();
}

const std::filesystem::path& KeyValueStore::File() const {
    return impl_->file;
}

bool KeyValueStore::IsInMemory() const {
    return impl_->backend.db == nullptr;
}

bool KeyValueStore::MakeDurable() {
    // Changes the file has not taken yet get one more try first (a disk may have freed up).
    impl_->Save(true);
    sqlite3* db = impl_->backend.db.get();
    if (db == nullptr) return false;  // not writable: the open already said so
    // A TRUNCATE checkpoint syncs the WAL, copies all of it into the database, syncs that and
    // empties the WAL: the database file alone then holds every commit. It runs on the writer's
    // own connection, between two writes of this thread, so only the checkpoint thread can be
    // in its way.
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kDurableAttempts; ++attempt) {
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) break;
        std::this_thread::sleep_for(kDurableRetryDelay);
    }
    if (rc == SQLITE_OK) return true;
    Log::Warning(kTag, "Could not sync " + impl_->file.string() + " to disk (" + ErrorText(db, rc) +
                           "); its changes are saved but a power cut may lose the latest");
    return false;
}

}  // namespace engine
