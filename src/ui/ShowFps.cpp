// ShowFps: gold mode's frame-rate readout; see ShowFps.h.
#include "ui/ShowFps.h"

#include <string>

#include "economy/GoldManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

// Places and styles the frame-rate text once in Awake, then refreshes it each frame while gold
// mode is open.
SILK_COMPONENT(ShowFps);

void ShowFps::Style::Describe(engine::RecordBuilder<Style>& r) {
    r.Field("fontSize", &Style::fontSize).Field("color", &Style::color);
}

void ShowFps::Describe(engine::TypeBuilder<ShowFps>& t) {
    t.Field("style", &ShowFps::style);
}

void ShowFps::Awake() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        // Anchors and pivot all sit at the top-left corner, so the offset is measured from there;
        // y points up, which makes -10 ten units down.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({30, -10});
        rect->SetSizeDelta({500, 400});
    }
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->SetFontSize(style.fontSize);
        text->SetColor(style.color);
        text->SetText("");
    }
}

int ShowFps::FramesPerSecond(float smoothSeconds) {
    // The guard avoids dividing by zero before any frame time is known. The cast drops the
    // fraction: 0.03 s gives 33.3, shown as 33.
    return smoothSeconds > 0 ? static_cast<int>(1.0f / smoothSeconds) : 0;
}

void ShowFps::Update() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    const bool shown = GoldManager::KelInstance()->IsGoldOpen();
    // Only the Text is switched off, not the object, so this Update goes on running and can bring
    // the readout back.
    text->SetEnabled(shown);
    if (shown) text->SetText(std::to_string(FramesPerSecond(engine::Time::smoothDeltaTime())));
}
