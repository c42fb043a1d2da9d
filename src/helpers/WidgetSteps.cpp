// WidgetSteps: see WidgetSteps.h.
#include "helpers/WidgetSteps.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace widget {

// A non-null component can still give null here, so callers must test the result, as SetAnchored
// does.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

void SetScale(engine::Component* c, float s) {
    if (c) c->transform().SetLocalScale(engine::Vector3{s, s, s});
}

void SetAnchored(engine::Component* c, engine::Vector2 at) {
    if (engine::RectTransform* r = RectOf(c)) r->SetAnchoredPosition(at);
}

void SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    // Works on a copy of the colour, which reaches the graphic only through SetColor below.
    engine::Color c = g->color();
    c.a = a;
    g->SetColor(c);
}

void ScaleTo(engine::Component* c, engine::Vector3 to, float seconds) {
    if (c) engine::Tweens::Scale(c->transform(), to, seconds);
}

void ScaleFromZero(engine::Component* c, float to, float seconds) {
    if (!c) return;
    // Set before the tween is started, so that the growth begins at zero and not at the current
    // scale.
    SetScale(c, 0);
    engine::Tweens::Scale(c->transform(), to, seconds);
}

void ScaleFromZero(engine::Component* c, engine::Vector3 to, float seconds) {
    if (!c) return;
    SetScale(c, 0);
    ScaleTo(c, to, seconds);
}

void SetCaption(engine::Text* t, const std::string& text, int fontSize, engine::Vector2 at) {
    if (!t) return;
    t->SetText(text);
    t->SetFontSize(fontSize);
    // Goes through RectOf, so text and size are still applied when there is no RectTransform to
    // place.
    SetAnchored(t, at);
}

float Round2(float v) {
    // Scaling by 100 puts the second decimal in the units place: 0.456 becomes 45.6, rounds to 46
    // and returns as 0.46.
    return std::round(v * 100.0f) / 100.0f;
}

std::string Percent(float fill) {
    // Rounds before the cast, which alone would cut 99.6 to 99: a fill of 0.996 reads "100%". The
    // fill is not clamped, so 1.2 reads "120%".
    return std::to_string(static_cast<int>(std::round(fill * 100.0f))) + "%";
}

}  // namespace widget
