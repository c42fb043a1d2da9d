// Chooses and creates the persistent-data directory.
//
// Precedence: override, then SDL_GetPrefPath("SilkStrike", "SilkStrike"), then a folder under the
// system temp directory so the game can still run (without keeping anything for long) when the
// real one is unavailable. The override is guarded by a mutex because loaders on other threads may
// ask for the directory. Depends on SDL2 (SDL_GetPrefPath, SDL_free) and Log.
#include "platform/services/DataDirectory.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "Storage";

std::mutex gOverrideMutex;
std::optional<std::filesystem::path> gOverride;

// Makes sure `dir` exists as a directory; on failure `why` says what went wrong.
bool EnsureDirectory(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        why = "it exists but is not a directory";
        return false;
    }
    return true;
}

// SDL's preference path without its trailing separator, or empty with `why` filled in.
std::filesystem::path PreferencePath(std::string& why) {
    char* raw = SDL_GetPrefPath("SilkStrike", "SilkStrike");
    if (raw == nullptr) {
        why = std::string("SDL has no preference path: ") + SDL_GetError();
        return {};
    }
    std::string path(raw);
    SDL_free(raw);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::filesystem::path DataDirectory::Get() {
    std::filesystem::path chosen;
    {
        std::lock_guard lock(gOverrideMutex);
        if (gOverride) chosen = *gOverride;
    }
    std::string why;
    if (chosen.empty()) chosen = PreferencePath(why);
    if (!chosen.empty() && EnsureDirectory(chosen, why)) return chosen;

    std::error_code ec;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec);
    if (ec) fallback = "/tmp";
    fallback /= "SilkStrike";
    std::string fallbackWhy;
    const std::string wanted =
        chosen.empty() ? std::string("the data directory") : "data directory " + chosen.string();
    if (EnsureDirectory(fallback, fallbackWhy)) {
        Log::Error(kTag, "Cannot use " + wanted + " (" + why + "); using " + fallback.string() +
                             " instead, which may not be kept");
        return fallback;
    }
    Log::Error(kTag, "Cannot use " + wanted + " (" + why + ") nor the fallback " +
                         fallback.string() + " (" + fallbackWhy + "); using the current directory");
    return ".";
}

void DataDirectory::SetOverride(std::filesystem::path directory) {
    std::lock_guard lock(gOverrideMutex);
    if (directory.empty()) {
        gOverride.reset();
    } else {
        gOverride = std::move(directory);
    }
}

void DataDirectory::ClearOverride() {
    std::lock_guard lock(gOverrideMutex);
    gOverride.reset();
}

}  // namespace engine
