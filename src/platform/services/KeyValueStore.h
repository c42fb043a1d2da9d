// The on-device key-value store for player preferences and small progress values.
//
// Backed by one SQLite file holding one table, one row per key:
//     entries(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT) WITHOUT ROWID
// with exactly one of int_value / text_value set, so the column that holds the value tells its
// type. The file runs in WAL journal mode with synchronous=NORMAL: every Set/Delete commits at
// once and survives the app being killed; a power cut may lose the last moments of commits but
// never leaves the file damaged.
//
// Reads come from an in-memory copy loaded at open, so Get* never touches the disk. Writes go to
// SQLite immediately on the calling thread. SQLite's automatic checkpoint (which would fsync in
// the middle of a write) is off; a background thread with its own connection copies the WAL back
// into the database once it passes about 1 MiB or every 5 s, and once more when the store is
// closed (which also deletes the -wal file). Only a caller writing in a tight loop can outrun it:
// past about 16 MiB of WAL the thread makes one write wait a millisecond or two while it has the
// WAL start over. That bound is best-effort: on a saturated disk the flush inside a checkpoint can
// take seconds, and the WAL keeps growing meanwhile.
//
// Opening never fails:
//  - If the file's contents are at fault (not a database, damaged, or an entries table of another
//    shape), one error is logged, the file and its -wal/-shm/-journal companions are renamed to
//    "<name>.corrupt-<UTC time>[-n]" (never deleted; the file and -wal keep their bytes, the -shm
//    is an index SQLite may have rebuilt), and a fresh store starts at the same path.
//  - If the file system is at fault (no permission, a read-only directory or mount, disk full,
//    locked, missing directory, the path is a directory), or the fresh store cannot be made, one
//    error is logged and the file is left as it is. The saved values are still read from it
//    through a read-only connection when it is a readable database, so the player keeps their
//    progress; changes are kept in memory meanwhile.
//
// Changes that did not reach the disk (no writable file, or a write failed: disk full, I/O
// error) stay pending, every one of them, not only the latest: each later change first tries to
// write all pending ones, in one transaction; without a writable file it tries to open the file
// for writing again, at most every 2 s; RetryPendingWrites tries at once, and closing tries a
// last time. When the file takes them again, values the session has not changed are taken from
// it and the session's own changes win. An outage logs one error when it starts and one line
// when saving works again; closing with changes still pending logs one warning.
//
// A value stored under the other type reads as the default; that logs one warning per key per
// store, as it is almost always a bug in the caller. Not thread-safe: use from one thread.
// Depends on SQLite (hidden in the .cpp) and Log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    /// Opens or creates the store at `file`; never null (see above for what happens on failure).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    /// Runs a last checkpoint and closes the file.
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The int stored at `key`, or `defaultValue` if absent or stored as a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The string stored at `key`, or `defaultValue` if absent or stored as an int.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Whether `key` holds a value of either type.
    bool HasKey(std::string_view key) const;

    /// Stores `value` at `key` (replacing a value of either type) and writes it to disk now.
    void SetInt(std::string_view key, int value);
    /// Stores `value` (any bytes) at `key` (replacing a value of either type), written now.
    void SetString(std::string_view key, std::string_view value);
    /// Removes `key` if present, on disk now.
    void DeleteKey(std::string_view key);
    /// Removes every key, on disk now.
    void DeleteAll();

    /// Tries now to write every change not yet on disk (opening the file for writing again if
    /// needed); true when none is left pending.
    bool RetryPendingWrites();
    /// Whether some change of this session is not on disk yet.
    bool HasPendingWrites() const;

    /// The path this store was opened for (also when it fell back to memory).
    const std::filesystem::path& File() const;
    /// True while the store has no file it can write to (see above); its changes are pending.
    bool IsInMemory() const;

    /// Tries the pending changes once more, then folds the WAL into the database file and syncs
    /// both, so every commit so far survives a power cut, not only a kill (the app going to the
    /// background, low memory, termination). Blocks for the fsyncs, and up to ~0.2 s while the
    /// background checkpoint is in the way. False when the data is not safely on disk: a store
    /// that cannot write its file, or a failure (logged).
    bool MakeDurable();

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
