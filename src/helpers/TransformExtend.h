// TransformExtend: UI placement over world points and single-axis position setters.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace engine {
class Camera;
}

namespace VornFramework {

class TransformExtend {
public:
    /// Where `position` appears in a centre-anchored UI rectangle of `canvasSize` (UI units):
    /// the camera's screen point, relative to the screen centre, as a fraction of the screen,
    /// times the canvas size. The camera's look point gives (0, 0).
    static engine::Vector2 WorldToGUI(const engine::Vector3& position, const engine::Camera& camera,
                                      const engine::Vector2& canvasSize);
    // The overload taking the canvas's RectTransform forwards to the one above with its size.

    // Each setter replaces the named coordinates of the local position (Space::Self) or of the
    // world position (Space::World) and keeps the others.
    static void SetPosX(engine::Transform& t, float x, engine::Space space);
    static void SetPosY(engine::Transform& t, float y, engine::Space space);
    static void SetPosZ(engine::Transform& t, float z, engine::Space space);
    static void SetPosXY(engine::Transform& t, float x, float y, engine::Space space);
    static void SetPosXZ(engine::Transform& t, float x, float z, engine::Space space);
    static void SetPosYZ(engine::Transform& t, float y, float z, engine::Space space);
};

}  // namespace VornFramework
