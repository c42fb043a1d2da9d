// ContentFile: the one way the game reads its content (templates, textures, fonts, sounds,
// clips, controllers, materials, meshes, sprites, atlases, text assets, settings).
//
// Reads go through SDL_RWops: on desktop a content path is a plain file path; on a phone SDL
// opens relative paths inside the app package, where plain file streams do not reach. What the
// player or a tester writes (saves, preferences, screenshots, input scripts) is not content and
// does not come through here.
//
// Listing: a package cannot be walked, so a folder may carry an index (kIndexFile: one
// '/'-separated relative path a line, written when the content is installed or packaged). A
// folder with an index is listed from it; without one it is walked, which only works on a
// desktop file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentFile {
public:
    /// File name of a folder's index of files.
    static constexpr const char* kIndexFile = "content.index";

    /// The whole file, or nullopt when it cannot be opened or read (the reason in `error`).
    static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file,
                                                    std::string* error = nullptr);
    /// The whole file as text, bytes unchanged.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::string* error = nullptr);
    /// Whether `file` opens for reading as a file (a folder is not one).
    static bool Exists(const std::filesystem::path& file);
    /// Every file under `folder`, as sorted '/'-separated paths relative to it (the index file
    /// itself left out); empty when the folder is missing.
    static std::vector<std::string> List(const std::filesystem::path& folder);
};

}  // namespace engine
