// Camera conversions and the main-camera lookup; see Camera.h.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(Camera);

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
}

namespace {

// Cameras in the order they were enabled. main() is asked every frame by UI followers, so it
// scans this short list rather than the scene tree.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        // The tag is checked here, not on enabling: content may retag a camera at any time.
        if (camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return c.Get() == this || !c; }),
                  cameras.end());
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's unscaled pose, then z negated: our +z forward becomes GL's -z.
    Quaternion inverseRotation = Quaternion::Inverse(transform().rotation().normalized());
    Matrix4x4 m =
        Matrix4x4::TRS(inverseRotation * -transform().position(), inverseRotation, Vector3::one());
    for (int col = 0; col < 4; ++col) m(2, col) = -m(2, col);
    return m;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    Matrix4x4 m =
        Matrix4x4::TRS(transform().position(), transform().rotation().normalized(), Vector3::one());
    for (int row = 0; row < 4; ++row) m(row, 2) = -m(row, 2);
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float n = nearClipPlane;
    const float far = farClipPlane;
    Matrix4x4 m;
    m(0, 0) = f / aspect();
    m(1, 1) = f;
    m(2, 2) = (far + n) / (n - far);
    m(2, 3) = 2.0f * far * n / (n - far);
    m(3, 2) = -1.0f;
    m(3, 3) = 0.0f;
    return m;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    const float depth = position.z;
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * depth;
    const float halfWidth = halfHeight * aspect();
    const float ndcX = position.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ndcY = position.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    return cameraToWorldMatrix().MultiplyPoint3x4({ndcX * halfWidth, ndcY * halfHeight, -depth});
}

Ray Camera::ScreenPointToRay(const Vector2& position) const {
    Vector3 onNearPlane = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    return Ray(onNearPlane, onNearPlane - transform().position());
}

}  // namespace engine
