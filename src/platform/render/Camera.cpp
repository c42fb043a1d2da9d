// Camera conversions and the camera lookups; see Camera.h.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Keeps one shared list of enabled cameras for the lookups, and converts points between world,
// viewport and screen. OnEnable and OnDisable maintain the list; main() and GetAllCameras read it
// and filter by current state. The conversions meet in viewport space: world points go through the
// view and projection matrices, screen points through pixelRect(), and the way back to the world
// rebuilds the point from the field of view or orthographic size instead of inverting the
// projection. No matrix or pixel size is cached here, so a moved camera or resized target takes
// effect on the next call.
SILK_COMPONENT(Camera);
// The numbers must match the declaration order of CameraClearFlags, where Skybox is 0 and Nothing
// is 3.
SILK_ENUM(CameraClearFlags, {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});

void ViewportRect::Describe(RecordBuilder<ViewportRect>& r) {
    r.Field("x", &ViewportRect::x);
    r.Field("y", &ViewportRect::y);
    r.Field("width", &ViewportRect::width);
    r.Field("height", &ViewportRect::height);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("rect", &Camera::rect);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
}

namespace {

// Cameras in the order they were enabled. main() is asked every frame by UI followers, so it
// scans this short list rather than the scene tree.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

// Returns the earliest-enabled match, so disabling and re-enabling a tagged camera puts it behind
// another one with the same tag.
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

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        if (camera && camera->isActiveAndEnabled()) out.push_back(camera);
    }
}

void Camera::OnEnable() {
    EnabledCameras().push_back(Ref<Camera>(this));
}

// Also drops references whose camera is gone, so dead entries do not pile up. remove_if keeps the
// others in enabling order, which main() relies on.
void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return c.Get() == this || !c; }),
                  cameras.end());
}

PixelRect Camera::pixelRect() const {
    const int targetWidth = targetTexture ? targetTexture->width() : Screen::width();
    const int targetHeight = targetTexture ? targetTexture->height() : Screen::height();
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0 * targetWidth));
    r.y = static_cast<int>(std::lround(y0 * targetHeight));
    // Sizes are differences of rounded edges, so side-by-side viewports meet without a gap or
    // overlap: the halves of a 1367-pixel target get 684 pixels from 0 and 683 from 684. The
    // minimum of 1 keeps aspect() and ScreenToViewportPoint from dividing by zero.
    r.width = std::max(1, static_cast<int>(std::lround(x1 * targetWidth)) - r.x);
    r.height = std::max(1, static_cast<int>(std::lround(y1 * targetHeight)) - r.y);
    return r;
}

int Camera::pixelWidth() const {
    return pixelRect().width;
}
int Camera::pixelHeight() const {
    return pixelRect().height;
}
float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's unscaled pose, then z negated: our +z forward becomes GL's -z.
    Quaternion inverseRotation = Quaternion::Inverse(transform().rotation().normalized());
    Matrix4x4 m =
        Matrix4x4::TRS(inverseRotation * -transform().position(), inverseRotation, Vector3::one());
    // The whole row is negated, translation in column 3 included; without that, points would be
    // offset along the view axis.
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
    return ProjectionForAspect(aspect());
}

// Compares the radius with half the view height at the box's distance: at 60 degrees and 10 units
// that half is about 5.77, so a radius of 0.5 gives about 0.087. In perspective the straight
// distance is used rather than depth, so turning the camera does not change the result.
float Camera::ScreenHeightShare(const Bounds& bounds) const {
    const float radius = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    if (orthographic) return orthographicSize > radius ? radius / orthographicSize : 1.0f;
    const float distance = Vector3::Distance(transform().position(), bounds.center);
    const float half = distance * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return half > radius ? radius / half : 1.0f;
}

Matrix4x4 Camera::ProjectionForAspect(float a) const {
    const float n = nearClipPlane;
    const float far = farClipPlane;
    Matrix4x4 m;
    if (orthographic) {
        const float h = orthographicSize;
        m(0, 0) = 1.0f / (h * a);
        m(1, 1) = 1.0f / h;
        m(2, 2) = -2.0f / (far - n);
        m(2, 3) = -(far + n) / (far - n);
        return m;
    }
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    m(0, 0) = f / a;
    m(1, 1) = f;
    m(2, 2) = (far + n) / (n - far);
    m(2, 3) = 2.0f * far * n / (n - far);
    // Makes clip w the distance ahead of the camera (-z in view space). After the divide, view z
    // of -n maps to -1 and -far to 1.
    m(3, 2) = -1.0f;
    m(3, 3) = 0.0f;
    return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Points behind the camera come back with negative z; in perspective the divide also mirrors
    // their x and y, so check z before using them.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

// In perspective the half-height grows with depth, so a depth of 0 gives the camera's own position
// whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const float depth = position.z;
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * depth;
    const float halfWidth = halfHeight * aspect();
    const float ndcX = position.x * 2.0f - 1.0f;
    const float ndcY = position.y * 2.0f - 1.0f;
    return cameraToWorldMatrix().MultiplyPoint3x4({ndcX * halfWidth, ndcY * halfHeight, -depth});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    const PixelRect r = pixelRect();
    return {(p.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
            (p.y - static_cast<float>(r.y)) / static_cast<float>(r.height), p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    const PixelRect r = pixelRect();
    return {static_cast<float>(r.x) + p.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + p.y * static_cast<float>(r.height), p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector2& position) const {
    Vector3 onNearPlane = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(onNearPlane, transform().forward());
    // Perspective rays spread from the camera position through the near-plane point, so
    // nearClipPlane must be above 0 or the direction has no length.
    return Ray(onNearPlane, onNearPlane - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector2& position) const {
    const Vector3 v = ScreenToViewportPoint({position.x, position.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::Render() {
    RenderPipeline::RenderCamera(*this, Screen::width(), Screen::height());
}

}  // namespace engine
