// TypingField: the typing box of the test panels. While its object is shown it asks for typed
// text (the on-screen keyboard on a phone), appends what is typed each frame to its child at
// `textPath` ("Text"), and Backspace takes the last character off; the child "Placeholder"
// shows only while nothing is typed.
//
// Depends on: engine Input, Text.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/text/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TypingField : public engine::Component {
public:
    /// The child that shows the typed text.
    std::string textPath = "Text";

    static void Describe(engine::TypeBuilder<TypingField>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

private:
    void Refresh();
    std::string text_;
    engine::Ref<engine::Text> shown_;
    engine::Ref<engine::Text> placeholder_;
};
