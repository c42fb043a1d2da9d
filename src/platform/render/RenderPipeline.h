// RenderPipeline: draws the scene's cameras. The app calls RenderFrame once per frame after
// the scene has ticked (the overlay UI draws after it).
//
// Per camera, in order of Camera::depth: the shadow map of the scene light (one depth pass,
// fitted around the camera's view out to RenderSettings::shadowDistance), then into the
// camera's target and viewport: clear (clearFlags), opaque draws (queue < 2500) by queue,
// program, material and mesh (shared binds are kept), then front to back, their outlines, the
// sky box (clearFlags Skybox), then transparent draws (queue >= 2500) by
// queue, sortingOrder and back to front, blended, without depth writes. Only renderers whose
// object layer is in the camera's culling mask draw; draws whose bounds lie outside the view
// are skipped. Shadow casters are only those whose shadow can reach a receiver in view, and
// not the small ones (RenderSettings::minShadowCasterSize). On characters (skinned draws, or
// renderers with `outline` set) Standard materials with _OutlineWidth > 0 draw an
// inverted-hull outline pass (opaque ones after all opaque surfaces). In every pass a run of
// neighbouring small draws that bind the same state is sent as one world-space mesh
// (RenderSettings::mergeSmallDraws), the same triangles in the same order.
//
// GL state after a frame: the active RenderTexture (or the window) bound, full viewport,
// depth test, blending, culling and scissor off, depth writes on.
//
// Depends on: Camera, Renderer, Light, RenderSettings, RenderTexture, Shader, Mesh, GL ES 3.
#pragma once

namespace engine {

class Camera;

class RenderPipeline {
public:
    /// Draws every enabled camera of active objects into its target; the window's
    /// framebuffer is `width` × `height` pixels. With no camera it draws nothing, so the
    /// window keeps the colour the app cleared it to.
    static void RenderFrame(int width, int height);
    /// Draws one camera now (Camera::Render); the window's framebuffer is width × height.
    static void RenderCamera(Camera& camera, int width, int height);

    struct Stats {
        int drawCalls = 0;      ///< Surface, outline and sky draws (not the shadow pass).
        int shadowCasters = 0;  ///< Draws into the shadow map.
        int culled = 0;         ///< Draws skipped as outside the view.
        int programBinds = 0;   ///< Programs bound, shadow pass included (sorted draws share).
    };
    /// Counts of the last RenderFrame (or RenderCamera), for tests and the debug overlay.
    static const Stats& lastFrameStats();
};

}  // namespace engine
