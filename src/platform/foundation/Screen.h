// Screen: the size of the drawable surface in pixels, as game code and the camera read it.
//
// The application sets it when the window (or the headless surface) is created; until then it
// reads as the portrait 540 x 960 the game is laid out for. Tests set it directly.
#pragma once

namespace engine {

class Screen {
public:
    /// Width in pixels.
    static int width();
    /// Height in pixels.
    static int height();
    /// Records the surface size in pixels. Non-positive sizes are logged and ignored.
    static void SetSize(int width, int height);
};

}  // namespace engine
