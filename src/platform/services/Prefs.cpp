/*
 * Forwards preference calls to one process-wide store, held in a function-local static and created
 * lazily. Reads, writes and retries go through Store(), which opens the store when the holder is
 * empty, while MakeDurable() and Close() look at the holder directly and so never create one.
 */
#include "platform/services/Prefs.h"

#include <memory>

#include "platform/services/DataDirectory.h"
#include "platform/services/KeyValueStore.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Instance() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

std::filesystem::path Prefs::File() {
    return DataDirectory::Get() / "prefs.db";
}

// The returned reference is good only until Close(), which destroys the store behind it; fetch it
// again rather than keeping it.
KeyValueStore& Prefs::Store() {
    auto& store = Instance();
    if (!store) store = KeyValueStore::Open(File());
    return *store;
}

bool Prefs::MakeDurable() {
    auto& store = Instance();
    return !store || store->MakeDurable();
}

void Prefs::Close() {
    Instance().reset();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::RetryPendingWrites() {
    return Store().RetryPendingWrites();
}

}  // namespace engine
