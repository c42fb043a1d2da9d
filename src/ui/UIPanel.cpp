// The panel show/hide protocol; see UIPanel.h.
#include "ui/UIPanel.h"

#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"

// Fixes the order of showing and hiding: Show and Hide set the state, then call the virtual LShow
// and LHide, where subclasses put their animation. A subclass that delays the base LHide also
// delays the deactivation and the hide callback.
SILK_COMPONENT(UIPanel);

void UIPanel::Describe(engine::TypeBuilder<UIPanel>&) {}

void UIPanel::Awake() {
    panelRect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    isShowIng = true;
}

UIPanel* UIPanel::Show(PanelArgs args) {
    if (!args.empty()) Args = std::move(args);
    _onPanelHideAction.reset();
    _onPanelShowAction.reset();
    // Set before LShow, because callbacks that overrides start there test it.
    isShowIng = true;
    LShow();
    return this;
}

UIPanel* UIPanel::Hide() {
    isShowIng = false;
    LHide();
    return this;
}

UIPanel* UIPanel::OnPanelShow(CallBack<> action) {
    _onPanelShowAction = std::move(action);
    return this;
}

UIPanel* UIPanel::OnPanelHide(CallBack<> action) {
    _onPanelHideAction = std::move(action);
    return this;
}

void UIPanel::InvokeShowAction() {
    if (_onPanelShowAction) (*_onPanelShowAction)();
}

void UIPanel::InvokeHideAction() {
    if (_onPanelHideAction) (*_onPanelHideAction)();
}

void UIPanel::LShow() {
    gameObject().SetActive(true);
}

void UIPanel::LHide() {
    // Deactivating comes first, so that a Show made by the callback is not undone.
    gameObject().SetActive(false);
    // A copy: the callback may show this panel again, which clears the stored one.
    if (_onPanelHideAction) {
        const CallBack<> action = *_onPanelHideAction;
        action();
    }
}

void UIPanel::ReportMissingChild(std::string_view path) const {
    // second is false for a path already in the set. The set belongs to this panel, so another
    // panel still warns about the same path.
    if (!reportedMissing_.emplace(path).second) return;
    engine::Log::Warning("UI", typeName() + " on '" + name() + "': no child '" + std::string(path) +
                                   "' with the wanted component");
}
