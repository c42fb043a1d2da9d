// KelReasourcesManager: the game's loading of assets by resource path ("Prop/IceToEnemy"), over
// the engine's resource cache. Every asset comes back shared and read-only; a missing one is
// logged by the cache and comes back null.
#pragma once

#include <memory>
#include <string_view>

#include "platform/content/Resources.h"

class KelReasourcesManager {
public:
    /// The asset of type T at `path` under assets/, or null (logged) when it cannot be loaded.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return engine::Resources::Load<T>(path);
    }
    /// The asset if it is already loaded; otherwise null, and the load is queued for the end of
    /// the frame so that a later call finds it.
    template <class T>
    static std::shared_ptr<const T> LoadAsync(std::string_view path) {
        return engine::Resources::LoadAsync<T>(path);
    }
};
