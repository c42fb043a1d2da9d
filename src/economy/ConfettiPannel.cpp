// ConfettiPannel: the celebration of a won level; see ConfettiPannel.h.
#include "economy/ConfettiPannel.h"

#include "ads/VideoManager.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(ConfettiPannel);

namespace {

constexpr const char* kTag = "ConfettiPannel";

engine::Camera* GameCamera() {
    if (engine::Camera* cam = GameManager::KelInstance()->camera.Get()) return cam;
    return engine::Camera::main();
}

// The pixel under the middle of an overlay rectangle (overlay world points are pixels).
engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

void ConfettiPannelComponents::Awake() {
    UIPanel::Awake();
    BindButtonEvent();
}

void ConfettiPannel::Describe(engine::TypeBuilder<ConfettiPannel>& t) {
    t.Field("blastRainbow", &ConfettiPannel::blastRainbow)
        .Field("blastRainbow2", &ConfettiPannel::blastRainbow2)
        .Field("burstDepth", &ConfettiPannel::burstDepth);
}

const char* ConfettiPannel::NextScreen() {
    return VideoManager::KelInstance()->isUseNewVictoryPanel ? "NewVictoryPanel" : "VictoryPannel";
}

void ConfettiPannel::LShow() {
    UIPanel::LShow();
    for (engine::RectTransform* mark : {ConfettiBlastRainbowRect(), GlowRect(), CloudsRect(),
                                        ConfettiBlastRainbow2Rect(), Glow2Rect(), Clouds2Rect()}) {
        if (mark) mark->gameObject().SetActive(true);
    }
    PlayBurst(burst_, blastRainbow, ConfettiBlastRainbowRect());
    PlayBurst(burst2_, blastRainbow2, ConfettiBlastRainbow2Rect());

    const int generation = ++showGeneration_;
    DelayExtend::NewDelay(this, kShowSeconds, [this, generation] { ShowVictory(generation); });
}

void ConfettiPannel::ShowVictory(int generation) {
    // A later show has its own delay.
    if (generation != showGeneration_ || !isShowIng) return;
    Hide();
    GameManager* game = GameManager::KelInstance();
    if (!game->GetGameOver() || !game->success()) return;  // the level moved on meanwhile
    game->ShowEndScreen(NextScreen(), true);
}

void ConfettiPannel::PlayBurst(engine::Ref<engine::SceneObject>& burst,
                               const std::shared_ptr<const engine::Template>& effect,
                               engine::RectTransform* mark) {
    engine::Camera* cam = GameCamera();
    if (!effect || !mark || !cam) return;
    engine::SceneObject* object = burst.Get();
    if (!object) {
        // Carried by the camera, so it keeps its place on the screen wherever the camera is.
        object = effect->Instantiate(&cam->transform());
        if (!object) {
            engine::Log::Warning(kTag,
                                 "a confetti burst could not be made; the celebration "
                                 "goes on without it");
            return;
        }
        burst = engine::Ref<engine::SceneObject>(object);
    }
    const engine::Vector2 at = ScreenCentre(*mark);
    object->transform().SetPosition(cam->ScreenToWorldPoint({at.x, at.y, burstDepth}));
    object->SetActive(true);
    if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
        // From its start, burst included: a system still emitting ignores Play, and Clear
        // drops a burst not yet out.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}
