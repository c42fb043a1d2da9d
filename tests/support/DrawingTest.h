// DrawingTest<W, H>: the fixture of tests that draw and read pixels back. One headless window
// of W × H per suite (GL contexts are slow to make), and per test a fresh current scene, the
// screen size set to the window and the render settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Screen.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace testsupport {

template <int W, int H>
class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

    static void SetUpTestSuite() {
        window_ = engine::Window::Create({.width = W, .height = H, .headless = true});
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(window_) << "no headless GL context";
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        engine::Screen::SetSize(W, H);
        engine::RenderSettings::Reset();
    }
    void TearDown() override {
        engine::RenderSettings::Reset();
        engine::Screen::SetSize(540, 960);
    }

    static inline std::unique_ptr<engine::Window> window_;
    engine::Scene scene_;
};

}  // namespace testsupport
