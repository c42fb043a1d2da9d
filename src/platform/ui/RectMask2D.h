// RectMask2D: clips the children of its object to its rectangle with a scissor box (cheap, no
// stencil, but only for rectangles that are not rotated: the box is the screen-aligned bounds
// of the rectangle). Graphics entirely outside it are not drawn; touches outside it do not
// reach them.
//
// Depends on: RectTransform.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectMask2D : public Component {
public:
    static void Describe(TypeBuilder<RectMask2D>& t);

    /// The clip box in screen pixels (screen-aligned bounds of the rectangle's corners).
    Rect ScreenClipRect() const;
};

}  // namespace engine
