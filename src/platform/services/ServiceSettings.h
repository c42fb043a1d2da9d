// ServiceSettings: what the service stand-ins' settings files (publisher_sdk.json,
// ad_mediation.json in the data directory) share: reading the file, the members every one of
// them has, and the rule that the first mistake sets the whole file aside.
//
// A parser walks the file's members and calls these readers; a reader that meets a mistake
// reports it (one error line naming the file and the member, through CheckedJson) and throws
// Refused, which the parser catches to fall back to the default settings.
//
// Depends on CheckedJson, AtomicFile and Log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/CheckedJson.h"

namespace engine {

class ServiceSettings {
public:
    /// Thrown by the readers once their mistake is reported.
    struct Refused {};

    /// The settings file's text: none when it does not exist (the defaults, quietly) or cannot
    /// be read (one error under `tag`).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::string_view tag);

    /// A number of seconds, at least 0.
    static double Seconds(const CheckedJson& value);
    /// A file path, not empty (an event log's: relative paths are inside the data directory).
    static std::filesystem::path FilePath(const CheckedJson& value);
    /// Reports a member the settings do not have, and throws.
    [[noreturn]] static void Unknown(const CheckedJson& value, const std::string& key);
};

}  // namespace engine
