// ChooseTestVersionPanel: the loading screen's test menu for the A/B group (shown only when the
// loading screen's isChooseVer is set). "Enter" (or the keypad Enter key) takes the typed whole
// number as the group: saved under the facade's key ("NoTouchInterstitials"), handed to the
// facade and to VideoManager, and the loading screen enters the game. Nothing typed enters with
// the saved group. Text that is not a whole number in the group's range changes nothing and
// leaves the panel open.
//
// Children: "Enter" (button), "Enter/EnterButton" (text), "Test" (the typing box, TypingField),
// "Test/Text", "Test/Placeholder", "BG", "HIntText".
//
// Depends on: UIPanel, TypingField, LoadingPannel, VeltraSolution, VideoManager, Prefs.
#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

#include "ui/TypingField.h"

class ChooseTestVersionPanelComponents : public UIPanel {
public:
    engine::Button* EnterBtn() { return enterBtn_.Get(); }
    engine::Image* EnterImg() { return LazyChild(enterImg_, "Enter"); }
    engine::Text* EnterButtonText() { return LazyChild(enterButtonText_, "Enter/EnterButton"); }
    engine::Image* TestImg() { return LazyChild(testImg_, "Test"); }
    engine::Text* TextText() { return LazyChild(textText_, "Test/Text"); }
    engine::Text* PlaceholderText() { return LazyChild(placeholderText_, "Test/Placeholder"); }
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Text* HIntTextText() { return LazyChild(hintTextText_, "HIntText"); }
    TypingField* TestField() { return LazyChild(testField_, "Test"); }

    void Awake() override;

private:
    engine::Ref<engine::Button> enterBtn_;
    engine::Ref<engine::Image> enterImg_;
    engine::Ref<engine::Text> enterButtonText_;
    engine::Ref<engine::Image> testImg_;
    engine::Ref<engine::Text> textText_;
    engine::Ref<engine::Text> placeholderText_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Text> hintTextText_;
    engine::Ref<TypingField> testField_;
};

class ChooseTestVersionPanel : public ChooseTestVersionPanelComponents,
                               public PanelStatics<ChooseTestVersionPanel> {
public:
    static constexpr const char* kTag = "ChooseTestVersionPanel";

    void Update() override;
    void OnEnterBtnClick();

    /// The group a typed text names: a whole number 0..3, else none.
    static std::optional<int> ParseGroup(std::string_view text);

protected:
    void BindButtonEvent() override;
};
