// CanvasFit: full-screen panels fitted to their canvas; see CanvasFit.h.
#include "helpers/CanvasFit.h"

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace VornFramework {

void FitToCanvas(engine::Component& panel, float layoutHeight, bool shrink) {
    auto* rect = panel.gameObject().GetComponent<engine::RectTransform>();
    engine::Transform* parent = panel.transform().parent();
    auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !area) return;
    const engine::Rect canvas = area->rect();
    // An empty parent must stop here: with shrink on, a height of 0 would make the scale 0 and the
    // size below a division by zero.
    if (canvas.width <= 0 || canvas.height <= 0) return;
    const float scale =
        shrink && canvas.height < layoutHeight ? canvas.height / layoutHeight : 1.0f;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, this is the size added to the parent's. A 1000 x
    // 800 canvas and a layout height of 1000 give scale 0.8 and a delta of 250 x 200; the 1250 x
    // 1000 panel then scales back to 1000 x 800.
    rect->SetSizeDelta(
        {canvas.width / scale - canvas.width, canvas.height / scale - canvas.height});
    rect->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
}

}  // namespace VornFramework
