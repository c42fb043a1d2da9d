// Sprite: a rectangle of a texture, with a pivot and nine-slice borders.
//
// Sprites are content. `Resources::Load<Sprite>("UI/Coin")` is the whole picture of
// assets/UI/Coin.png (sharing the Texture that `Resources::Load<Texture>` gives for the same
// path); `Resources::Load<Sprite>("UI/Atlas/Main#Coin")` is the rectangle named "Coin" of the
// atlas assets/UI/Atlas/Main.atlas (see SpriteAtlas). An Image's "sprite" field is authored as
// either path.
//
// Rectangles are in texture pixels with the origin at the bottom-left of the picture.
//
// Depends on: Texture, Resources (loader registration in the .cpp), Log.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/ui/Rect.h"

namespace engine {

class Texture;

class Sprite {
public:
    /// A sprite over `rect` of `texture` (pixels, bottom-left origin); `pivot` is a fraction of
    /// the rect; `border` is left, bottom, right, top in pixels (nine-slice). Null texture:
    /// the white texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f,
                                          Vector4 border = Vector4::zero());

    std::string name;

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    /// The sprite's rectangle inside its texture, in pixels.
    Rect textureRect() const { return rect_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    /// Left, bottom, right, top borders in pixels.
    Vector4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The uv rectangle of the sprite inside its texture: (u0, v0, u1, v1).
    Vector4 outerUV() const;
    /// The uv rectangle inside the borders: (u0, v0, u1, v1).
    Vector4 innerUV() const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
