// CanvasFit: stretches a full-screen panel over its parent canvas and, when asked, shrinks it so
// that a layout authored for a taller canvas is seen whole on a shorter one (a tablet), with its
// backdrop still filling the screen.
#pragma once

namespace engine {
class Component;
}

namespace VornFramework {

/// Anchors `panel`'s RectTransform to its parent's corners. With `shrink` and a parent shorter
/// than `layoutHeight`, the panel is scaled by parent height / layoutHeight and grown by the
/// inverse so that it still covers the parent; otherwise it stays at scale 1. Nothing happens
/// without both RectTransforms or while the parent has no area.
void FitToCanvas(engine::Component& panel, float layoutHeight, bool shrink);

}  // namespace VornFramework
