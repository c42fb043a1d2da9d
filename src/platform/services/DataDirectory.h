// Where the game keeps what must outlive a session (preferences, saves).
//
// Normally SDL's per-user preference folder for SilkStrike (on Android the app's private internal
// storage). Tests and the --data-dir option point it elsewhere with SetOverride. Depends on SDL's
// filesystem calls (no SDL_Init needed) and on Log.
#pragma once

#include <filesystem>

namespace engine {

class DataDirectory {
public:
    /// The data directory, created if missing: the override if one is set, otherwise SDL's
    /// preference path. If that cannot be created or used, logs an error (on every call that
    /// falls back) and returns a "SilkStrike" folder under the system temp directory instead.
    static std::filesystem::path Get();

    /// Makes Get() use `directory` from now on. An empty path clears the override.
    static void SetOverride(std::filesystem::path directory);
    /// Makes Get() use SDL's preference path again.
    static void ClearOverride();
};

}  // namespace engine
