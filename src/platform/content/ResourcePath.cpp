/*
 * Decides whether a resource path stays under the root it is joined to, by text alone and without
 * touching the disk. The checks run in order and the first that fails supplies the reason.
 */
#include "platform/content/ResourcePath.h"

namespace engine {
namespace {

bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool ResourcePath::Check(std::string_view path, std::string* why) {
    // Tested on the whole path, before the part after '#' is dropped from the remaining checks.
    if (path.find('\0') != std::string_view::npos) return Refuse(why, "it holds a NUL character");
    const std::string_view file = path.substr(0, path.find('#'));
    if (file.empty()) return Refuse(why, "it is empty");
    if (file.front() == '/') return Refuse(why, "it is absolute; resource paths are relative");
    if (file.find('\\') != std::string_view::npos) {
        return Refuse(why, "it holds '\\'; resource paths use '/'");
    }
    if (file.size() >= 2 && IsAsciiLetter(file[0]) && file[1] == ':') {
        return Refuse(why, "it starts with a drive letter; resource paths are relative");
    }
    // Segments are compared whole, so "a..b" passes and "a/../b" does not. For "a/" the last start
    // equals the length, which yields an empty segment and a refusal.
    size_t start = 0;
    while (true) {
        const size_t end = file.find('/', start);
        const std::string_view segment =
            file.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty()) return Refuse(why, "it has an empty segment");
        if (segment == "..") return Refuse(why, "'..' climbs out of the content folder");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
