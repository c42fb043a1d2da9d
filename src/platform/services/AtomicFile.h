// Whole-file reads and crash-safe whole-file writes.
//
// Write() never leaves a half-written file behind: the new contents go to a temporary file in the
// same directory, are flushed to the device, and only then renamed over the target, so a reader
// (or the next launch after a crash or power loss) sees either the old file or the new one, never
// a mix. Depends on POSIX file calls (open/write/fsync/rename) and on Log for failures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    /// Replaces `file` with exactly `contents` (bytes, written as-is). The parent directory must
    /// exist. Returns false and logs one error naming the file if the new contents could not be
    /// put in place; the old file is then untouched and no temporary file is left behind.
    static bool Write(const std::filesystem::path& file, std::string_view contents);

    /// The whole contents of `file` as bytes; nullopt when it does not exist (nothing logged) or
    /// cannot be read or is not a regular file (a warning is logged).
    static std::optional<std::string> Read(const std::filesystem::path& file);

    /// Whether anything (a file or a folder) is at `path`; false when it cannot be checked.
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
