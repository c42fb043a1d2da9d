/*
 * Registers, during static initialization, the loader that turns a .txt or .json file into a
 * shared, immutable TextAsset holding its text.
 */
#include "platform/content/TextAsset.h"

#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {

const bool kRegistered = [] {
    Resources::RegisterLoader<TextAsset>(
        {".txt", ".json"},
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<const void> {
            std::string error;
            std::optional<std::string> text = ContentFile::ReadText(file, &error);
            // Tests the optional, not the string, so a file read as empty text still gives an
            // asset.
            if (!text) {
                Log::Error("Resources", "cannot read " + file.string() + " (" + error + ")");
                return nullptr;
            }
            return std::make_shared<const TextAsset>(std::move(*text));
        });
    return true;
}();

}  // namespace
}  // namespace engine
