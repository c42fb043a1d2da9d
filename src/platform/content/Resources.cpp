#include "platform/content/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/content/ContentFile.h"
#include "platform/content/ResourcePath.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct FallbackEntry {
    std::string noun;
    Resources::Fallback make;
};

struct State {
    std::filesystem::path root;
    bool rootSet = false;
    std::vector<std::filesystem::path> searchRoots;  // after the root, in order
    bool searchRootsSet = false;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::unordered_map<std::type_index, FallbackEntry> fallbacks;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::set<std::pair<std::type_index, std::string>> failed;
    std::vector<std::pair<std::type_index, std::string>> asyncQueue;
    std::set<std::string> refused;  // paths already logged as refused
};

// Built on first use. Template.cpp registers its loader during static initialization, when a
// namespace-scope State in this file might not be constructed yet.
State& S() {
    static State state;
    return state;
}

// The folder holding "assets/" and "generated/assets/". Installed, it is SILK_INSTALLED_CONTENT
// relative to the executable's folder (known by the index the install writes); in the build
// tree it is the executable's own folder. On a phone relative paths open inside the package.
std::filesystem::path ContentFolder() {
#ifdef __ANDROID__
    return {};
#else
    std::filesystem::path exeFolder = ".";
    if (char* base = SDL_GetBasePath()) {
        exeFolder = std::filesystem::path(base).parent_path();  // base ends with '/'
        SDL_free(base);
    }
#ifdef SILK_INSTALLED_CONTENT
    const std::filesystem::path installed = (exeFolder / SILK_INSTALLED_CONTENT).lexically_normal();
    if (ContentFile::Exists(installed / "assets" / ContentFile::kIndexFile)) return installed;
#endif
    return exeFolder;
#endif
}

std::filesystem::path DefaultRoot() {
    return ContentFolder() / "assets";
}

// Content the build makes (the sound set) is kept apart from the authored assets.
std::vector<std::filesystem::path> DefaultSearchRoots() {
    return {ContentFolder() / "generated" / "assets"};
}

// Names a refused path readably: a NUL would cut the log line short.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// Whether `path` may be looked up; a refused one is logged once until the cache is cleared.
bool Allowed(std::string_view path) {
    std::string why;
    if (ResourcePath::Check(path, &why)) return true;
    if (S().refused.insert(std::string(path)).second) {
        Log::Error("Resources", "refused the resource path '" + Printable(path) + "': " + why);
    }
    return false;
}

// Caches and returns the type's stand-in for a failed asset; null when the type has none.
std::shared_ptr<const void> UseFallback(const std::pair<std::type_index, std::string>& key) {
    State& s = S();
    auto it = s.fallbacks.find(key.first);
    if (it == s.fallbacks.end()) return nullptr;
    std::shared_ptr<const void> stand = it->second.make(key.second);
    if (stand) s.cache[key] = stand;
    return stand;
}

}  // namespace

const std::filesystem::path& Resources::Root() {
    State& s = S();
    if (!s.rootSet) {
        s.root = DefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

void Resources::SetRoot(std::filesystem::path root) {
    State& s = S();
    s.root = std::move(root);
    s.rootSet = true;
    ClearCache();
}

std::vector<std::filesystem::path> Resources::SearchRoots() {
    State& s = S();
    if (!s.searchRootsSet) {
        s.searchRoots = DefaultSearchRoots();
        s.searchRootsSet = true;
    }
    // The root comes first, so a file there hides one with the same path in a later folder.
    std::vector<std::filesystem::path> roots{Root()};
    roots.insert(roots.end(), s.searchRoots.begin(), s.searchRoots.end());
    return roots;
}

void Resources::LogSearchRoots() {
    std::string folders;
    for (const std::filesystem::path& folder : SearchRoots()) {
        folders += (folders.empty() ? "" : ", then ") + folder.string();
    }
    Log::Info("Resources", "content from " + folders);
}

// The defaults must be filled in before the new folder: with searchRootsSet still false, the next
// SearchRoots() would overwrite the addition. A folder added twice keeps its first position.
void Resources::AddSearchRoot(std::filesystem::path folder) {
    SearchRoots();  // the defaults first
    auto& roots = S().searchRoots;
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) {
        roots.push_back(std::move(folder));
    }
    ClearCache();
}

// Filling in the defaults first lets a default folder be removed for good. The root is not in this
// list and stays.
void Resources::RemoveSearchRoot(const std::filesystem::path& folder) {
    SearchRoots();
    auto& roots = S().searchRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), folder), roots.end());
    ClearCache();
}

