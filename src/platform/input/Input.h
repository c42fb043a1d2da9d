// The player's input as game code reads it each frame: one pointer and the keyboard.
//
// A static facade. The phone has one finger that matters, so mouse and touch feed the same
// pointer: button 0 is the finger or the left mouse button. Positions are screen pixels with the
// origin at the BOTTOM-LEFT corner, y growing upwards.
//
// Feeding side: the window (real events) and the input script (headless runs) call BeginFrame()
// once per frame, then the Pointer*/Key* events of that frame. Game code then reads the state.
//
// Edges: GetMouseButtonDown / GetKeyDown are true for the one frame in which the press happened,
// the *Up variants for the frame of the release. A press and a release inside the same frame
// report BOTH edges in that frame, and the held state (GetMouseButton / GetKey / touchCount) is
// the one after the frame's last event, so a quick tap is Down+Up and not held. Repeated downs
// of something already held and ups of something not held are ignored (no extra edges).
//
// Depends on: math/Vector2.h, KeyCode.h. Not thread-safe: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace engine {

class Input {
public:
    // ---- reading (game code) ----

    /// True in the frame the button was pressed. Button 0 is the finger / left mouse button;
    /// other buttons are always false.
    static bool GetMouseButtonDown(int button);
    /// True while the button is held (state after this frame's events).
    static bool GetMouseButton(int button);
    /// True in the frame the button was released.
    static bool GetMouseButtonUp(int button);
    /// Last known pointer position in screen pixels, origin bottom-left. Kept after release.
    static Vector2 mousePosition();
    /// 1 while the pointer is held, else 0.
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// True in the frame any key or the pointer was pressed ("tap anywhere to continue").
    static bool anyKeyDown();
    /// The text typed this frame, UTF-8, in typing order (empty when none). Editing keys are
    /// not in it: Backspace and Return arrive as key presses.
    static const std::string& inputString();
    /// Whether typed text is wanted (an input field has focus). The window turns the
    /// platform's text input on and off to match (on phones: the on-screen keyboard).
    static bool textInputActive();
    static void SetTextInputActive(bool active);

    // ---- feeding (window, input script, tests) ----

    /// Starts a new frame: forgets the previous frame's down/up edges, keeps held state.
    static void BeginFrame();
    /// Pointer events, in bottom-left screen pixels.
    static void PointerDown(float x, float y);
    static void PointerMove(float x, float y);
    static void PointerUp(float x, float y);
    static void KeyDownEvent(KeyCode key);
    static void KeyUpEvent(KeyCode key);
    /// Text typed (UTF-8), appended to this frame's inputString().
    static void TextInputEvent(std::string_view utf8);
    /// Releases everything held (Up edges this frame), e.g. when the window loses focus.
    static void ReleaseAll();
    /// Back to the start state: nothing held, no edges, no typed text, pointer at (0, 0), text
    /// input off. For tests.
    static void Reset();

    // ---- coordinate conversion ----

    /// Converts an integer pixel position with a top-left origin (SDL mouse) to bottom-left:
    /// the top pixel row (y = 0) becomes row screenHeight - 1.
    static Vector2 FromTopLeft(float x, float y, int screenHeight);
    /// Converts a normalised touch point (0..1 from the top-left) to bottom-left pixels of a
    /// width × height screen, clamped to the pixel grid like FromTopLeft.
    static Vector2 FromNormalizedTouch(float nx, float ny, int width, int height);
};

}  // namespace engine
