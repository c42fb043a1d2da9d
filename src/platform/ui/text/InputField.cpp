// Focus, typing and caret of the input field; see InputField.h.
#include "platform/ui/text/InputField.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/text/Utf8.h"

namespace engine {

// Turns typed input into a filtered single-line string and keeps the Text, caret and placeholder
// in step with it. Focus follows the EventSystem's selection: activating or deactivating changes
// the selection, and OnSelect and OnDeselect then flip focused_ and text input. While focused,
// Update edits a copy of the text and passes it through Validate and Apply, the route the public
// setters take too.
SILK_COMPONENT(InputField);
SILK_ENUM(InputField::ContentType, {{"Standard", 0}, {"IntegerNumber", 1}});

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("caretColor", &InputField::caretColor)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

// Skipped characters don't count towards the limit: for IntegerNumber with a limit of 3, "1a234"
// gives "123". The minus test looks at the output so far, not the input, so "a-5" becomes "-5" and
// "5-5" becomes "55".
std::string InputField::Validate(std::string_view text) const {
    std::string out;
    size_t count = 0;
    for (char32_t c : Utf8::Decode(text)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (c < 0x20 || c == 0x7F) continue;  // newlines, tabs, control keys: single-line box
        if (contentType == ContentType::IntegerNumber &&
            !((c >= U'0' && c <= U'9') || (c == U'-' && out.empty()))) {
            continue;
        }
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string text) {
    Apply(Validate(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(Validate(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    // Update calls this every focused frame, so the early return is what keeps onValueChanged to
    // real changes.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->SetText(text_);
        bool caretOn = false;
        if (focused_) {
            // A rate of 0.85 gives a period of about 1.18 s, lit for the first 0.59 s; counting
            // from focusTime_ makes the caret start visible. Period 0 means steady and is tested
            // first, since fmod by 0 yields NaN.
            const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
            caretOn =
                period == 0 || std::fmod(Time::unscaledTime() - focusTime_, period) < period * 0.5;
        }
        t->SetCaret(caretOn, caretColor, caretWidth);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (EventSystem::currentSelected() != &gameObject()) EventSystem::SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelected() == &gameObject()) {
        EventSystem::SetSelected(nullptr);  // OnDeselect ends the edit
    } else {
        EndEdit();
    }
}

void InputField::EndEdit() {
    // Several paths lead here; this guard lets onEndEdit run once per edit, even if a listener
    // deactivates the field again.
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke();
}

void InputField::Awake() {
    Selectable::Awake();
    // Assigned without Apply, so filtering the authored text raises no event.
    text_ = Validate(text_);
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect(PointerEventData&) {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::OnDeselect(PointerEventData&) {
    EndEdit();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string edited = text_;
    // Typed text is added before Backspace acts: "ab" plus "c" and Backspace in one frame stays
    // "ab".
    edited += Input::inputString();
    if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(edited);
    // Typing past the limit keeps what was there: Validate cuts from the end.
    Apply(Validate(edited), true);
    // Comes after Apply so that characters typed in the same frame as Return are in text_ when
    // onEndEdit runs.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
        return;
    }
    Refresh();  // caret blink
}

}  // namespace engine
