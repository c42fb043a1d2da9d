// ChooseLevelPanel: gold mode's level jump (opened by the HUD's "ChooseLevelButton"). "Go"
// takes the typed whole number n: the level number becomes n - 1, so the level after the one
// on screen, reached by winning or skipping it, is level n; the HUD's level row follows at
// once, the end screens that may be up (fail, treasure boxes, both victory screens, the skin
// collection) are hidden, and the panel closes onto the HUD. "Ecs" closes it. Text that is not
// a whole number of 1 or more changes nothing and leaves the panel open.
//
// Children: "ChooseButton" (button), "ChooseButton/Go" (text), "Ecs" (button), "LevelInpute"
// (the typing box, TypingField), "LevelInpute/LevelNumber", "LevelInpute/Placeholder", "BG".
//
// Depends on: UIPanel, TypingField, LevelManager, GameingPannel, GameManager.
#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/TypingField.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class ChooseLevelPanelComponents : public UIPanel {
public:
    engine::Button* ChooseButtonBtn() { return chooseButtonBtn_.Get(); }
    engine::Image* ChooseButtonImg() { return LazyChild(chooseButtonImg_, "ChooseButton"); }
    engine::Text* GoText() { return LazyChild(goText_, "ChooseButton/Go"); }
    engine::Button* EcsBtn() { return ecsBtn_.Get(); }
    engine::Image* EcsImg() { return LazyChild(ecsImg_, "Ecs"); }
    engine::Image* LevelInputeImg() { return LazyChild(levelInputeImg_, "LevelInpute"); }
    engine::Text* LevelNumberText() {
        return LazyChild(levelNumberText_, "LevelInpute/LevelNumber");
    }
    engine::Text* PlaceholderText() {
        return LazyChild(placeholderText_, "LevelInpute/Placeholder");
    }
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    TypingField* LevelInputeField() { return LazyChild(levelInputeField_, "LevelInpute"); }

    void Awake() override;

private:
    engine::Ref<engine::Button> chooseButtonBtn_;
    engine::Ref<engine::Image> chooseButtonImg_;
    engine::Ref<engine::Text> goText_;
    engine::Ref<engine::Button> ecsBtn_;
    engine::Ref<engine::Image> ecsImg_;
    engine::Ref<engine::Image> levelInputeImg_;
    engine::Ref<engine::Text> levelNumberText_;
    engine::Ref<engine::Text> placeholderText_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<TypingField> levelInputeField_;
};

class ChooseLevelPanel : public ChooseLevelPanelComponents, public PanelStatics<ChooseLevelPanel> {
public:
    static constexpr const char* kTag = "ChooseLevelPanel";

    void OnChooseButtonEvent();
    void OnEcsButtonEvent();

    /// The level a typed text names: a whole number of 1 or more, else none.
    static std::optional<int> ParseLevel(std::string_view text);

protected:
    void BindButtonEvent() override;
};
