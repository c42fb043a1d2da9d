// Draws a picture test's level to PNG files for a person to look at: a headless phone-sized
// window, and a camera of its own (with a sun, see PictureStage.h) moved to each eye point, the
// level's own cameras switched off. The pictures go to the folder the test's switch names.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/Scene.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"
#include "support/PictureStage.h"

namespace testsupport {

class LevelPicture {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    explicit LevelPicture(const char* switchName) : switch_(switchName) {}

    /// Whether the switch names a folder, so pictures are wanted.
    bool Wanted() const { return PictureFile(switch_, "").has_value(); }

    /// Opens the window and gives the screen its size; false when no window could be made.
    bool Open() {
        window_ = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
        if (!window_) return false;
        engine::Screen::SetSize(kWidth, kHeight);
        return true;
    }

    /// Draws `scene` from `eye` towards `target` into `file`.
    void Snap(engine::Scene& scene, const char* file, engine::Vector3 eye, engine::Vector3 target) {
        for (engine::Camera* other : scene.FindObjectsOfType<engine::Camera>()) {
            if (other != stage_) other->SetEnabled(false);
        }
        if (!stage_) stage_ = AddPictureStage(scene, eye, target);
        stage_->transform().SetPosition(eye);
        stage_->transform().LookAt(target);
        window_->Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(kWidth, kHeight);
        EXPECT_TRUE(engine::ScreenCapture::SavePng(*PictureFile(switch_, file), kWidth, kHeight));
    }

    /// The scene was built anew: the next picture sets up its camera again.
    void NewScene() { stage_ = nullptr; }

private:
    const char* switch_;
    std::unique_ptr<engine::Window> window_;
    engine::Camera* stage_ = nullptr;
};

}  // namespace testsupport
