#include "platform/content/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/Log.h"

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
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path DefaultRoot() {
#ifdef SILK_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(SILK_SOURCE_DIR) / "assets";
    if (std::filesystem::is_directory(source)) return source;
#endif
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "assets";
    return "assets";
}

// Content the build generates (the sound set) lives in the build tree, not under assets/.
std::vector<std::filesystem::path> DefaultSearchRoots() {
#ifdef SILK_GENERATED_ASSETS_DIR
    return {std::filesystem::path(SILK_GENERATED_ASSETS_DIR)};
#else
    return {};
#endif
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
    std::vector<std::filesystem::path> roots{Root()};
    roots.insert(roots.end(), s.searchRoots.begin(), s.searchRoots.end());
    return roots;
}

void Resources::AddSearchRoot(std::filesystem::path folder) {
    SearchRoots();  // the defaults first
    auto& roots = S().searchRoots;
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) {
        roots.push_back(std::move(folder));
    }
    ClearCache();
}

void Resources::RemoveSearchRoot(const std::filesystem::path& folder) {
    SearchRoots();
    auto& roots = S().searchRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), folder), roots.end());
    ClearCache();
}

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
    // "Atlas#Name" names a part of a file: the file is found by the part before '#', and the
    // loader gets the whole path.
    const std::string_view filePath = path.substr(0, path.find('#'));
    for (const std::filesystem::path& root : SearchRoots()) {
        for (const std::string& ext : it->second.extensions) {
            std::filesystem::path file = root / (std::string(filePath) + ext);
            if (std::filesystem::is_regular_file(file)) return file;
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
    std::filesystem::path file = FileFor(type, path);
    if (file.empty() || path.empty() || path.find("..") != std::string_view::npos) {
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

std::shared_ptr<const void> Resources::LoadAsyncErased(std::type_index type,
                                                       std::string_view path) {
    State& s = S();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    s.asyncQueue.push_back(key);
    return nullptr;
}

void Resources::ProcessAsyncLoads() {
    auto queue = std::move(S().asyncQueue);
    S().asyncQueue.clear();
    for (auto& [type, path] : queue) LoadErased(type, path);
}

std::vector<std::string> Resources::List(std::string_view extension) {
    std::vector<std::string> out;
    for (const std::filesystem::path& root : SearchRoots()) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != extension) continue;
            std::filesystem::path rel = std::filesystem::relative(it->path(), root);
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
}

}  // namespace engine
