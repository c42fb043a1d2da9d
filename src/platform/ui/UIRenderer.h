// UIRenderer: draws the overlay over whatever is in the frame buffer.
//
// Render draws every enabled root Canvas in an active object, by sortingOrder, each tree in
// hierarchy order (a parent, then its children in sibling order: later is on top). Graphics
// that sample the same texture under the same clipping share a draw call; where they do not
// overlap, graphics are drawn texture by texture rather than strictly in hierarchy order (the
// picture is the same), so a column of buttons with icons and labels costs a few calls. The
// vertices of the whole overlay go through one dynamic vertex buffer, refilled each frame
// (storage is kept, so a steady frame allocates nothing). Alpha blended, no depth test,
// stencil for Masks, scissor for RectMask2D.
//
// Depends on: Canvas, Graphic, CanvasGroup, Mask, RectMask2D, ShaderProgram, Texture, GL.
#pragma once

namespace engine {

class UIRenderer {
public:
    /// Lays out the canvases for a `width` × `height` pixel surface and draws them. Needs a
    /// current GL context; the caller has cleared or drawn the 3D picture already.
    static void Render(int width, int height);

    /// Counters of the last Render, for tests and the frame readout.
    struct Stats {
        int drawCalls = 0;
        int graphics = 0;
        int vertices = 0;
        int rebuilt = 0;  ///< meshes rebuilt (dirty) in the last frame
    };
    static Stats lastStats();
    /// Frees the GL objects (the context is going away).
    static void Shutdown();
};

}  // namespace engine
