// A camera and a sun for the picture tests of level content: the camera at `eye` looking at
// `target` over a pale sky, the sun from the upper left as in the levels.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace testsupport {

inline engine::Camera* AddPictureStage(engine::Scene& scene, const engine::Vector3& eye,
                                       const engine::Vector3& target) {
    engine::SceneObject* cam = scene.CreateObject("PictureCamera");
    cam->transform().SetPosition(eye);
    cam->transform().LookAt(target);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.55f, 0.72f, 0.9f);
    engine::SceneObject* sun = scene.CreateObject("PictureSun");
    sun->transform().SetRotation(engine::Quaternion::Euler(45, -30, 0));
    sun->AddComponent<engine::Light>();
    return camera;
}

}  // namespace testsupport
