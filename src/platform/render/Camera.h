// Camera: the view the game is seen through, and the conversions between world and screen.
//
// The world is left-handed, y up, +z forward; the camera looks along its object's forward axis
// and follows the object's world pose at every call (re-parenting is fine). It draws into its
// viewport: `rect` (normalised, (0, 0) bottom-left) of its target — the screen (Screen's size in
// pixels) or `targetTexture`. Screen points are in pixels from the bottom-left corner of the
// target; their z is the depth in world units in front of the camera. Viewport points are
// (0..1, 0..1, depth) across the viewport. Matrices are in GL's conventions (view space looks
// down -z, clip space from -1 to 1) so the renderer can hand them to shaders as they are.
//
// Drawing: every enabled camera in an active object is drawn by RenderPipeline::RenderFrame
// in order of `depth` (lowest first); Render() draws one camera now.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
class RenderTexture;

/// What a camera clears its viewport to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A normalised rectangle of the target: (0, 0, 1, 1) is all of it.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    static void Describe(RecordBuilder<ViewportRect>& r);
};

/// Viewport in pixels of the target.
struct PixelRect {
    int x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     ///< Vertical, in degrees.
    float nearClipPlane = 0.3f;    ///< World units in front of the camera.
    float farClipPlane = 1000.0f;  ///< World units in front of the camera.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);  ///< SolidColor (and under Skybox)
    float depth = 0.0f;                                        ///< Draw order: lower first.
    int cullingMask = -1;  ///< Layer bits (LayerMask::GetMask); -1 sees every layer.
    ViewportRect rect;
    /// Draw into this target instead of the screen (null: the screen).
    std::shared_ptr<RenderTexture> targetTexture;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< Half the viewport height in world units.

    static void Describe(TypeBuilder<Camera>& t);

    /// The first enabled camera whose object is active and tagged "MainCamera", or null. Do not
    /// keep the pointer past the current call.
    static Camera* main();
    /// Every enabled camera in an active object, in enabling order (fills `out`).
    static void GetAllCameras(std::vector<Camera*>& out);

    /// The viewport in pixels of the target (rect × target size, at least 1 × 1).
    PixelRect pixelRect() const;
    /// Viewport size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport.
    float aspect() const;
    /// True when `layer` (0..31) is in the culling mask.
    bool SeesLayer(int layer) const { return (static_cast<uint32_t>(cullingMask) >> layer) & 1u; }

    /// World to GL view space (-z ahead of the camera); the object's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    /// The inverse of worldToCameraMatrix.
    Matrix4x4 cameraToWorldMatrix() const;
    /// How tall `bounds` (its largest half-size as a radius) shows on this camera's screen, as
    /// a share of the screen's height: 1 fills it (also when the camera is inside it).
    float ScreenHeightShare(const Bounds& bounds) const;
    /// View space to GL clip space (perspective or orthographic) for the viewport's aspect.
    Matrix4x4 projectionMatrix() const;
    /// The same for another aspect (the pipeline's actual viewport).
    Matrix4x4 ProjectionForAspect(float aspect) const;

    /// (pixel x, pixel y from the bottom-left, depth in world units in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// The world point under pixel (x, y) at depth z world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    /// The ray from the near plane through a pixel, pointing away from the camera.
    Ray ScreenPointToRay(const Vector2& position) const;
    /// (0..1 across the viewport, 0..1 up it, depth in world units).
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector2& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;

    /// Draws this camera now into its target (or the screen), as RenderFrame would. Needs GL.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
