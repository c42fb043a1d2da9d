// Rect: an axis-aligned rectangle given by its lower-left corner and size. Used for overlay
// rectangles (in canvas units, relative to a pivot) and for sprite rectangles (in texture
// pixels, bottom-left origin).
#pragma once

#include "platform/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    /// Edges included on the low side and the high side alike.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    /// Authored as a record: {"x": 0, "y": 0, "width": 1, "height": 1}.
    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("x", &Rect::x).Field("y", &Rect::y);
        b.Field("width", &Rect::width).Field("height", &Rect::height);
    }
};

}  // namespace engine
