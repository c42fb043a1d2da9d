// Reads back what the GL context drew: raw pixels for tests, PNG files for screenshots.
//
// Both read the framebuffer currently bound for reading (the window's back buffer unless a
// render target is bound), so call them after drawing and BEFORE SwapBuffers(): the back buffer
// is undefined after a swap. Needs a current GL context (Window::Create makes one).
//
// Depends on: OpenGL ES 3, stb_image_write (both in the .cpp), Log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    /// Writes the bottom-left width × height pixels as an RGBA PNG at `path` (top row first,
    /// as a viewer expects). Returns false and logs under "ScreenCapture" on failure.
    static bool SavePng(const std::filesystem::path& path, int width, int height);
    /// The bottom-left width × height pixels as RGBA bytes, top row first (width * height * 4
    /// bytes). Empty (and logged) on failure.
    static std::vector<uint8_t> ReadPixels(int width, int height);

    /// Asks for a PNG of the next finished frame at `path` (game code cannot capture mid-frame:
    /// the picture exists only once everything is drawn). The app takes it after rendering.
    static void RequestScreenshot(std::filesystem::path path);
    /// Writes every requested screenshot from the current framebuffer (the app calls it after
    /// drawing, before the swap) and forgets the requests. Returns how many were written.
    static int TakeRequestedScreenshots(int width, int height);
};

}  // namespace engine
