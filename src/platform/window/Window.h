// The game window and its OpenGL ES 3.0 context.
//
// Window mode opens a 540×960 desktop window (the phone's portrait screen) with vsync on.
// Headless mode uses SDL's "offscreen" video driver, so the GL ES context comes from EGL without
// any display (Mesa's software renderer on a server); vsync is off there. Either way, after
// Create() the context is current on the calling thread and draws into the window's back buffer.
//
// PollEvents() feeds the static Input: mouse and the first finger drive the one pointer, keys
// map to KeyCode. Headless windows drain SDL's queue but feed no input (scripts do that).
//
// Depends on: SDL2 (video + events), OpenGL ES 3 — both hidden in the .cpp — and Input, Log.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Silk Strike";
    bool headless = false;
};

class Window {
public:
    /// Initialises SDL video + events, opens the window and makes its GL ES 3 context current.
    /// Returns null (with an error logged under "Window") if any step fails.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    /// Deletes the context, destroys the window and shuts SDL down.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles all pending events, feeding Input. False once the user asked to close the
    /// window (or the process got SIGINT/SIGTERM). Call after Input::BeginFrame().
    bool PollEvents();
    /// Presents the back buffer. Its contents are undefined afterwards.
    void SwapBuffers();
    /// Clears colour (components 0..1) and depth of the current framebuffer.
    void Clear(float r, float g, float b, float a);

    /// Framebuffer size in pixels.
    int Width() const;
    int Height() const;
    bool IsHeadless() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
