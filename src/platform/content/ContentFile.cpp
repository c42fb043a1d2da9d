// Whole-file reads over SDL_RWops, and folder listings from an index or a walk.
#include "platform/content/ContentFile.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// SDL opens a folder like a file on desktop (fopen succeeds, reads come back empty), so a
// folder has to be turned away before it is opened. A package has no folders to open.
bool IsFolder(const std::filesystem::path& file) {
#ifdef __ANDROID__
    (void)file;
    return false;
#else
    std::error_code ec;
    return std::filesystem::is_directory(file, ec);
#endif
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<std::vector<uint8_t>> ContentFile::Read(const std::filesystem::path& file,
                                                      std::string* error) {
    if (IsFolder(file)) {
        SetError(error, "a folder, not a file");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        SetError(error, "no such file or no access");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size >= 0) {
        // The size is known (a file, a package entry): one buffer of that size, filled by one
        // read. A font collection is tens of megabytes, so it is never copied or regrown. A
        // stream may hand the bytes over in parts, so the read goes on until it is full.
        bytes.resize(static_cast<size_t>(size));
        size_t filled = 0;
        while (filled < bytes.size()) {
            const size_t got = SDL_RWread(rw, bytes.data() + filled, 1, bytes.size() - filled);
            if (got == 0) break;
            filled += got;
        }
        SDL_RWclose(rw);
        // A read that stops short of the size the stream told is a failed read, not the end.
        if (filled < bytes.size()) {
            SetError(error, "reading stopped after " + std::to_string(filled) + " of " +
                                std::to_string(size) + " bytes");
            return std::nullopt;
        }
        return bytes;
    }
    // Some streams cannot tell their size (-1): read to the end, growing the buffer.
    uint8_t chunk[64 * 1024];
    size_t got = 0;
    while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    SDL_RWclose(rw);
    return bytes;
}

std::optional<std::string> ContentFile::ReadText(const std::filesystem::path& file,
                                                 std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = Read(file, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool ContentFile::Exists(const std::filesystem::path& file) {
    if (IsFolder(file)) return false;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::vector<std::string> ContentFile::List(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    if (std::optional<std::string> index = ReadText(folder / kIndexFile)) {
        std::istringstream lines(*index);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line != kIndexFile) out.push_back(line);
        }
    } else {
#ifndef __ANDROID__
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const std::string rel = std::filesystem::relative(it->path(), folder).generic_string();
            if (rel != kIndexFile) out.push_back(rel);
        }
#endif
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
