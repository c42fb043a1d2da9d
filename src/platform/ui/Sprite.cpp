// Sprites and their loader (whole PNG pictures and atlas entries); see Sprite.h.
#include "platform/ui/Sprite.h"

#include "platform/content/CheckedJson.h"
#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteAtlas.h"

namespace engine {

// A null texture becomes the white one, so a sprite made here has a texture to divide by in the uv
// methods. A pixelsPerUnit of zero, below zero or NaN fails the > 0 test and becomes 100. The
// rectangle and border are stored as given, so checking them against the picture is the caller's
// job, as SpriteAtlas::Parse does for its rectangles.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect,
                                       Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = texture ? std::move(texture) : Texture::White();
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->border_ = border;
    return sprite;
}

// Pixel edges divided by the texture size: in a 128 x 128 texture the rectangle {32, 0, 64, 64}
// gives (0.25, 0, 0.75, 0.5). A default-constructed Sprite has no texture; the divisor 1 then
// avoids a null dereference.
Vector4 Sprite::outerUV() const {
    const float w = texture_ ? static_cast<float>(texture_->width()) : 1.0f;
    const float h = texture_ ? static_cast<float>(texture_->height()) : 1.0f;
    return {rect_.xMin() / w, rect_.yMin() / h, rect_.xMax() / w, rect_.yMax() / h};
}

// Moves each edge inwards by its border before dividing. With the same rectangle and borders of 8
// the result is (0.3125, 0.0625, 0.6875, 0.4375); with zero borders it equals outerUV.
Vector4 Sprite::innerUV() const {
    const float w = texture_ ? static_cast<float>(texture_->width()) : 1.0f;
    const float h = texture_ ? static_cast<float>(texture_->height()) : 1.0f;
    return {(rect_.xMin() + border_.x) / w, (rect_.yMin() + border_.y) / h,
            (rect_.xMax() - border_.z) / w, (rect_.yMax() - border_.w) / h};
}

namespace {

// Optional settings beside a picture: Coin.png + Coin.sprite = {"border": [l, b, r, t],
// "pivot": [x, y], "pixelsPerUnit": 100}.
void ReadSidecar(const std::filesystem::path& png, Vector2& pivot, Vector4& border, float& ppu) {
    // pivot, border and ppu come in holding the caller's defaults, and each keeps its default
    // unless the settings file supplies a value.
    std::filesystem::path file = png;
    file.replace_extension(".sprite");
    // The settings file is optional, so its absence is not logged.
    if (!ContentFile::Exists(file)) return;
    std::string error;
    const std::optional<std::string> text = ContentFile::ReadText(file, &error);
    if (!text) {
        Log::Error("Sprite", file.string() + ": cannot be read (" + error + "); settings ignored");
        return;
    }
    // A mistake drops that one setting; the picture still loads.
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(*text, file.string(), "Sprite");
    if (!j) return;
    // Scratch arrays: the caller's values are replaced only after Floats succeeds, so a malformed
    // list cannot leave them half written.
    float b[4], p[2];
    if (const CheckedJson at = (*j)["border"]; at.present()) {
        if (at.Floats(b, 4, 4, "[left, bottom, right, top]")) border = {b[0], b[1], b[2], b[3]};
    }
    if (const CheckedJson at = (*j)["pivot"]; at.present()) {
        if (at.Floats(p, 2, 2, "[x, y]")) pivot = {p[0], p[1]};
    }
    j->Read("pixelsPerUnit", ppu, "pixels per unit");
}

std::shared_ptr<const void> LoadSprite(const std::filesystem::path& file,
                                       const std::string& resourcePath) {
    const size_t hash = resourcePath.find('#');
    if (hash != std::string::npos) {
        // "UI/Atlas/Main#Coin": the sprite "Coin" of the atlas UI/Atlas/Main.
        auto atlas = Resources::Load<SpriteAtlas>(resourcePath.substr(0, hash));
        if (!atlas) return nullptr;
        // The sprite shares ownership of its texture, so it stays usable even if the atlas is
        // released. An unknown name gives null, and GetSprite does the logging.
        return atlas->GetSprite(std::string_view(resourcePath).substr(hash + 1));
    }
    auto texture = Resources::Load<Texture>(resourcePath);
    if (!texture) return nullptr;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float ppu = 100;
    ReadSidecar(file, pivot, border, ppu);
    // The rectangle covers the whole picture, so outerUV is (0, 0, 1, 1).
    auto sprite = Sprite::Create(
        texture,
        {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, pivot,
        ppu, border);
    sprite->name = file.stem().string();
    return sprite;
}

// Initialising this constant registers the loader at program start-up; its value carries no
// information. RegisterLoader therefore has to work during static initialisation, whatever order
// the source files are initialised in.
const bool kRegistered = [] {
    Resources::RegisterLoader<Sprite>({".png"}, LoadSprite);
    return true;
}();

}  // namespace

// Emitted here so components with sprite fields link even where Resources.h is not included.
template std::shared_ptr<const Sprite> LoadAssetForField<Sprite>(const std::string& path);

}  // namespace engine
