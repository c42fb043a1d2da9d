// ChooseTestVersionPanel: the A/B group test menu; see ChooseTestVersionPanel.h.
#include "ui/ChooseTestVersionPanel.h"

#include <charconv>
#include <string>

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Prefs.h"
#include "ui/LoadingPannel.h"
#include "ui/TypingField.h"

SILK_COMPONENT(ChooseTestVersionPanel);

namespace {
// The groups the idle interstitial knows (the saved key holds -1..3, -1 for "not fixed yet").
constexpr int kFirstGroup = 0;
constexpr int kLastGroup = 3;
}  // namespace

void ChooseTestVersionPanelComponents::Awake() {
    UIPanel::Awake();
    enterBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Enter"));
    BindButtonEvent();
}

void ChooseTestVersionPanel::BindButtonEvent() {
    if (engine::Button* b = EnterBtn())
        b->onClick.AddListener(*this, [this] { OnEnterBtnClick(); });
}

void ChooseTestVersionPanel::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) OnEnterBtnClick();
}

std::optional<int> ChooseTestVersionPanel::ParseGroup(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (value < kFirstGroup || value > kLastGroup) return std::nullopt;
    return value;
}

void ChooseTestVersionPanel::OnEnterBtnClick() {
    TypingField* field = TestField();
    const std::string typed = field ? field->text() : std::string();
    if (!typed.empty()) {
        const std::optional<int> group = ParseGroup(typed);
        if (!group) {
            engine::Log::Warning(kTag, "\"" + typed + "\" is not a group (a whole number " +
                                           std::to_string(kFirstGroup) + " to " +
                                           std::to_string(kLastGroup) + "); nothing changed");
            return;
        }
        VeltraSolution* facade = VeltraSolution::Instance();
        engine::Prefs::SetInt(facade->test, *group);
        facade->Gameplay7 = *group;
        VideoManager::KelInstance()->SetGameplay7(*group);
    }
    if (auto* loading = dynamic_cast<LoadingPannel*>(UIManager::FindPanel("LoadingPannel"))) {
        loading->isEnterGame = true;
    }
}
