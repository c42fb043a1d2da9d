// The panel registry; see UIManager.h.
#include "ui/UIManager.h"

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

// Builds a lookup from class name to panel and answers requests from it. Init does the
// registering, reached from Awake or from an Instance call, whichever comes first. Require and
// PanelNamed throw when nothing is found, while FindPanel returns null.
SILK_COMPONENT(UIManager);

engine::Ref<UIManager> UIManager::_instance;

UIManager* UIManager::Instance() {
    if (UIManager* live = _instance.Get()) return live;
    engine::Scene* scene = engine::Scene::Current();
    UIManager* found = scene ? scene->FindObjectOfType<UIManager>() : nullptr;
    // A request can come before the manager's own Awake; once registered here, that later Awake
    // finds it live and changes nothing.
    if (found) found->Init();
    return _instance.Get();
}

UIManager* UIManager::Init() {
    // When another manager is live, that one is returned and this one's panels are not collected.
    if (_instance.Get()) return _instance.Get();
    _instance = engine::Ref<UIManager>(this);
    _panels.clear();
    _panelDict.clear();
    for (UIPanel* panel : GetComponentsInChildren<UIPanel>(true)) {
        _panels.emplace_back(panel);
        const std::string className = panel->typeName();
        // emplace leaves an existing entry alone, so a second panel of the class stays in _panels
        // but not in the dictionary.
        auto [it, added] = _panelDict.emplace(className, engine::Ref<UIPanel>(panel));
        if (!added) {
            engine::Log::Error("UI", "two panels of class " + className + " under the UI root ('" +
                                         it->second->name() + "' and '" + panel->name() +
                                         "'); the second is not registered");
        }
    }
    return this;
}

void UIManager::Awake() {
    Init();
}

void UIManager::OnDestroy() {
    // The check lets an unregistered second manager be destroyed without clearing the live
    // registration.
    if (_instance.Get() == this) _instance = nullptr;
}

UIManager& UIManager::Require(const std::string& forWhat) {
    UIManager* ui = Instance();
    if (!ui) throw UIError("no UI root with a UIManager for " + forWhat);
    return *ui;
}

UIPanel* UIManager::PanelNamed(const std::string& className) {
    return Require("panel " + className).GetPanelByName(className);
}

UIPanel* UIManager::FindPanel(const std::string& className) {
    UIManager* ui = Instance();
    if (!ui) return nullptr;
    auto it = ui->_panelDict.find(className);
    return it == ui->_panelDict.end() ? nullptr : it->second.Get();
}

UIPanel* UIManager::GetPanelByName(const std::string& className) {
    auto it = _panelDict.find(className);
    // An entry whose panel is gone yields null and is treated like an unknown name.
    UIPanel* panel = it == _panelDict.end() ? nullptr : it->second.Get();
    if (!panel) throw UIError("panel " + className + " is not under the UI root");
    return panel;
}
