// SpriteAtlas: named sprites cut from one picture, so a screen's icons share a texture and
// draw in one batch.
//
// Content: `<name>.atlas` (JSON) beside `<name>.png`:
//
//   { "sprites": { "Coin": { "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                            "border": [l, b, r, t] }, ... } }
//
// Rectangles are in pixels with the origin at the picture's top-left (as image editors show
// them); the atlas turns them bottom-left for the sprites. pivot and border are optional.
// `Resources::Load<SpriteAtlas>("UI/Atlas/Main")` loads it; a sprite of it is also reached as
// `Resources::Load<Sprite>("UI/Atlas/Main#Coin")`.
//
// Depends on: Sprite, Texture, Resources, nlohmann/json (in the .cpp), Log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;
class Texture;

class SpriteAtlas {
public:
    /// The sprite named `name`, or null (logged once per name) when the atlas has none.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    /// Names of all sprites, sorted.
    std::vector<std::string> spriteNames() const;
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

    /// Reads an atlas description and its picture (`picture` already loaded). Bad entries are
    /// logged and left out; null when the file is not an atlas at all.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& jsonText,
                                              std::shared_ptr<const Texture> picture,
                                              const std::string& nameForLog);

private:
    std::shared_ptr<const Texture> texture_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::string name_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
