// Frame loop of the app shell.
#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderStats.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"

namespace silk {
namespace {
// Drives the game one frame at a time: Create opens a window and hands it to a new Application,
// and Run then loops over events, update and drawing until a quit, a failed context or the frame
// limit. The frame counter and the hold state are shared by the loop and its helpers, and both
// change only in EndFrameCount while the loop runs. So the test seams, the input script and the
// last-frame test of one pass all see the same frame number.
constexpr const char* kTag = "App";
}  // namespace

std::unique_ptr<Application> Application::Create(ApplicationOptions options) {
    engine::WindowOptions windowOptions;
    windowOptions.headless = options.headless;
    // Both sides must be given: a width without a height is ignored and the window keeps its own
    // default size.
    if (options.width > 0 && options.height > 0) {
        windowOptions.width = options.width;
        windowOptions.height = options.height;
    }
    std::unique_ptr<engine::Window> window = engine::Window::Create(windowOptions);
    if (!window) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Application>(new Application(std::move(options), std::move(window)));
}

Application::Application(ApplicationOptions options, std::unique_ptr<engine::Window> window)
    : options_(std::move(options)), window_(std::move(window)) {
    // Frames are numbered from 0, so a limit of 60 plays frames 0 to 59 and an event at frame 60
    // is never fed; hence >= and not >.
    if (options_.inputScript && options_.frameLimit &&
        options_.inputScript->LastFrame() >= *options_.frameLimit) {
        engine::Log::Warning(kTag, "the input script has events up to frame " +
                                       std::to_string(options_.inputScript->LastFrame()) +
                                       " but only " + std::to_string(*options_.frameLimit) +
                                       " frames will run");
    }
}

// Defined here because the header only forward-declares Window, and unique_ptr needs the full type
// to delete it.
Application::~Application() = default;

int Application::Run(const std::function<void(float)>& onFrame,
                     const std::function<void()>& onRender) {
    using Clock = std::chrono::steady_clock;
    const bool headless = window_->IsHeadless();
    Clock::time_point previousStart = Clock::now();
    bool screenshotTaken = false;
    bool saved = true;
    // Frame periods after the first frame (which loads shaders and fonts), for the log; the
    // frame after a stay in the background does not count.
    float totalPeriodSeconds = 0;
    float worstPeriodSeconds = 0;
    int periods = 0;
    bool played = false;  // a frame has been played since the start or the last background
    quitRequested_ = false;
    frameCount_ = 0;
    running_ = true;
    figures_ = RenderSummary();
    engine::Input::Reset();

    while (!quitRequested_ && (!options_.frameLimit || frameCount_ < *options_.frameLimit)) {
        // Posted before PollEvents so that the same frame sees them. With backgroundAtFrame 30 and
        // backgroundFrames 10, the app leaves at frame 30 and returns at frame 40, which is
        // reached because background frames are counted too.
        if (options_.backgroundAtFrame && !held_) {
            if (frameCount_ == *options_.backgroundAtFrame) engine::Window::PostBackgroundEvents();
            if (frameCount_ == *options_.backgroundAtFrame + options_.backgroundFrames) {
                engine::Window::PostForegroundEvents();
            }
        }
        engine::Input::BeginFrame();
        if (!window_->PollEvents()) break;
        // An empty optional never equals a frame number, so without the option the context is left
        // alone.
        if (options_.loseContextAtFrame == frameCount_ && !window_->RecreateContext()) break;
        if (window_->IsInBackground()) {
            window_->WaitForEvents(kBackgroundWaitMs);
            // Makes the first frame back use the fixed step and keeps the time away out of the
            // period figures.
            played = false;
            EndFrameCount();
            continue;
        }
        if (options_.inputScript && !held_) options_.inputScript->ApplyFrame(frameCount_);
        if (!headless && engine::Input::GetKeyDown(engine::KeyCode::Escape)) break;

        float delta = options_.headlessFrameSeconds;
        const Clock::time_point start = Clock::now();
        if (!headless && played) {
            delta = std::min(std::chrono::duration<float>(start - previousStart).count(),
                             kMaxDeltaSeconds);
        }
        // The period measured at frame 1 is the length of frame 0, the slow loading one, so the
        // figures start at frame 2.
        if (frameCount_ > 1 && played) {
            // Start to start, so drawing that GL finishes at the swap (and vsync) counts.
            const float period = std::chrono::duration<float>(start - previousStart).count();
            totalPeriodSeconds += period;
            worstPeriodSeconds = std::max(worstPeriodSeconds, period);
            ++periods;
        }
        previousStart = start;
        played = true;
        if (onFrame) onFrame(delta);
        const bool lastFrame =
            !held_ && options_.frameLimit && frameCount_ + 1 == *options_.frameLimit;
        // The last frame is drawn even if onFrame asked to skip it, so a screenshot has a fresh
        // picture. The request is cleared below and so lasts one frame.
        const bool draw = !skipDraw_ || lastFrame;
        skipDraw_ = false;
        if (draw && (options_.render || (lastFrame && options_.screenshot))) Render(onRender);
        if (lastFrame && options_.screenshot) {
            saved = SaveScreenshot();
            screenshotTaken = true;
        }
        if (draw && options_.render) window_->SwapBuffers();
        EndFrameCount();
    }

    running_ = false;
    if (!window_->HasContext()) {
        engine::Log::Error(kTag, "no GL context to draw with; quit");
        return kExitFailure;
    }
    if (options_.screenshot && !screenshotTaken) {
        // Quit before the frame limit (or ended in the background): the last frame is already
        // swapped away, draw it again.
        Render(onRender);
        saved = SaveScreenshot();
    }
    std::string timing;
    if (periods > 0) {
        const auto ms = [](float seconds) { return std::to_string(int(seconds * 1000 + 0.5f)); };
        timing = " (" + ms(totalPeriodSeconds / float(periods)) + " ms a frame, worst " +
                 ms(worstPeriodSeconds) + " ms)";
    }
    engine::Log::Info(kTag, "ran " + std::to_string(frameCount_) + " frames" + timing);
    if (figures_.FramesDrawn() > 0) std::cout << figures_.Line() << std::endl;
    return saved ? kExitOk : kExitFailure;
}

void Application::HoldFrameCount(bool hold) {
    holdNext_ = hold;
    // Before Run no frame end will come to apply the hold, so it is set at once; during Run it
    // waits for EndFrameCount.
    if (!running_) held_ = hold;
}

void Application::EndFrameCount() {
    // Counting comes before the switch: a frame that began held stays uncounted even if it
    // released the hold.
    if (!held_) ++frameCount_;
    held_ = holdNext_;
}

void Application::Render(const std::function<void()>& onRender) {
    engine::RenderStats::Reset();
    window_->Clear(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    if (onRender) onRender();
    engine::ScreenCapture::TakeRequestedScreenshots(window_->Width(), window_->Height());
    // The figures describe the counted frames: a held frame (the loading screen) is drawn only.
    if (!held_) figures_.Add(engine::RenderStats::counts());
}

bool Application::SaveScreenshot() {
    return engine::ScreenCapture::SavePng(*options_.screenshot, window_->Width(),
                                          window_->Height());
}

}  // namespace silk
