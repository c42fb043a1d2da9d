// Input state: held flags plus per-frame edges for the pointer and every key.
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// One button's level and its two edges. Press and Release each set their own edge and leave the
// other alone, so a press and release within one frame end with down and up both true and held
// false. The edges last until BeginFrame or Reset clears them.
struct ButtonState {
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame

    void Press() {
        // A repeated down for a held button stops here; otherwise it would raise a new down edge
        // in a later frame.
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held) return;
        held = false;
        up = true;
    }
};

struct State {
    ButtonState pointer;
    Vector2 position;
    std::array<ButtonState, kKeyCodeCount> keys;
    std::string typed;  // this frame's text input
    bool textInputActive = false;
};

State& state() {
    static State s;
    return s;
}

ButtonState* keyState(KeyCode key) {
    const int index = static_cast<int>(key);
    // Index 0 has a slot in the array, but it is never handed out, so it cannot trip anyKeyDown.
    // Readers take the null result as "not pressed", and events for such a key are dropped.
    if (index <= 0 || index >= kKeyCodeCount) return nullptr;  // None and junk values
    return &state().keys[index];
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().pointer.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && state().pointer.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().pointer.up;
}
Vector2 Input::mousePosition() {
    return state().position;
}
int Input::touchCount() {
    return state().pointer.held ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const ButtonState* k = keyState(key);
    return k && k->down;
}
bool Input::GetKey(KeyCode key) {
    const ButtonState* k = keyState(key);
    return k && k->held;
}
bool Input::GetKeyUp(KeyCode key) {
    const ButtonState* k = keyState(key);
    return k && k->up;
}

bool Input::anyKeyDown() {
    const State& s = state();
    if (s.pointer.down) return true;
    return std::any_of(s.keys.begin(), s.keys.end(), [](const ButtonState& k) { return k.down; });
}

const std::string& Input::inputString() {
    return state().typed;
}

bool Input::textInputActive() {
    return state().textInputActive;
}

void Input::SetTextInputActive(bool active) {
    state().textInputActive = active;
}

// Has to run before the frame's events are fed: called after them, it would erase their edges and
// typed text unread.
void Input::BeginFrame() {
    State& s = state();
    s.typed.clear();
    s.pointer.down = s.pointer.up = false;
    for (ButtonState& k : s.keys) k.down = k.up = false;
}

void Input::PointerDown(float x, float y) {
    state().position = Vector2{x, y};
    state().pointer.Press();
}

void Input::PointerMove(float x, float y) {
    state().position = Vector2{x, y};
}

void Input::PointerUp(float x, float y) {
    state().position = Vector2{x, y};
    state().pointer.Release();
}

void Input::KeyDownEvent(KeyCode key) {
    if (ButtonState* k = keyState(key)) k->Press();
}

void Input::KeyUpEvent(KeyCode key) {
    if (ButtonState* k = keyState(key)) k->Release();
}

void Input::TextInputEvent(std::string_view utf8) {
    state().typed.append(utf8);
}

// Goes through Release, so only buttons that were held get an up edge. Pointer position and typed
// text stay.
void Input::ReleaseAll() {
    State& s = state();
    s.pointer.Release();
    for (ButtonState& k : s.keys) k.Release();
}

void Input::Reset() {
    state() = State{};
}

Vector2 Input::FromTopLeft(float x, float y, int screenHeight) {
    // With screenHeight 960, y = 0 gives 959 and y = 959 gives 0.
    return Vector2{x, static_cast<float>(screenHeight - 1) - y};
}

Vector2 Input::FromNormalizedTouch(float nx, float ny, int width, int height) {
    // Same pixel grid as the mouse: 0..1 spans the screen, 1.0 lands on the last pixel.
    const float px = std::clamp(nx * static_cast<float>(width), 0.0f,
                                static_cast<float>(std::max(width - 1, 0)));
    // With ny = 1 and height 960, the product 960 is clamped to 959, which FromTopLeft turns into
    // row 0. The inner max keeps the upper bound from falling below the lower one at height 0,
    // which std::clamp does not allow.
    const float py = std::clamp(ny * static_cast<float>(height), 0.0f,
                                static_cast<float>(std::max(height - 1, 0)));
    return FromTopLeft(px, py, height);
}

}  // namespace engine
