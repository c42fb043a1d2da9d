// Screen: the size the camera and UI divide by must never become zero or negative.
#include "platform/foundation/Screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

TEST(Screen, NonPositiveSizesAreLoggedAndIgnored) {
    Screen::SetSize(720, 1280);
    const int bad[][2] = {{0, 960}, {540, 0}, {-540, 960}, {540, -1}};
    for (const auto& size : bad) {
        LogCapture log;
        Screen::SetSize(size[0], size[1]);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << size[0] << " x " << size[1];
        EXPECT_TRUE(log.Contains("ignored a screen size of " + std::to_string(size[0]) + " x " +
                                 std::to_string(size[1])));
        EXPECT_EQ(Screen::width(), 720);
        EXPECT_EQ(Screen::height(), 1280);
    }
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine
