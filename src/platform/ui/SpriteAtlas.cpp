// Named sprites of one picture, read from a .atlas description; see SpriteAtlas.h.
#include "platform/ui/SpriteAtlas.h"

#include <sstream>

#include "platform/content/CheckedJson.h"
#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace engine {

// Fails as a whole, with null, only when the JSON has no usable "sprites" object or the picture is
// null. A bad rectangle costs just its own entry, so an atlas can come back with fewer sprites
// than the text lists, or with none.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& jsonText,
                                                std::shared_ptr<const Texture> picture,
                                                const std::string& nameForLog) {
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(jsonText, nameForLog, "Sprite");
    if (!j || !(*j)["sprites"].ExpectObject("an object of sprites")) return nullptr;
    if (!picture) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    // Copied rather than moved, because picture is still needed below for the bounds checks and
    // for every sprite.
    atlas->texture_ = picture;
    atlas->name_ = nameForLog;
    const float height = static_cast<float>(picture->height());
    for (const auto& [name, entry] : (*j)["sprites"].Members()) {
        float r[4];
        const CheckedJson rect = entry["rect"];
        if (!rect.Floats(r, 4, 4, "[x, y, width, height] in pixels")) continue;
        // Checked in the file's own top-left coordinates, before the flip. Touching the far edge
        // is allowed: in a picture 256 wide, x 200 with width 56 passes and width 57 is refused.
        // Zero-sized rectangles are refused too.
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 ||
            r[0] + r[2] > static_cast<float>(picture->width()) || r[1] + r[3] > height) {
            rect.Report("outside the picture");
            continue;
        }
        float pivot[2] = {0.5f, 0.5f};
        if (entry["pivot"].present()) entry["pivot"].Floats(pivot, 2, 2, "[x, y]");
        float border[4] = {0, 0, 0, 0};
        if (entry["border"].present()) {
            entry["border"].Floats(border, 4, 4, "[left, bottom, right, top]");
        }
        // Content gives rows from the top; sprites count them from the bottom.
        const Rect area{r[0], height - r[1] - r[3], r[2], r[3]};
        auto sprite = Sprite::Create(picture, area, {pivot[0], pivot[1]}, 100.0f,
                                     {border[0], border[1], border[2], border[3]});
        sprite->name = name;
        atlas->sprites_[name] = std::move(sprite);
    }
    return atlas;
}

// The map's std::less<> comparator allows the lookup by string_view without building a
// std::string; one is built only on a miss.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // insert reports true only the first time a name is added, which limits the log to one line
    // per name. The set is mutable because this const method writes to it.
    if (reportedMissing_.insert(std::string(name)).second) {
        Log::Error("Sprite", name_ + ": no sprite named '" + std::string(name) + "'");
    }
    return nullptr;
}

// The order comes from the std::map, which iterates by key.
std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

namespace {

std::shared_ptr<const void> LoadAtlas(const std::filesystem::path& file,
                                      const std::string& resourcePath) {
    std::string error;
    const std::optional<std::string> text = ContentFile::ReadText(file, &error);
    if (!text) {
        Log::Error("Sprite", file.string() + ": cannot be read (" + error + ")");
        return nullptr;
    }
    auto picture = Resources::Load<Texture>(resourcePath);  // the .png beside the .atlas
    if (!picture) return nullptr;
    // The file path serves as the log name, so messages from Parse and later from GetSprite point
    // to the .atlas file.
    return SpriteAtlas::Parse(*text, picture, file.string());
}

// Registers the loader during static initialisation, as Sprite.cpp does for .png; LoadSprite
// relies on it for paths with a '#'.
const bool kRegistered = [] {
    Resources::RegisterLoader<SpriteAtlas>({".atlas"}, LoadAtlas);
    return true;
}();

}  // namespace

}  // namespace engine
