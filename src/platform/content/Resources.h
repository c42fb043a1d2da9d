// Resources: authored content by resource path, loaded once and cached.
//
// A path has no extension and is relative to the assets folder: "Enemy/6_Spacecraft/Grunt" is
// assets/Enemy/6_Spacecraft/Grunt.json when loaded as a Template. Each asset type registers a
// loader with the extensions it reads. A missing or broken asset is logged once (naming the
// file) and loads as null, or as its type's fallback when the type registered one (textures,
// meshes, materials and sounds do: content that uses a broken one still builds and plays).
// Paths must stay inside the content folder (see ResourcePath); a path that would leave it is
// refused with one log line. Files are found and read through ContentFile.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::filesystem::path& file,
                                                             const std::string& resourcePath)>;
    using Fallback = std::function<std::shared_ptr<const void>(const std::string& resourcePath)>;

    /// The assets folder. Defaults to "assets" in the content folder found from the executable:
    /// the installed share folder when it is there, else the executable's own folder (the build
    /// tree). `--assets DIR` sets it.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// Adds a folder searched after the root for assets the root lacks (the build's generated
    /// sounds are found this way: "generated/assets" in the content folder is a default search
    /// root). Clears the cache.
    static void AddSearchRoot(std::filesystem::path folder);
    static void RemoveSearchRoot(const std::filesystem::path& folder);
    /// The root, then the added search roots, in the order assets are looked for.
    static std::vector<std::filesystem::path> SearchRoots();
    /// Logs the folders content is read from, in order (the app does so at start-up).
    static void LogSearchRoots();

    /// The asset at `path`; when it is missing or cannot be read, logged once and null, or the
    /// type's fallback.
    template <class A>
    static std::shared_ptr<const A> Load(std::string_view path) {
        return std::static_pointer_cast<const A>(LoadErased(typeid(A), path));
    }
    /// The asset if it is already loaded; otherwise queues it to load after this frame and
    /// returns null.
    template <class A>
    static std::shared_ptr<const A> LoadAsync(std::string_view path) {
        return std::static_pointer_cast<const A>(LoadAsyncErased(typeid(A), path));
    }
    /// Performs queued asynchronous loads (the app calls it once per frame).
    static void ProcessAsyncLoads();

    /// Registers the loader of asset type A for files with these extensions (".json").
    template <class A>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoaderErased(typeid(A), std::move(extensions), std::move(loader));
    }

    /// Registers what an asset of type A that is missing or fails to load is replaced with:
    /// `make(resourcePath)`, cached under that path like the real asset. The failure is logged
    /// once: by the loader when the file fails to decode, by Resources (naming `noun`, e.g.
    /// "texture") when it is missing.
    template <class A>
    static void RegisterFallback(std::string noun, Fallback make) {
        RegisterFallbackErased(typeid(A), std::move(noun), std::move(make));
    }

    /// Resource paths (without extension) of every file with `extension` under the search roots.
    static std::vector<std::string> List(std::string_view extension);
    /// The file an asset path resolves to for type A's extensions, or empty (a refused path is
    /// logged).
    static std::filesystem::path FileFor(std::type_index type, std::string_view path);
    /// Forgets every cached asset (tests; content reload).
    static void ClearCache();

private:
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path);
    static std::shared_ptr<const void> LoadAsyncErased(std::type_index type, std::string_view path);
    static void RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions,
                                     Loader loader);
    static void RegisterFallbackErased(std::type_index type, std::string noun, Fallback make);
};

/// Asset-typed authored fields load through Resources.
template <class A>
std::shared_ptr<const A> LoadAssetForField(const std::string& path) {
    return Resources::Load<A>(path);
}

}  // namespace engine