// Registering a type again replaces its loader; assets already cached stay.
void Resources::RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions,
                                     Loader loader) {
    S().loaders[type] = {std::move(extensions), std::move(loader)};
}

void Resources::RegisterFallbackErased(std::type_index type, std::string noun, Fallback make) {
    S().fallbacks[type] = {std::move(noun), std::move(make)};
}

std::filesystem::path Resources::FileFor(std::type_index type, std::string_view path) {
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return {};
    if (!Allowed(path)) return {};
    // "Atlas#Name" names a part of a file: the file is found by the part before '#', and the
    // loader gets the whole path.
    const std::string_view filePath = path.substr(0, path.find('#'));
    for (const std::filesystem::path& root : SearchRoots()) {
        for (const std::string& ext : it->second.extensions) {
            std::filesystem::path file = root / (std::string(filePath) + ext);
            if (ContentFile::Exists(file)) return file;
        }
    }
    return {};
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
    State& s = S();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (s.failed.count(key)) return nullptr;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources", "no loader for the asset type asked for '" + key.second + "'");
        s.failed.insert(key);
        return nullptr;
    }
    if (!Allowed(path)) {
        s.failed.insert(key);
        return nullptr;
    }
    std::filesystem::path file = FileFor(type, path);
    if (file.empty()) {
        std::string tried;
        for (const std::filesystem::path& root : SearchRoots()) {
            for (const std::string& ext : loader->second.extensions) {
                tried += (tried.empty() ? "" : " or ") + (root / (key.second + ext)).string();
            }
        }
        auto fallback = s.fallbacks.find(type);
        Log::Error("Resources", "no asset '" + key.second + "' (looked for " + tried + ")" +
                                    (fallback != s.fallbacks.end()
                                         ? "; using the fallback " + fallback->second.noun
                                         : std::string()));
        if (std::shared_ptr<const void> stand = UseFallback(key)) return stand;
        s.failed.insert(key);
        return nullptr;
    }
    // Copy the loader: loading may register or load other assets (nested templates).
    Loader load = loader->second.load;
    std::shared_ptr<const void> asset = load(file, key.second);
    if (!asset) {
        // The loader has logged why.
        if (std::shared_ptr<const void> stand = UseFallback(key)) return stand;
        s.failed.insert(key);
        return nullptr;
    }
    s.cache[key] = asset;
    return asset;
}

// A path requested several times may be queued several times; after the first load the rest are
// answered by the cache or the failures.
std::shared_ptr<const void> Resources::LoadAsyncErased(std::type_index type,
                                                       std::string_view path) {
    State& s = S();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    s.asyncQueue.push_back(key);
    return nullptr;
}

void Resources::ProcessAsyncLoads() {
    // The queue is taken out before the loop, so a request made by a loader while it runs waits
    // for the next call and does not change the vector being walked.
    auto queue = std::move(S().asyncQueue);
    S().asyncQueue.clear();
    for (auto& [type, path] : queue) LoadErased(type, path);
}

std::vector<std::string> Resources::List(std::string_view extension) {
    std::vector<std::string> out;
    for (const std::filesystem::path& root : SearchRoots()) {
        for (const std::string& file : ContentFile::List(root)) {
            std::filesystem::path rel(file);
            if (rel.extension() != extension) continue;
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::ClearCache() {
    S().cache.clear();
    S().failed.clear();
    S().refused.clear();
}

}  // namespace engine
