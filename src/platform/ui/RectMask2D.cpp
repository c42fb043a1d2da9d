// Scissor clipping to a rectangle; the drawing is the renderer's. See RectMask2D.h.
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Turns the object's rectangle into a clip box by taking the bounds of its four world corners.
SILK_COMPONENT(RectMask2D);

void RectMask2D::Describe(TypeBuilder<RectMask2D>&) {}

Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Without a RectTransform the box has zero size at the origin.
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Comparing all corners keeps width and height non-negative even when the transform mirrors
    // the rectangle.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
