// FanBehaviour: a wind machine's fan; see FanBehaviour.h.
#include "props/FanBehaviour.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"

// Attack shows the wind and starts the rotor's spin; the two references are checked separately, so
// either may be unset.
SILK_COMPONENT(FanBehaviour);

void FanBehaviour::Describe(engine::TypeBuilder<FanBehaviour>& t) {
    t.Field("fan", &FanBehaviour::fan).Field("effect", &FanBehaviour::effect);
}

void FanBehaviour::Attack() {
    if (engine::SceneObject* wind = effect.Get()) wind->SetActive(true);
    // Relative: the 1800 degrees are added to the rotor's current rotation.
    if (engine::SceneObject* rotor = fan.Get())
        engine::Tweens::LocalRotate(rotor->transform(), {0, 0, kSpinDegrees}, kSpinSeconds)
            .SetRelative();
}
