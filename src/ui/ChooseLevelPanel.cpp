// ChooseLevelPanel: gold mode's level jump; see ChooseLevelPanel.h.
#include "ui/ChooseLevelPanel.h"

#include <charconv>
#include <string>

#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/GameingPannel.h"

SILK_COMPONENT(ChooseLevelPanel);

namespace {
// The screens a level jump closes, by class name; a scene without one skips it.
constexpr const char* kEndScreens[] = {"FailPannel", "TreasureBoxPannel", "VictoryPannel",
                                       "NewVictoryPanel", "CollectSkinPanel"};
}  // namespace

void ChooseLevelPanelComponents::Awake() {
    UIPanel::Awake();
    chooseButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("ChooseButton"));
    ecsBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Ecs"));
    BindButtonEvent();
}

void ChooseLevelPanel::BindButtonEvent() {
    if (engine::Button* b = ChooseButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnChooseButtonEvent(); });
    }
    if (engine::Button* b = EcsBtn()) b->onClick.AddListener(*this, [this] { OnEcsButtonEvent(); });
}

std::optional<int> ChooseLevelPanel::ParseLevel(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
    return value;
}

void ChooseLevelPanel::OnChooseButtonEvent() {
    TypingField* field = LevelInputeField();
    const std::string typed = field ? field->text() : std::string();
    const std::optional<int> level = ParseLevel(typed);
    if (!level) {
        engine::Log::Warning(kTag, "\"" + typed + "\" is not a level number; nothing changed");
        return;
    }
    LevelManager::KelInstance()->SetLevelNumber(*level - 1);
    auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel"));
    if (hud) hud->ChooseLevelUpdateLevel();
    for (const char* name : kEndScreens) {
        if (UIPanel* screen = UIManager::FindPanel(name); screen && screen->isShowIng) {
            screen->Hide();
        }
    }
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
    if (hud) hud->Show();
}

void ChooseLevelPanel::OnEcsButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
}
