// UIPanel: the base of every screen. A panel is a rectangle under the UI root, shown and hidden,
// never destroyed (UIManager finds it by its class).
//
// Show(args) keeps the arguments (an empty list keeps the previous ones), clears both
// callbacks, marks the panel shown and runs LShow; Hide marks it hidden and runs LHide. Because
// Show clears the callbacks, callers attach them after it:
//
//   VictoryPannel::ShowPanel({award}).OnPanelHide(CallBack<>(*this, [] { ... }));
//
// Concrete screens follow a two-layer pattern: `XComponents : UIPanel` finds the child controls
// by path (buttons at creation, images / texts / rects on first use, again when destroyed) and
// `X : XComponents` binds the buttons and overrides LShow / LHide. The lookup helpers below are
// what the Components layer uses.
//
// Depends on: engine Component, RectTransform, the event bus's CallBack.
#pragma once

#include <any>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "managers/CallBack.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Arguments of a Show call: any values, read back by the panel with std::any_cast.
using PanelArgs = std::vector<std::any>;

class UIPanel : public engine::Component {
public:
    bool isShowIng = false;
    engine::Ref<engine::RectTransform> panelRect;
    std::optional<CallBack<>> _onPanelHideAction;
    std::optional<CallBack<>> _onPanelShowAction;
    PanelArgs Args;

    static void Describe(engine::TypeBuilder<UIPanel>& t);

    /// The creation step: takes the panel's rectangle and marks it shown. Subclasses extend it
    /// (and call the base first).
    void Awake() override;

    UIPanel* Show(PanelArgs args = {});
    UIPanel* Hide();
    /// Stores the callback run when the panel decides its showing has finished.
    UIPanel* OnPanelShow(CallBack<> action);
    /// Stores the callback run at the end of the base hide step (kept until the next Show).
    UIPanel* OnPanelHide(CallBack<> action);
    void InvokeShowAction();
    void InvokeHideAction();

protected:
    /// Base: activates the panel's object.
    virtual void LShow();
    /// Base: deactivates the panel's object, then runs the hide callback if set.
    virtual void LHide();
    /// Attaches click handlers; the base has none.
    virtual void BindButtonEvent() {}

    /// The component T on the child at a slash-separated path below the panel, or null (with a
    /// warning naming the path, once) when the child or the component is missing.
    template <class T>
    T* FindChildComponent(std::string_view path) const {
        engine::Transform* child = transform().Find(path);
        T* found = child ? child->gameObject().template GetComponent<T>() : nullptr;
        if (!found) ReportMissingChild(path);
        return found;
    }
    /// Lazy lookup for images, texts and rects: the cached component while it lives, otherwise
    /// looked up again and cached.
    template <class T>
    T* LazyChild(engine::Ref<T>& cache, std::string_view path) const {
        if (T* cached = cache.Get()) return cached;
        T* found = FindChildComponent<T>(path);
        cache = engine::Ref<T>(found);
        return found;
    }

private:
    /// Logs a missing child once per path (lookups may run every frame).
    void ReportMissingChild(std::string_view path) const;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};
