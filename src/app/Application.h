// The app shell: owns the window and runs the frame loop.
//
// Each frame: Input::BeginFrame(); window events (a window also quits on Escape or close);
// the input script's events for this frame; onFrame(deltaSeconds); clear to the clear colour;
// onRender(); swap. deltaSeconds is a fixed step headless (headlessFrameSeconds, 1/60 s by
// default), so runs are deterministic, and the real time since the previous frame in a window,
// clamped to kMaxDeltaSeconds so a stall (window drag, breakpoint) does not turn into one huge
// step.
//
// Without `render` a frame is only the update (no clear, draw or swap).
//
// Every drawn frame's render figures (engine::RenderStats, reset before the clear) are kept, for
// counted frames only (see HoldFrameCount); a run that drew at least one counted frame prints its
// RenderSummary line on stdout at the end.
//
// The loop ends after the frame limit or when the user quits. A requested screenshot is taken
// from the last frame before it is swapped; when the user quits, the scene is rendered once more
// (without an update) for it.
//
// While the system has the app in the background a frame only handles events: no onFrame (no
// game time, physics, tweens or routines), no script input, no drawing; a window waits for
// events meanwhile. Such frames still count toward the frame limit, so a headless run always
// ends. The first frame back steps a normal frame, not the time spent away.
//
// Depends on: platform Window, Input, InputScript, ScreenCapture, Log.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/RenderSummary.h"
#include "platform/input/InputScript.h"

namespace engine {
class Window;
}

namespace silk {

struct ApplicationOptions {
    bool headless = false;
    /// Seconds of every headless frame (a window measures its own).
    float headlessFrameSeconds = 1.0f / 60.0f;
    /// Window or headless surface size in pixels; 0 keeps the window's default (540 x 960).
    int width = 0;
    int height = 0;
    /// Frames to run; nullopt runs until the user quits.
    std::optional<int> frameLimit;
    std::optional<std::filesystem::path> screenshot;
    /// Events fed each frame, in a window too (after the real events).
    std::optional<engine::InputScript> inputScript;
    /// Clear, draw and swap each frame. A headless bot run without a screenshot turns it off to
    /// play faster; the screenshot, if any, is still drawn.
    bool render = true;
    /// Test seams for headless runs: the window's GL context is destroyed and re-created at the
    /// start of this frame, as a phone may do to a paused app...
    std::optional<int> loseContextAtFrame;
    /// ...and the system's background events come at the start of this frame, the foreground
    /// ones `backgroundFrames` frames later.
    std::optional<int> backgroundAtFrame;
    int backgroundFrames = 0;
};

class Application {
public:
    static constexpr float kMaxDeltaSeconds = 0.1f;
    /// A window in the background looks for events this often.
    static constexpr int kBackgroundWaitMs = 100;
    /// Clear colour until SetClearColor: a light sky blue, RGBA 0..1.
    static constexpr std::array<float, 4> kSkyBlue = {0.53f, 0.81f, 0.98f, 1.0f};
    static constexpr int kExitOk = 0;
    /// Window/GL context could not be created (or re-created), or the screenshot could not be
    /// written.
    static constexpr int kExitFailure = 1;

    /// Opens the window (headless or not). Null, with the error logged, on failure.
    static std::unique_ptr<Application> Create(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Runs the frame loop until the frame limit or a quit. `onFrame` gets the frame's
    /// seconds; `onRender` draws after the clear (either may be empty). Returns the exit code:
    /// kExitOk, or kExitFailure if the screenshot could not be written.
    int Run(const std::function<void(float deltaSeconds)>& onFrame,
            const std::function<void()>& onRender);

    /// Ends the loop after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    /// While held, frames are played but not counted: no input-script events, no test seams,
    /// nothing toward the frame limit (the loading screen before the game scene). Holding
    /// before Run holds from the first frame; a release takes effect from the next frame, which
    /// is then frame 0 of the count.
    void HoldFrameCount(bool hold);
    /// The current frame is not drawn or swapped: the screen keeps the last picture (a scene
    /// swapped in at the end of the frame has not started yet).
    void SkipDrawThisFrame() { skipDraw_ = true; }
    void SetClearColor(float r, float g, float b, float a) { clearColor_ = {r, g, b, a}; }
    /// Counted frames completed so far (0 during the first counted frame).
    int FrameCount() const { return frameCount_; }
    engine::Window& GetWindow() { return *window_; }
    /// The render figures of the frames drawn so far.
    const RenderSummary& Figures() const { return figures_; }

private:
    Application(ApplicationOptions options, std::unique_ptr<engine::Window> window);
    void Render(const std::function<void()>& onRender);
    /// The end of a played (or background) frame: counts it unless held, then applies a
    /// pending hold or release.
    void EndFrameCount();
    bool SaveScreenshot();

    ApplicationOptions options_;
    std::unique_ptr<engine::Window> window_;
    std::array<float, 4> clearColor_ = kSkyBlue;
    bool quitRequested_ = false;
    int frameCount_ = 0;
    bool held_ = false;
    bool holdNext_ = false;
    bool running_ = false;
    bool skipDraw_ = false;
    RenderSummary figures_;
};

}  // namespace silk
