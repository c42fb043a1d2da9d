// TypingField: the test panels' typing box; see TypingField.h.
#include "ui/TypingField.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

// Keeps the typed text in text_ and mirrors it in two child texts. Update edits a copy from the
// frame's input, SetText stores it, and Refresh, also run on enabling, writes it out and switches
// the placeholder.
SILK_COMPONENT(TypingField);

void TypingField::Describe(engine::TypeBuilder<TypingField>& t) {
    t.Field("textPath", &TypingField::textPath);
}

// text_ survives disabling, so Refresh brings the earlier text back.
void TypingField::OnEnable() {
    engine::Input::SetTextInputActive(true);
    Refresh();
}

void TypingField::OnDisable() {
    engine::Input::SetTextInputActive(false);
}

void TypingField::Update() {
    std::string typed = text_;
    typed += engine::Input::inputString();
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !typed.empty()) {
        // One UTF-8 character: continuation bytes are 10xxxxxx.
        do {
            typed.pop_back();
        } while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80);
    }
    if (typed != text_) SetText(std::move(typed));
}

void TypingField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void TypingField::Refresh() {
    auto child = [this](engine::Ref<engine::Text>& cache,
                        const std::string& path) -> engine::Text* {
        // A cached text is used whatever the path, so a new textPath takes effect only once the
        // cached one is gone. A failed search caches null and is repeated at the next Refresh.
        if (engine::Text* t = cache.Get()) return t;
        engine::Transform* found = transform().Find(path);
        cache = engine::Ref<engine::Text>(found ? found->gameObject().GetComponent<engine::Text>()
                                                : nullptr);
        return cache.Get();
    };
    if (engine::Text* shown = child(shown_, textPath)) shown->SetText(text_);
    if (engine::Text* hint = child(placeholder_, "Placeholder")) {
        hint->gameObject().SetActive(text_.empty());
    }
}
