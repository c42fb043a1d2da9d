// Canvas scaling, the registry of enabled canvases and the per-frame layout; see Canvas.h.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

SILK_COMPONENT(Canvas);

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return 1;
    }
    // Interpolating the logarithms keeps a half-way match fair: a screen twice as wide and
    // half as tall as the reference scales by 1, not by 1.25.
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (c && c->enabled()) root = c;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
    UpdateLayout(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::UpdateLayout(float w, float h) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        const float s = ScaleFactorFor(w, h);
        // The root rectangle covers the screen in canvas units; its transform maps canvas
        // units to pixels with the origin at the screen's bottom-left.
        const Vector2 size(w / s, h / s);
        if (rt->sizeDelta() != size || rt->pivot() != Vector2(0.5f, 0.5f)) {
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(size);
        }
        Transform& t = transform();
        const Vector3 centre(w * 0.5f, h * 0.5f, 0);
        if (t.localPosition() != centre) t.SetLocalPosition(centre);
        if (t.localScale() != Vector3(s, s, s)) t.SetLocalScale({s, s, s});
    }
    rt->ApplyLayoutRecursive();
}

void Canvas::UpdateAllLayouts() {
    UpdateAllLayouts(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::UpdateAllLayouts(float screenWidth, float screenHeight) {
    for (Canvas* c : SortedRootCanvases()) c->UpdateLayout(screenWidth, screenHeight);
}

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Enabled();
}

const std::vector<Canvas*>& Canvas::SortedRootCanvases() {
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* c : Enabled()) {
        if (c->gameObject().activeInHierarchy() && c->isRootCanvas()) roots.push_back(c);
    }
    // Insertion sort: stable, allocation-free, and the list is a handful long.
    for (size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        size_t j = i;
        while (j > 0 && roots[j - 1]->sortingOrder > c->sortingOrder) {
            roots[j] = roots[j - 1];
            --j;
        }
        roots[j] = c;
    }
    return roots;
}

Canvas::~Canvas() {
    // Normally OnDisable has taken it off the list already; this covers teardown paths that
    // free components without hooks.
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::Awake() {
    if (Scene* scene = gameObject().scene()) {
        EventSystem::CanvasAwoke(scene);
        registeredWithScene_ = true;
    }
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::OnDestroy() {
    if (registeredWithScene_) {
        EventSystem::CanvasDestroyed(gameObject().scene());
        registeredWithScene_ = false;
    }
}

}  // namespace engine
