// RectTransform: the rectangle of an overlay object, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (anchorMin = anchorMax: a point; apart: the
// rectangle stretches with the parent). sizeDelta is the size beyond the anchors' span and
// anchoredPosition the pivot's offset from the anchor point picked by the pivot. A RectTransform
// drives its object's Transform local x and y; z, rotation and scale stay the Transform's own,
// so ordinary transform tweens work on overlay objects. Overlay world space is screen pixels
// with the origin at the bottom-left (the Canvas places and scales its root accordingly).
//
// Without a parent RectTransform the rectangle is just sizeDelta (the canvas root sets it).
//
// Depends on: Component, Transform.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
template <class T>
class TypeBuilder;

class RectTransform : public Component {
public:
    using Rect = engine::Rect;
    enum class Axis { Horizontal, Vertical };

    static void Describe(TypeBuilder<RectTransform>& t);

    /// Anchors as fractions of the parent rectangle (0, 0) = bottom-left.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    /// The point the rectangle turns and scales around, as a fraction of its own size.
    Vector2 pivot() const { return pivot_; }
    /// The pivot's offset from the anchor reference point, in canvas units.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// The size beyond the anchors' span, in canvas units (the size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Distances of the lower-left / upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local units, relative to the pivot: x = -pivot.x * width, ...
    Rect rect() const;
    /// Makes the rectangle `size` units along `axis`, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Four corners in overlay world space (screen pixels): bottom-left, top-left, top-right,
    /// bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// The same corners in the object's local space.
    void GetLocalCorners(Vector3 out[4]) const;

    /// Screen pixel (bottom-left origin) → this rect's local space (relative to the pivot);
    /// false when the rectangle's transform is degenerate (zero scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    /// Whether the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

    /// The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    /// Places the Transform's local x, y from the layout now. Setters do it themselves; the
    /// overlay calls this for whole trees each frame (re-parented objects, canvas resizes,
    /// fields written by templates).
    void ApplyLayout();
    /// ApplyLayout for this rectangle and every RectTransform below it.
    void ApplyLayoutRecursive();

    void Awake() override;

private:
    /// The local position the layout gives inside a parent rectangle of that shape.
    Vector2 LayoutPosition(const Rect& parent) const;
    void ApplyLayoutRecursive(const Rect& self);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
