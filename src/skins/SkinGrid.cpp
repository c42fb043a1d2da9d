// SkinGrid: what both shops' grid managers do alike to their slots; see SkinGrid.h.
#include "skins/SkinGrid.h"

#include "platform/math/Vector3.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace skingrid {

namespace {

constexpr float kGrowSeconds = 0.3f;
constexpr float kGrowStep = 0.02f;
/// A slot's size on the grid over its authored size.
constexpr float kItemScale = 0.9f;

}  // namespace

float GrowStep() {
    return kGrowStep;
}

void GrowSlot(SkinItemSlot& slot, float delay, const std::string& id) {
    engine::TweenManager::Get().Kill(id);
    slot.transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(slot.transform(), kItemScale, kGrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetId(id);
}

}  // namespace skingrid
