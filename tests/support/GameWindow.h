// WithGameWindow<Fixture, W, H>: a game-flow fixture that also draws. One headless window of
// W × H per suite (GL contexts are slow to make), checked before each test's own set-up, and
// DrawFrame() to draw the scene and the overlay as the app does and read the picture back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderPipeline.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"

namespace testsupport {

template <class Fixture, int W, int H>
class WithGameWindow : public Fixture {
protected:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

    static void SetUpTestSuite() {
        window_ = engine::Window::Create({.width = W, .height = H, .headless = true});
    }
    static void TearDownTestSuite() {
        engine::UIRenderer::Shutdown();
        window_.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(window_) << "no headless GL context";
        Fixture::SetUp();
    }

    /// Clears, draws the 3D view and the overlay, and reads the frame back, top row first.
    std::vector<uint8_t> DrawFrame() {
        window_->Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(W, H);
        engine::UIRenderer::Render(W, H);
        return engine::ScreenCapture::ReadPixels(W, H);
    }

    static inline std::unique_ptr<engine::Window> window_;
};

}  // namespace testsupport
