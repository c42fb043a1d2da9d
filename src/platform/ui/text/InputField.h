// InputField: a box the player types into (a name, a number in a debug panel).
//
// It is a Selectable on the box's object; its `textComponent` (a Text child) shows the typed
// text and its `placeholder` (usually a Text child in grey) shows while the text is empty. A
// click (or a press, which selects it in the EventSystem) gives it focus: it then takes this
// frame's typed text from Input, Backspace removes the last character, Return ends the edit,
// and so does selecting anything else. While focused a blinking caret follows the text.
//
// characterLimit counts characters (not bytes); IntegerNumber accepts digits and a leading
// minus only. onValueChanged runs after every change of the text, onEndEdit when focus goes;
// code listeners read text().
//
// Depends on: Selectable, EventSystem, Text, Input, EventList, Time, Utf8.
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    static void Describe(TypeBuilder<InputField>& t);

    Ref<Text> textComponent;   ///< shows the text (authored; a child)
    Ref<Graphic> placeholder;  ///< shown while the text is empty (authored; optional)
    int characterLimit = 0;    ///< most characters accepted; 0: no limit
    ContentType contentType = ContentType::Standard;
    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    float caretWidth = 4;          ///< canvas units
    float caretBlinkRate = 0.85f;  ///< blinks per second (real time); 0: steady
    EventList onValueChanged;
    EventList onEndEdit;

    /// The text as typed (UTF-8).
    const std::string& text() const { return text_; }
    /// Replaces the text, keeping to characterLimit and contentType; onValueChanged runs when
    /// the text changed.
    void SetText(std::string text);
    /// The same without onValueChanged.
    void SetTextWithoutNotify(std::string text);
    /// True while it takes typed text.
    bool isFocused() const { return focused_; }
    /// Takes focus (selects it in the EventSystem), as a click does.
    void ActivateInputField();
    /// Gives focus up (ends the edit), as Return does.
    void DeactivateInputField();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData&) override;
    void OnSelect(PointerEventData&) override;
    void OnDeselect(PointerEventData&) override;

private:
    /// `text` cut to what contentType and characterLimit allow.
    std::string Validate(std::string_view text) const;
    void Apply(std::string text, bool notify);
    void EndEdit();
    void Refresh();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
