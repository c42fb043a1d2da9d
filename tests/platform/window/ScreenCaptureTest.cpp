// ScreenCapture: pixels come back top row first, in RGBA, from a real headless
// GL context.
#include "platform/window/ScreenCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/window/Window.h"

namespace engine {
namespace {

// Paints a known two-colour pattern into a tiny headless window and checks the bytes read back,
// then checks that an empty size and an unwritable path are refused and logged. Each test creates
// its own window first, because the GL calls and the read need a current context. The pattern
// differs between top and bottom, so a picture returned upside down cannot pass.
TEST(ScreenCaptureTest, ReadPixelsReturnsTheTopRowFirst) {
    WindowOptions options;
    options.width = 4;
    options.height = 6;
    options.headless = true;
    std::unique_ptr<Window> window = Window::Create(options);
    ASSERT_TRUE(window);

    // Red everywhere, then green in the top two rows only (GL's y runs
    // bottom-up).
    window->Clear(1, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // The box starts 4 rows above the bottom and is 2 high, so it covers GL rows 4 and 5, which
    // are rows 1 and 0 from the top.
    glScissor(0, 4, 4, 2);
    window->Clear(0, 1, 0, 1);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<uint8_t> pixels = ScreenCapture::ReadPixels(4, 6);
    ASSERT_EQ(pixels.size(), 4u * 6u * 4u);
    // Four bytes a pixel with no row padding: at(3, 1) starts at byte (1 * 4 + 3) * 4 = 28.
    auto at = [&](int x, int row) { return &pixels[(row * 4 + x) * 4]; };
    for (int row = 0; row < 6; ++row) {
        const bool green = row < 2;
        EXPECT_EQ(at(0, row)[0], green ? 0 : 255) << "row " << row;
        EXPECT_EQ(at(3, row)[1], green ? 255 : 0) << "row " << row;
        EXPECT_EQ(at(2, row)[3], 255) << "row " << row;
    }
}

TEST(ScreenCaptureTest, BadSizesAndPathsFailWithALog) {
    WindowOptions options;
    options.width = 2;
    options.height = 2;
    options.headless = true;
    std::unique_ptr<Window> window = Window::Create(options);
    ASSERT_TRUE(window);
    LogCapture capture;
    EXPECT_TRUE(ScreenCapture::ReadPixels(0, 2).empty());
    EXPECT_FALSE(ScreenCapture::SavePng("/nonexistent-dir/shot.png", 2, 2));
    EXPECT_TRUE(capture.Contains("invalid capture size 0x2"));
    EXPECT_TRUE(capture.Contains("cannot write /nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace engine
