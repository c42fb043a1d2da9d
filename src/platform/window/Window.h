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
// The system's lifecycle events are answered in every mode: going to the background pauses all
// sound, releases the pointer and keys, ignores input until the app is back and syncs the
// settings store to disk (the app may be killed there without another word); low memory and
// termination sync the store too. A context lost meanwhile (a phone's EGL context goes with its
// surface) is replaced on the way back, and every GL name cached before is declared stale.
//
// Depends on: SDL2 (video + events), OpenGL ES 3 — both hidden in the .cpp — and Input, Log,
// AudioSystem, Prefs.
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
    /// window (or the process got SIGINT/SIGTERM), the system is terminating the app, or a lost
    /// GL context could not be replaced. Call after Input::BeginFrame().
    bool PollEvents();
    /// True from the system's "entering background" events until "entered foreground": nothing
    /// may be drawn then, and the frame loop lets no game time pass.
    bool IsInBackground() const;
    /// Waits until an event is pending or `timeoutMs` has passed, so a window in the background
    /// does not spin. Returns at once when headless.
    void WaitForEvents(int timeoutMs);
    /// Test seams: post the events a phone sends when the app leaves the screen or comes back.
    /// The next PollEvents() handles them like the real ones.
    static void PostBackgroundEvents();
    static void PostForegroundEvents();

    /// Destroys the GL context and makes a new one for the window, as a phone may do to a
    /// paused app. Every GL name made before is stale afterwards; engine objects rebuild theirs
    /// from their CPU copies on next use. False (logged) when no new context could be made; the
    /// window then has none and draws nothing.
    bool RecreateContext();
    bool HasContext() const;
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
