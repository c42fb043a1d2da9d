// Prefs: the game's one key-value store, reached statically as game code expects.
//
// Opened on first use at <persistent-data directory>/prefs.db (DataDirectory::Get()), so the
// data directory must be chosen (the --data-dir option, or tests) before the first call. Every
// Set/Delete is written at once; see KeyValueStore for the file format and failure handling.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Tries now to write every change the store could not write so far; true when none is
    /// left (see KeyValueStore::RetryPendingWrites).
    static bool RetryPendingWrites();

    /// Makes everything written so far survive a power cut (see KeyValueStore::MakeDurable).
    /// True when it is on disk; a store not opened yet has nothing to sync and is not opened.
    static bool MakeDurable();

    /// The store itself (opened if needed).
    static KeyValueStore& Store();
    /// The file the store uses (or will use).
    static std::filesystem::path File();
    /// Closes the store; the next call opens it again, from the data directory of that moment.
    /// Tests call it between cases; the app at exit.
    static void Close();
};

}  // namespace engine
