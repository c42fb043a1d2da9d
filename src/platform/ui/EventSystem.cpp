// Pointer raycasts and event dispatch for the overlay; see EventSystem.h.
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

constexpr const char* kTag = "UI";
/// Pointer travel (pixels) after which a press on a draggable becomes a drag.
constexpr float kDragThreshold = 10.0f;

class UISystem final : public SceneSystem {
public:
    void Update(float, float) override;
    uint64_t lastFrame = ~uint64_t{0};
};

struct State {
    bool inputEnabled = true;
    PointerEventData data;
    Ref<SceneObject> pressClick;  // the click handler under the press
    bool pressing = false;
    bool hasLastPosition = false;
    Vector2 lastPosition;
    std::vector<Ref<SceneObject>> hovered;  // the object under the pointer and its ancestors
    std::vector<SceneObject*> chain;        // scratch
    std::vector<RaycastResult> hits;        // scratch
    Ref<SceneObject> selected;
    std::map<Scene*, int> canvasesPerScene;
    UISystem system;
};

State& S() {
    static State state;
    return state;
}

// --- raycast ------------------------------------------------------------------------------

void RaycastTree(Transform& t, Vector2 p, bool blocked, int& depth, std::vector<RaycastResult>& out,
                 int sortingOrder) {
    SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
    }
    if (Graphic* g = o.GetComponent<Graphic>(); g && g->enabled()) {
        const int d = depth++;
        const RectTransform* rt = g->rectTransform();
        if (!blocked && g->raycastTarget && rt &&
            RectTransform::RectangleContainsScreenPoint(*rt, p) && g->IsRaycastLocationValid(p)) {
            out.push_back({&o, g, sortingOrder, d, p});
        }
    }
    // Children of a mask are hit only inside the mask's rectangle.
    bool clipped = false;
    if (const Mask* m = o.GetComponent<Mask>(); m && m->MaskEnabled()) {
        const RectTransform* rt = o.GetComponent<RectTransform>();
        clipped = !rt || !RectTransform::RectangleContainsScreenPoint(*rt, p);
    }
    if (const RectMask2D* m = o.GetComponent<RectMask2D>(); !clipped && m && m->enabled()) {
        clipped = !m->ScreenClipRect().Contains(p);
    }
    // Depth only has to grow in draw order, so a skipped subtree need not be counted.
    if (clipped) return;
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) RaycastTree(*t.GetChild(i), p, blocked, depth, out, sortingOrder);
}

// --- dispatch -----------------------------------------------------------------------------

template <class H>
bool HasActiveHandler(const SceneObject& o) {
    for (H* h : o.GetComponents<H>()) {
        const auto* c = dynamic_cast<const Component*>(h);
        if (c && c->isActiveAndEnabled()) return true;
    }
    return false;
}

/// The first object from `start` up the tree with an active handler of kind H.
template <class H>
SceneObject* FindHandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o;) {
        if (o->activeInHierarchy() && HasActiveHandler<H>(*o)) return o;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

/// Calls `call` on every active handler of kind H on `o`. A handler that throws is logged and
/// the others still run: nothing leaves the frame.
template <class H, class F>
bool Execute(SceneObject* o, F&& call) {
    if (!o || !o->activeInHierarchy()) return false;
    bool any = false;
    for (H* h : o->GetComponents<H>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error(kTag,
                       c->typeName() + " on '" + o->name() + "': event handler threw: " + e.what());
        } catch (...) {
            Log::Error(kTag, c->typeName() + " on '" + o->name() + "': event handler threw");
        }
    }
    return any;
}

void UpdateHover(SceneObject* hit) {
    State& s = S();
    s.chain.clear();
    for (SceneObject* o = hit; o;) {
        s.chain.push_back(o);
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    auto inChain = [&](SceneObject* o) {
        return std::find(s.chain.begin(), s.chain.end(), o) != s.chain.end();
    };
    // Exits first (deepest first), then enters, so a control never sees both states at once.
    for (const Ref<SceneObject>& old : s.hovered) {
        SceneObject* o = old.Get();
        if (o && !inChain(o)) {
            Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(s.data); });
        }
    }
    for (SceneObject* o : s.chain) {
        const bool wasHovered =
            std::any_of(s.hovered.begin(), s.hovered.end(),
                        [o](const Ref<SceneObject>& r) { return r.Get() == o; });
        if (!wasHovered) {
            Execute<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(s.data); });
        }
    }
    s.hovered.clear();
    for (SceneObject* o : s.chain) s.hovered.emplace_back(o);
    s.data.pointerEnter = Ref<SceneObject>(hit);
}

void PressBegin(SceneObject* hit, Vector2 pos) {
    State& s = S();
    PointerEventData& d = s.data;
    d.pressPosition = pos;
    d.eligibleForClick = true;
    d.dragging = false;
    d.used = false;
    d.clickCount = 1;
    d.rawPointerPress = Ref<SceneObject>(hit);

    // Selection follows the press: pressing anything else deselects an input field.
    SceneObject* selectable = FindHandlerObject<ISelectHandler>(hit);
    if (selectable != s.selected.Get()) EventSystem::SetSelected(selectable);

    SceneObject* down = FindHandlerObject<IPointerDownHandler>(hit);
    SceneObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = Ref<SceneObject>(down ? down : click);
    s.pressClick = Ref<SceneObject>(click);
    d.pointerDrag = Ref<SceneObject>(FindHandlerObject<IDragHandler>(hit));
    s.pressing = true;
    Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
}

