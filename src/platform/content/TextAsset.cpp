/*
 * Registers, during static initialisation, a loader that reads a whole .txt or .json file into a
 * shared, immutable TextAsset.
 */
#include "platform/content/TextAsset.h"

#include <fstream>
#include <sstream>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

const bool kRegistered = [] {
    Resources::RegisterLoader<TextAsset>(
        {".txt", ".json"},
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<const void> {
            // Binary mode stops line-ending translation on Windows.
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                Log::Error("Resources", "cannot read " + file.string());
                return nullptr;
            }
            std::ostringstream text;
            // An empty file sets failbit on `text`, yet str() still yields an empty string, so it
            // loads normally.
            text << in.rdbuf();
            return std::make_shared<const TextAsset>(text.str());
        });
    return true;
}();

}  // namespace
}  // namespace engine
