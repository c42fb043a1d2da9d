// ShakeButton: a button that wiggles on a loop (grow, rock left-right, settle, rest 1 s) to
// invite a tap — the free-reward and video buttons use it.
//
// The shake starts whenever the button is enabled (when isEnableAutoShake); on desktop builds
// the keys S and R stop and restart it while tuning a screen.
//
// Depends on: the tween library, Input, DeviceInfo.
#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ShakeButton : public engine::Component {
public:
    float rotAng = 7;     ///< degrees
    float rotDur = 0.1f;  ///< seconds per swing
    float scaleTo = 1.1f;
    bool isEnableAutoShake = true;
    engine::Sequence _seq;

    static void Describe(engine::TypeBuilder<ShakeButton>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Pauses the shake and puts the button back to rest.
    void StopShake();
    /// Plays the shake from its start (a new looping one if there is none).
    void RestartShake();

private:
    engine::Sequence BuildShake();
};
