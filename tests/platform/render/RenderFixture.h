// Shared fixture for tests that draw: one headless window per suite (contexts are slow to
// make), a fresh scene per test, and helpers to build small scenes and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"

namespace engine::rendertest {

class RenderFixture : public testing::Test {
protected:
    static constexpr int kSize = 96;

    static void SetUpTestSuite() {
        window_ = Window::Create({.width = kSize, .height = kSize, .headless = true});
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(window_) << "no headless GL context";
        Time::Reset();
        Scene::SetCurrent(&scene_);
        Screen::SetSize(kSize, kSize);
        RenderSettings::Reset();
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::SetSize(540, 960);
    }

    /// A camera at (0, 1, -5) looking along +z at the origin's height, clearing to a solid
    /// colour unless told otherwise.
    Camera& MakeCamera(CameraClearFlags flags = CameraClearFlags::SolidColor) {
        SceneObject* o = scene_.CreateObject("Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 1, -5});
        o->transform().LookAt(Vector3(0, 0.5f, 0), Vector3::up());
        Camera* camera = o->AddComponent<Camera>();
        camera->clearFlags = flags;
        camera->backgroundColor = kBackground;
        return *camera;
    }

    /// A white sun from above, behind the camera's right shoulder.
    Light& MakeLight(LightShadows shadows = LightShadows::Soft) {
        SceneObject* o = scene_.CreateObject("Sun");
        o->transform().SetRotation(Quaternion::Euler(50, -30, 0));
        Light* light = o->AddComponent<Light>();
        light->shadows = shadows;
        return *light;
    }

    /// A primitive drawn with its own Standard material of colour `color`.
    MeshRenderer& MakeShape(PrimitiveType type, Vector3 position, Color color,
                            std::shared_ptr<Material> material = nullptr) {
        SceneObject* o = scene_.CreateObject("Shape");
        o->transform().SetPosition(position);
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(type);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        if (!material) {
            material = std::make_shared<Material>("Standard");
            material->SetColor(color);
        }
        r->SetSharedMaterial(material);
        return *r;
    }

    /// Draws the frame and returns the window's pixels (RGBA, top row first).
    std::vector<uint8_t> Frame() {
        RenderPipeline::RenderFrame(kSize, kSize);
        return ScreenCapture::ReadPixels(kSize, kSize);
    }

    /// Pixel (x, y) from the bottom-left of a Frame() picture, as a colour.
    static Color At(const std::vector<uint8_t>& pixels, int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    static bool Near(Color a, Color b, float tolerance = 0.02f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }
    static float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

    static constexpr Color kBackground = Color(0.2f, 0.4f, 0.6f, 1.0f);
    static inline std::unique_ptr<Window> window_;
    Scene scene_;
};

}  // namespace engine::rendertest
