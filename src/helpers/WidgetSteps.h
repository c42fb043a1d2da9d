// WidgetSteps: the null-tolerant one-liners the end-of-level screens use on the controls they
// find by path (a control missing from the scene is skipped, never dereferenced), and the
// rounding and percent text of a fill amount.
#pragma once

#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace widget {

/// The RectTransform on `c`'s object (null for a null `c` or a plain transform).
engine::RectTransform* RectOf(engine::Component* c);
void SetActive(engine::Component* c, bool active);
/// A uniform local scale.
void SetScale(engine::Component* c, float s);
void SetAnchored(engine::Component* c, engine::Vector2 at);
/// Replaces the colour's alpha and keeps its red, green and blue.
void SetAlpha(engine::Graphic* g, float a);
void ScaleTo(engine::Component* c, engine::Vector3 to, float seconds);
/// Scale 0 at once, then grown to `to` over `seconds`.
void ScaleFromZero(engine::Component* c, float to, float seconds);
void ScaleFromZero(engine::Component* c, engine::Vector3 to, float seconds);
/// Text, font size and anchored place of a caption at once.
void SetCaption(engine::Text* t, const std::string& text, int fontSize, engine::Vector2 at);
/// `v` rounded to two decimals (fill amounts of whole percents).
float Round2(float v);
/// A fill amount as a whole percent, "40%".
std::string Percent(float fill);

}  // namespace widget
