// SDL window + GL ES context, and the translation of SDL events into Input.
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>
#include <optional>

#include "platform/audio/AudioSystem.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GL.h"
#include "platform/services/Prefs.h"

namespace engine {
namespace {

// Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into calls on the
// static Input and AudioSystem. Create fills an Impl step by step and hands it to the Window only
// when all of it has worked. After that PollEvents passes events to HandleInput, which uses the
// drawable size kept in Impl to turn mouse and touch positions into pixels, and activeFinger to
// reduce several touches to one pointer.
constexpr const char* kTag = "Window";

// Returns nullopt for keys without a mapping, which HandleInput then ignores. Letters and digits
// are mapped by offset, so KeyCode has to keep A to Z and Alpha0 to Alpha9 contiguous and in
// order.
std::optional<KeyCode> MapKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // SDLK_c lies 2 past SDLK_a, so it becomes the KeyCode 2 past A.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // Android back button
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return std::nullopt;
    }
}

void LogSdlError(const std::string& what) {
    Log::Error(kTag, what + ": " + SDL_GetError());
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool sdlStarted = false;
    bool minimised = false;
    bool background = false;
    int width = 0;  // drawable pixels
    int height = 0;
    std::optional<SDL_FingerID> activeFinger;  // the finger that owns the pointer

    // Undoes Create in reverse: the context goes before its window, and SDL_Quit comes last
    // because both deletions need SDL running. The guards let it clean up an Impl that was only
    // partly built.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    // Mouse coordinates are in window points; the game works in drawable pixels.
    Vector2 MouseToScreen(int x, int y) const {
        int pointsW = 0, pointsH = 0;
        // A 540x960 point window with a 1080x1920 drawable gives a scale of 2, so the point (100,
        // 50) becomes pixel (200, 100), still measured from the top left, before FromTopLeft
        // converts it. A zero window size falls back to a scale of 1 instead of dividing by zero.
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        const float sx = pointsW > 0 ? static_cast<float>(width) / pointsW : 1.0f;
        const float sy = pointsH > 0 ? static_cast<float>(height) / pointsH : 1.0f;
        return Input::FromTopLeft(static_cast<float>(x) * sx, static_cast<float>(y) * sy, height);
    }

    void HandleInput(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches already arrive as finger events; skip SDL's mouse copies of them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                    return;
                }
                const Vector2 p = MouseToScreen(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    Input::PointerDown(p.x, p.y);
                } else {
                    Input::PointerUp(p.x, p.y);
                }
                return;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID || activeFinger) return;
                const Vector2 p = MouseToScreen(e.motion.x, e.motion.y);
                Input::PointerMove(p.x, p.y);
                return;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // copies of mouse events
                const Vector2 p =
                    Input::FromNormalizedTouch(e.tfinger.x, e.tfinger.y, width, height);
                if (e.type == SDL_FINGERDOWN) {
                    if (activeFinger) return;  // one pointer: later fingers are ignored
                    activeFinger = e.tfinger.fingerId;
                    Input::PointerDown(p.x, p.y);
                } else if (activeFinger == e.tfinger.fingerId) {
                    if (e.type == SDL_FINGERUP) {
                        activeFinger.reset();
                        Input::PointerUp(p.x, p.y);
                    } else {
                        Input::PointerMove(p.x, p.y);
                    }
                }
                return;
            }
            case SDL_TEXTINPUT:
                Input::TextInputEvent(e.text.text);
                return;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) return;
                const std::optional<KeyCode> key = MapKey(e.key.keysym.sym);
                if (!key) return;
                if (e.type == SDL_KEYDOWN) {
                    Input::KeyDownEvent(*key);
                } else {
                    Input::KeyUpEvent(*key);
                }
                return;
            }
            case SDL_WINDOWEVENT:
                // Releases would go to another window; don't leave keys stuck down.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    activeFinger.reset();
                    Input::ReleaseAll();
                }
                return;
            default:
                return;
        }
    }

    // A minimised or backgrounded game is silent; it picks its sounds up where they were once
    // it is neither (a phone sends both kinds, in either order).
    void SyncAudioPause() const { AudioSystem::SetPaused(minimised || background); }

    void ApplySwapInterval() const {
        if (SDL_GL_SetSwapInterval(headless ? 0 : 1) != 0 && !headless) {
            Log::Warning(kTag, std::string("vsync unavailable: ") + SDL_GetError());
        }
    }

    // The store is written at each change but only synced now and then; the system may kill a
    // background app (or cut its power) without another event.
    static void MakeStoreDurable(const char* why) {
        if (!Prefs::MakeDurable()) Log::Warning(kTag, std::string(why) + ": settings not synced");
    }

    void EnterBackground() {
        if (background) return;
        background = true;
        activeFinger.reset();
        Input::ReleaseAll();
        SyncAudioPause();
        MakeStoreDurable("going to the background");
        Log::Info(kTag, "in the background: play and sound paused");
    }

    // False when the GL context is gone and cannot be replaced.
    bool EnterForeground() {
        if (!background) return true;
        background = false;
        SyncAudioPause();
        Log::Info(kTag, "back in the foreground");
        // A context that did not survive the pause no longer binds; replace it.
        if (context && SDL_GL_MakeCurrent(window, context) == 0) return true;
        Log::Warning(kTag, std::string("the GL context was lost in the background (") +
                               SDL_GetError() + "); making a new one");
        return ReplaceContext();
    }

    // SDL's Android backend re-creates a context lost during a pause by itself and reports it
    // as SDL_RENDER_DEVICE_RESET: take the new one over (the old one is gone; not ours to free).
    void AdoptCurrentContext() {
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        if (current) context = current;
        Log::Warning(kTag, "the GL device was reset; rebuilding every GPU object");
        ForgetGlContext();
        ApplySwapInterval();
        glViewport(0, 0, width, height);
    }

    bool ReplaceContext() {
        SDL_GL_MakeCurrent(window, nullptr);
        if (context) SDL_GL_DeleteContext(context);
        context = SDL_GL_CreateContext(window);
        if (!context) {
            LogSdlError("cannot make a new OpenGL ES 3.0 context");
            return false;
        }
        ForgetGlContext();
        ApplySwapInterval();
        glViewport(0, 0, width, height);
        Log::Info(kTag, "made a new GL context; GPU objects are rebuilt as they are next used");
        return true;
    }

    // Answers the window's and the system's lifecycle events (in every mode). False when the
    // loop must end. `handled` tells whether the event was one of those.
    bool HandleLifecycle(const SDL_Event& e, bool* handled) {
        *handled = true;
        switch (e.type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                EnterBackground();
                return true;
            case SDL_APP_WILLENTERFOREGROUND:
                return true;  // still not drawable: wait for "did enter"
            case SDL_APP_DIDENTERFOREGROUND:
                return EnterForeground();
            case SDL_APP_LOWMEMORY:
                // Our caches hold content in use; what can go first is the risk to the save.
                Log::Warning(kTag, "the system is low on memory");
                MakeStoreDurable("low memory");
                return true;
            case SDL_APP_TERMINATING:
                Log::Info(kTag, "the system is ending the app");
                MakeStoreDurable("terminating");
                return false;
            case SDL_RENDER_DEVICE_RESET:
                AdoptCurrentContext();
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    minimised = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    SyncAudioPause();
                }
                *handled = false;  // focus changes still reach the input side
                return true;
            default:
                *handled = false;
                return true;
        }
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here rather than in the header because unique_ptr can delete an Impl only where its type
// is complete.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        Log::Error(kTag, "invalid window size " + std::to_string(options.width) + "x" +
                             std::to_string(options.height));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->headless = options.headless;

    if (options.headless) {
        // Override beats the SDL_VIDEODRIVER environment variable: headless never needs a
        // display, whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment / platform default
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogSdlError(options.headless ? "cannot start SDL's offscreen video driver"
                                     : "cannot start SDL video (is there a display?)");
        return nullptr;
    }
    impl->sdlStarted = true;
    if (!options.headless) {
        // Without a display SDL quietly falls back to its offscreen driver: an invisible window
        // nobody can close. Only accept that when the environment asked for it.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            Log::Error(kTag, "no display found (SDL fell back to its '" + driver +
                                 "' driver); use --headless to run without one");
            return nullptr;
        }
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl->window) {
        LogSdlError("cannot create the window");
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        LogSdlError("cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        Log::Error(kTag, std::string("the GL context is not OpenGL ES 3: ") +
                             (version ? version : "no version string"));
        return nullptr;
    }

    impl->ApplySwapInterval();
    SDL_GL_GetDrawableSize(impl->window, &impl->width, &impl->height);
    glViewport(0, 0, impl->width, impl->height);

    Log::Info(kTag, std::to_string(impl->width) + "x" + std::to_string(impl->height) + " " +
                        (options.headless ? "headless" : "window") + " via " +
                        SDL_GetCurrentVideoDriver() + ", " + version + " (" +
                        (renderer ? renderer : "?") + ")");
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
            continue;
        }
        bool handled = false;
        if (!impl_->HandleLifecycle(event, &handled)) open = false;
        // In the background the game is not on the screen: nothing typed or touched is for it.
        if (!handled && !impl_->headless && !impl_->background) impl_->HandleInput(event);
    }
    // Typed text (and the phone's on-screen keyboard) only while an input field wants it.
    if (!impl_->headless && Input::textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Input::textInputActive()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    return open;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::Clear(float r, float g, float b, float a) {
    // glClear obeys the scissor test and the colour and depth write masks, so a scissor or mask
    // left on by earlier drawing limits what is cleared. The stencil buffer is left as it was.
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int Window::Width() const {
    return impl_->width;
}
int Window::Height() const {
    return impl_->height;
}
bool Window::IsHeadless() const {
    return impl_->headless;
}

bool Window::IsInBackground() const {
    return impl_->background;
}

void Window::WaitForEvents(int timeoutMs) {
    if (!impl_->headless) SDL_WaitEventTimeout(nullptr, timeoutMs);
}

namespace {
void PostEvents(std::initializer_list<SDL_EventType> types) {
    for (SDL_EventType type : types) {
        SDL_Event event{};
        event.type = type;
        if (SDL_PushEvent(&event) < 0) LogSdlError("cannot post a lifecycle event");
    }
}
}  // namespace

void Window::PostBackgroundEvents() {
    PostEvents({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
}

void Window::PostForegroundEvents() {
    PostEvents({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
}

bool Window::RecreateContext() {
    return impl_->ReplaceContext();
}

bool Window::HasContext() const {
    return impl_->context != nullptr;
}

}  // namespace engine
