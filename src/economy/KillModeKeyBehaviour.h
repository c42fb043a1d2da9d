// KillModeKeyBehaviour: a key placed in a level that puts the heroine into kill mode when a web
// shot or the heroine herself touches it. The web that took it ends there. Once the level is
// over the key does nothing.
//
// Depends on: GameManager, LevelManager, PlayerControl, SilkBehaviour, VibratorManager,
// LayerMask.
#pragma once

#include "platform/scene/Component.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class KillModeKeyBehaviour : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<KillModeKeyBehaviour>& t);

    /// Vibrates, puts the level's heroine into kill mode and hides the key.
    void Trigger();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Touch(engine::SceneObject& other);
};
