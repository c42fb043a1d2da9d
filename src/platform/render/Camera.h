// Camera: the view the game is seen through, and the conversions between world and screen.
//
// The world is left-handed, y up, +z forward; the camera looks along its object's forward axis
// and covers the whole screen (Screen's size in pixels). Screen points are in pixels from the
// bottom-left corner; their z is the depth in world units in front of the camera. Matrices are
// in GL's conventions (view space looks down -z, clip space from -1 to 1) so the renderer can
// hand them to shaders as they are.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     ///< Vertical, in degrees.
    float nearClipPlane = 0.3f;    ///< World units in front of the camera.
    float farClipPlane = 1000.0f;  ///< World units in front of the camera.

    static void Describe(TypeBuilder<Camera>& t);

    /// The first enabled camera whose object is active and tagged "MainCamera", or null. Do not
    /// keep the pointer past the current call.
    static Camera* main();

    /// Viewport size in pixels (the whole screen).
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport.
    float aspect() const;

    /// World to GL view space (-z ahead of the camera); the object's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    /// The inverse of worldToCameraMatrix.
    Matrix4x4 cameraToWorldMatrix() const;
    /// View space to GL clip space (perspective).
    Matrix4x4 projectionMatrix() const;

    /// (pixel x, pixel y from the bottom-left, depth in world units in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// The world point under pixel (x, y) at depth z world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    /// The ray from the near plane through a pixel, pointing away from the camera.
    Ray ScreenPointToRay(const Vector2& position) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
