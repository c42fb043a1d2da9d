// Test helper: a fresh, uniquely named directory under the system temp directory, removed with
// everything in it when the helper goes out of scope.
//
// It lives in namespace testsupport because GoogleTest has a function testing::TempDir(), which
// would make a global TempDir ambiguous in files that say `using namespace testing;`.
// Header-only; depends on the standard library alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    /// Creates the directory "<system temp>/<prefix>-<random>-<n>"; throws if it cannot.
    explicit TempDir(std::string_view prefix = "silkstrike-test") {
        static std::atomic<unsigned> counter{0};
        static const std::uint64_t salt = std::random_device{}() * 0x9E3779B97F4A7C15ull;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        while (true) {
            path_ = base / (std::string(prefix) + "-" + std::to_string(salt) + "-" +
                            std::to_string(counter.fetch_add(1)));
            if (std::filesystem::create_directory(path_)) break;  // false: taken, try the next
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// Path() / `child`.
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path_ / child;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
