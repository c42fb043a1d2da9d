// ServiceSettings: the shared readers of the service stand-ins' settings; see
// ServiceSettings.h.
#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/content/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {

std::optional<std::string> ServiceSettings::ReadFile(const std::filesystem::path& file,
                                                     std::string_view tag) {
    std::error_code ec;
    // The error_code overload returns false when the lookup itself fails, where the other one
    // would throw.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::optional<std::string> text = AtomicFile::Read(file);
    if (!text) {
        Log::Error(std::string(tag),
                   file.string() + ": cannot be read; using the default settings");
    }
    return text;
}

double ServiceSettings::Seconds(const CheckedJson& value) {
    const std::optional<float> v = value.Float("a number of seconds >= 0");
    if (!v) throw Refused{};
    // Zero passes and means no delay; -0.5 is reported and refused.
    if (*v < 0) {
        value.Report("expected a number of seconds >= 0, got " + JsonReader::Excerpt(value.json()));
        throw Refused{};
    }
    // Float() serves as the check only. The value is read again as a double, so 0.1 does not come
    // back rounded to float precision.
    return value.json().get<double>();
}

std::filesystem::path ServiceSettings::FilePath(const CheckedJson& value) {
    const std::optional<std::string> path = value.String("a file path");
    if (!path) throw Refused{};
    // An empty eventLog in the settings stands for the default file, so a file that wants the
    // default must leave the member out.
    if (path->empty()) {
        value.Report("expected a file path, got \"\"");
        throw Refused{};
    }
    return *path;
}

// Never returns normally, so one misspelt member makes ParseSettings() give up the whole file.
void ServiceSettings::Unknown(const CheckedJson& value, const std::string& key) {
    value.Report("unknown member \"" + key + "\"");
    throw Refused{};
}

}  // namespace engine
