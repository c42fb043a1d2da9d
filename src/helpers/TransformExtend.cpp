// TransformExtend; see TransformExtend.h.
#include "helpers/TransformExtend.h"

#include "platform/foundation/Screen.h"
#include "platform/render/Camera.h"

using engine::Space;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace VornFramework {
namespace {

// Reads the position in `space`, lets `edit` change some coordinates, and writes it back in the
// same space, so the untouched coordinates keep their value in that space.
template <class Edit>
void EditPosition(Transform& t, Space space, Edit edit) {
    // Any space other than World counts as local, here and in the write-back below. The two tests
    // must agree, or a world position would be stored as a local one under a moved parent.
    Vector3 p = space == Space::World ? t.position() : t.localPosition();
    edit(p);
    if (space == Space::World) {
        t.SetPosition(p);
    } else {
        t.SetLocalPosition(p);
    }
}

}  // namespace

Vector2 TransformExtend::WorldToGUI(const Vector3& position, const engine::Camera& camera,
                                    const Vector2& canvasSize) {
    // The z of the result is not looked at, so a point behind the camera still yields a position.
    const Vector3 screenPoint = camera.WorldToScreenPoint(position);
    // Converted to float before halving: an odd width such as 1125 gives 562.5, where integer
    // division would cut it to 562.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Subtracting half the size moves the origin to the screen centre. On a 1000 x 500 screen,
    // point (750, 125) gives (0.25, -0.25).
    const Vector2 fraction((screenPoint.x - width / 2) / width,
                           (screenPoint.y - height / 2) / height);
    // Scales each axis on its own: (0.25, -0.25) on an 800 x 400 canvas gives (200, -100).
    return Vector2::Scale(fraction, canvasSize);
}

void TransformExtend::SetPosX(Transform& t, float x, Space space) {
    EditPosition(t, space, [&](Vector3& p) { p.x = x; });
}
void TransformExtend::SetPosY(Transform& t, float y, Space space) {
    EditPosition(t, space, [&](Vector3& p) { p.y = y; });
}
void TransformExtend::SetPosZ(Transform& t, float z, Space space) {
    EditPosition(t, space, [&](Vector3& p) { p.z = z; });
}
void TransformExtend::SetPosXY(Transform& t, float x, float y, Space space) {
    // The comma joins both assignments into one edit, so the position is read and written once.
    EditPosition(t, space, [&](Vector3& p) { p.x = x, p.y = y; });
}
void TransformExtend::SetPosXZ(Transform& t, float x, float z, Space space) {
    EditPosition(t, space, [&](Vector3& p) { p.x = x, p.z = z; });
}
void TransformExtend::SetPosYZ(Transform& t, float y, float z, Space space) {
    EditPosition(t, space, [&](Vector3& p) { p.y = y, p.z = z; });
}

}  // namespace VornFramework
