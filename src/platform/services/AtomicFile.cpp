// Whole-file writes through a temporary file plus rename, and whole-file reads.
//
// Order of a write: create a uniquely named temporary beside the target (same directory, so the
// rename cannot cross file systems), write every byte, fsync it, close it, rename it over the
// target, then fsync the directory so the rename itself is on the device. Any failure before the
// rename removes the temporary and leaves the target as it was. Depends on POSIX and Log.
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "Storage";

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// A name no other writer in this or another process will pick: hidden, beside the target, tagged
// with the process id and a per-process counter.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return DirectoryOf(file) / name;
}

bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool Fail(const std::filesystem::path& file, std::string_view step, int error) {
    Log::Error(kTag, "Could not write " + file.string() + ": " + std::string(step) + " failed (" +
                         ErrnoText(error) + "); the previous file is unchanged");
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path temporary = TemporaryNameFor(file);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(file, "creating the temporary file", errno);

    auto abandon = [&](std::string_view step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(file, step, error);
    };

    if (!WriteAll(fd, contents)) return abandon("writing", errno);
    if (::fsync(fd) != 0) return abandon("flushing to the device", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("closing the temporary file", errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("replacing the file", errno);

    // The new contents are in place from here on. A directory that cannot be synced only means
    // the rename might not survive a power cut, so it is worth a warning but not a failed write.
    const std::filesystem::path dir = DirectoryOf(file);
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        Log::Warning(kTag, "Wrote " + file.string() + " but could not sync its directory (" +
                               ErrnoText(errno) + ")");
    }
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            Log::Warning(kTag, "Could not open " + file.string() + " (" + ErrnoText(errno) + ")");
        }
        return std::nullopt;
    }
    std::string contents;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EISDIR;
    } else {
        contents.reserve(static_cast<size_t>(info.st_size));
        char buffer[64 * 1024];
        while (true) {
            ssize_t got = ::read(fd, buffer, sizeof(buffer));
            if (got < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (got == 0) break;
            contents.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    if (error != 0) {
        Log::Warning(kTag, "Could not read " + file.string() + " (" + ErrnoText(error) + ")");
        return std::nullopt;
    }
    return contents;
}

bool AtomicFile::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace engine
