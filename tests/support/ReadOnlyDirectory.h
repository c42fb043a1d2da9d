// While alive, SQLite sees the files under one directory as a read-only mount (or a directory
// without write permission) would show them, also to root, whom permission bits do not stop: an
// existing file opens read-only (as SQLite falls back to when it may not write), a missing one
// cannot be created, nothing there can be deleted, and write access is denied. Other paths
// behave as usual. Its end is the file system becoming writable again: connections opened
// after it write as usual.
//
// It is SQLite's default file system (VFS) with those calls wrapped, registered as the default
// while alive. One at a time. Header-only; depends on SQLite.
#pragma once

#include <sqlite3.h>

#include <cassert>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace testsupport {

class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& dir) {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        assert(s.dir.empty() && "one ReadOnlyDirectory at a time");
        if (s.real == nullptr) {
            // The wrapper is made once and stays registered, so a connection opened through it
            // may outlive this guard; without a directory it passes everything through.
            s.real = sqlite3_vfs_find(nullptr);
            s.vfs = *s.real;
            s.vfs.zName = "silk-read-only-directory";
            s.vfs.pNext = nullptr;
            s.vfs.xOpen = &Open;
            s.vfs.xDelete = &Delete;
            s.vfs.xAccess = &Access;
        }
        s.dir = std::filesystem::absolute(dir).lexically_normal().string();
        if (!s.dir.ends_with('/')) s.dir += '/';
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~ReadOnlyDirectory() {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        s.dir.clear();
        sqlite3_vfs_register(s.real, 1);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    struct State {
        std::mutex mutex;
        std::string dir;  // with a trailing '/'; empty: pass everything through
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
    };
    static State& Shared() {
        static State state;
        return state;
    }
    static bool Inside(const char* path) {
        if (path == nullptr) return false;
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        return !s.dir.empty() && std::string(path).starts_with(s.dir);
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        sqlite3_vfs* real = Shared().real;
        if (Inside(name) && (flags & SQLITE_OPEN_READWRITE) != 0) {
            std::error_code ec;
            if (!std::filesystem::exists(name, ec)) {
                file->pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        return real->xOpen(vfs, name, file, flags, outFlags);
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        if (Inside(name)) return SQLITE_IOERR_DELETE;
        return Shared().real->xDelete(vfs, name, syncDir);
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int what, int* result) {
        if (what == SQLITE_ACCESS_READWRITE && Inside(name)) {
            *result = 0;
            return SQLITE_OK;
        }
        return Shared().real->xAccess(vfs, name, what, result);
    }
};

}  // namespace testsupport