void DragStep(Vector2 pos) {
    State& s = S();
    PointerEventData& d = s.data;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging && Vector2::Distance(pos, d.pressPosition) >= kDragThreshold) {
        d.dragging = true;
        // A press that became a drag never clicks. A drag taken by something other than the
        // pressed control also releases that control now (a button inside a scrolling list).
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
        if (d.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](auto& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
            s.pressClick.Reset();
        }
    }
    if (d.dragging && d.delta != Vector2::zero()) {
        Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(d); });
    }
}

void EndPress() {
    State& s = S();
    PointerEventData& d = s.data;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    s.pressClick.Reset();
    s.pressing = false;
}

void Release(SceneObject* hit) {
    State& s = S();
    PointerEventData& d = s.data;
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](auto& h) { h.OnPointerUp(d); });
    // A click is a press and a release over the same click handler.
    SceneObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    if (d.eligibleForClick && click && click == s.pressClick.Get()) {
        Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnEndDrag(d); });
    }
    EndPress();
}

void UISystem::Update(float, float) {
    // Registered in two scenes that both tick, the pointer must still be read once a frame.
    // (With one scene there is nothing to guard: a test's clock reset must not skip frames.)
    const uint64_t frame = Time::frameCount();
    if (S().canvasesPerScene.size() > 1 && frame == lastFrame) return;
    lastFrame = frame;
    EventSystem::Process();
}

}  // namespace

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    Canvas::UpdateAllLayouts();
    int depth = 0;
    for (Canvas* c : Canvas::SortedRootCanvases()) {
        RaycastTree(c->transform(), screenPoint, false, depth, out, c->sortingOrder);
    }
    // Draw order runs across canvases by sortingOrder, so the last drawn is the topmost.
    std::sort(out.begin(), out.end(),
              [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = S();
    RaycastAll(Input::mousePosition(), s.hits);
    return !s.hits.empty();
}

void EventSystem::SetInputEnabled(bool enabled) {
    State& s = S();
    if (s.inputEnabled == enabled) return;
    if (!enabled) {
        // Leave the controls at rest: the press ends without a click, the pointer leaves.
        PointerEventData& d = s.data;
        if (s.pressing) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](auto& h) { h.OnPointerUp(d); });
            if (d.dragging) {
                Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnEndDrag(d); });
            }
        }
        EndPress();
        UpdateHover(nullptr);
    }
    s.inputEnabled = enabled;
    s.hasLastPosition = false;
}

bool EventSystem::inputEnabled() {
    return S().inputEnabled;
}

SceneObject* EventSystem::currentSelected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(SceneObject* object) {
    State& s = S();
    SceneObject* old = s.selected.Get();
    if (old == object) return;
    s.selected = Ref<SceneObject>(object);
    PointerEventData& d = s.data;
    Execute<IDeselectHandler>(old, [&](auto& h) { h.OnDeselect(d); });
    Execute<ISelectHandler>(object, [&](auto& h) { h.OnSelect(d); });
}

void EventSystem::Process() {
    State& s = S();
    if (!s.inputEnabled) return;
    const Vector2 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);
    PointerEventData& d = s.data;
    d.delta = s.hasLastPosition ? pos - s.lastPosition : Vector2::zero();
    d.position = pos;
    s.lastPosition = pos;
    s.hasLastPosition = true;

    // A finger is only over something while it touches: the pointer exists from the press
    // to the release (a mouse behaves the same, so desktop and phone agree).
    const bool present = down || held || up;
    SceneObject* hit = nullptr;
    if (present) {
        RaycastAll(pos, s.hits);
        if (!s.hits.empty()) hit = s.hits.front().gameObject;
    }
    UpdateHover(hit);
    if (down) PressBegin(hit, pos);
    if (s.pressing) DragStep(pos);
    if (up && s.pressing) Release(hit);
    if (!held) UpdateHover(nullptr);
}

void EventSystem::CanvasAwoke(Scene* scene) {
    if (!scene) return;
    State& s = S();
    if (s.canvasesPerScene[scene]++ == 0) scene->AddSystem(&s.system);
}

void EventSystem::CanvasDestroyed(Scene* scene) {
    State& s = S();
    auto it = s.canvasesPerScene.find(scene);
    if (it == s.canvasesPerScene.end()) return;
    // Destruction runs after the frame's systems (or while the scene is torn down), so the
    // scene is not walking its systems now.
    if (--it->second == 0) {
        scene->RemoveSystem(&s.system);
        s.canvasesPerScene.erase(it);
    }
}

void EventSystem::Reset() {
    State& s = S();
    s.inputEnabled = true;
    s.data = PointerEventData{};
    s.pressClick.Reset();
    s.pressing = false;
    s.hasLastPosition = false;
    s.hovered.clear();
    s.selected.Reset();
    s.system.lastFrame = ~uint64_t{0};
}

}  // namespace engine
