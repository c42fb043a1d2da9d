// UIManager: the registry of the game's panels, one component on the UI root.
//
// At creation it collects every UIPanel below the root (inactive ones included) under the name
// of the panel's class ("VictoryPannel"), so code reaches a screen as
// UIManager::Instance()->GetPanel<VictoryPannel>(), usually through the panel's static
// ShowPanel / HidePanel / Panel. Only one manager is registered at a time; a second one in the
// scene stays unregistered.
//
// Asking for a panel class that is not under the UI root is a set-up error: GetPanel throws
// UIError, which stops the calling step (the scene logs it). A second panel of an already
// registered class is logged and left out; the first one keeps the name.
//
// Depends on: UIPanel, engine Scene and TypeRegistry.
#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/UIPanel.h"

/// A panel asked for is not registered (scene set-up error).
class UIError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UIManager : public engine::Component {
public:
    std::vector<engine::Ref<UIPanel>> _panels;
    std::unordered_map<std::string, engine::Ref<UIPanel>> _panelDict;

    /// The registered manager; when none lives, the first active one in the current scene is
    /// initialised and returned. Null when the scene has none.
    static UIManager* Instance();

    /// Registers this manager and its panels unless a live manager is already registered.
    UIManager* Init();
    void Awake() override;
    void OnDestroy() override;

    /// The panel registered under T's class name. Throws UIError when there is none.
    template <class T>
    T* GetPanel() {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(T));
        UIPanel* panel = GetPanelByName(type ? type->name() : std::string(typeid(T).name()));
        T* typed = dynamic_cast<T*>(panel);
        if (!typed) throw UIError("panel " + panel->typeName() + " is not of the asked class");
        return typed;
    }
    /// The panel registered under a class name. Throws UIError when there is none.
    UIPanel* GetPanelByName(const std::string& className);
    /// The live manager. Throws UIError (naming `forWhat`) when the scene has no UI root.
    static UIManager& Require(const std::string& forWhat);
    /// The panel registered under a class name in the live manager. Throws UIError when there
    /// is no UI root or no such panel.
    static UIPanel* PanelNamed(const std::string& className);
    /// The panel registered under a class name in the live manager, or null when there is no
    /// such panel or no overlay at all: for callers to whom a missing screen changes nothing
    /// (hiding a hint that is not there).
    static UIPanel* FindPanel(const std::string& className);

    template <class T>
    void ShowPanel() {
        GetPanel<T>()->Show({});
    }
    template <class T>
    void HidePanel() {
        GetPanel<T>()->Hide();
    }

private:
    static engine::Ref<UIManager> _instance;
};

/// The static side of a concrete panel X: `class X : public XComponents, public
/// PanelStatics<X>` gives X::Panel(), X::ShowPanel(args) and X::HidePanel().
template <class X>
struct PanelStatics {
    static X* Panel() { return UIManager::Require("a panel").GetPanel<X>(); }
    // Through the base: a panel may have a Show of its own (the hint's hand gesture).
    static UIPanel* ShowPanel(PanelArgs args = {}) {
        return static_cast<UIPanel*>(Panel())->Show(std::move(args));
    }
    static UIPanel* HidePanel() { return static_cast<UIPanel*>(Panel())->Hide(); }
};
