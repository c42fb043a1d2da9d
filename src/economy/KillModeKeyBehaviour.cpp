// KillModeKeyBehaviour: the kill-mode key; see KillModeKeyBehaviour.h.
#include "economy/KillModeKeyBehaviour.h"

#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"

// Turns a touch on the key into kill mode for the current level's heroine. Both kinds of physics
// contact go to Touch, which tells a web from the heroine and calls Trigger. Trigger then looks
// the heroine up through the scene's LevelManager, and the key hides itself.
SILK_COMPONENT(KillModeKeyBehaviour);

void KillModeKeyBehaviour::Describe(engine::TypeBuilder<KillModeKeyBehaviour>&) {}

void KillModeKeyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void KillModeKeyBehaviour::OnTriggerEnter(engine::Collider& other) {
    Touch(other.gameObject());
}

void KillModeKeyBehaviour::Touch(engine::SceneObject& other) {
    if (GameManager::KelInstance()->GetGameOver()) return;
    if (other.layer() == engine::LayerMask::NameToLayer("Silk")) {
        // An object on the web layer with no SilkBehaviour found here falls through to the tag
        // test below.
        if (auto* silk = other.GetComponentInParent<SilkBehaviour>()) {
            Trigger();
            silk->gameObject().SetActive(false);
            silk->Conceal();
            silk->NoSpining(false);
            return;
        }
    }
    if (other.CompareTag("Player")) Trigger();
}

void KillModeKeyBehaviour::Trigger() {
    VibratorManager::Trigger(1);
    PlayerControl* heroine = nullptr;
    // Each step of the lookup may come up empty: no scene, no manager, no level or no heroine. The
    // key has then still vibrated and still hides, but no kill mode starts.
    if (auto* levels = engine::Scene::Current()
                           ? engine::Scene::Current()->FindObjectOfType<LevelManager>()
                           : nullptr) {
        if (LevelBehaviour* level = levels->currentLevel.Get()) {
            heroine = level->GetComponentInChildren<PlayerControl>();
        }
    }
    if (heroine) heroine->SetIsInKillMode(true);
    gameObject().SetActive(false);
}
