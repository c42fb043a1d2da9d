// ConfettiPannel: the celebration of a won level. It shows for 2 s, two confetti bursts go off,
// and then it hands over to the victory screen: NewVictoryPanel when VideoManager's
// isUseNewVictoryPanel is set, else VictoryPannel, through GameManager::ShowEndScreen (so a
// missing victory screen still lets the level go on by itself).
//
// Child paths (rectangles, no buttons): "ConfettiBlastRainbow" with "Glow" and "Clouds" below
// it, "ConfettiBlastRainbow2" with "Glow2" and "Clouds2". The overlay draws no particles, so
// the two rectangles only mark where on the screen each burst goes off: the bursts themselves
// are particle effects (blastRainbow, blastRainbow2) that the panel makes once, carries on the
// game camera and plays burstDepth metres in front of it, under the middle of each mark.
//
// If the level has moved on before the 2 s are up (a debug key, a bot that did not wait), the
// panel only hides: a victory screen over the next level would pay a level that is not over.
//
// Depends on: UIPanel, GameManager, VideoManager, engine Camera, ParticleSystem, Template.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

class ConfettiPannelComponents : public UIPanel {
public:
    engine::RectTransform* ConfettiBlastRainbowRect() {
        return LazyChild(confettiBlastRainbowRect_, "ConfettiBlastRainbow");
    }
    engine::RectTransform* GlowRect() { return LazyChild(glowRect_, "ConfettiBlastRainbow/Glow"); }
    engine::RectTransform* CloudsRect() {
        return LazyChild(cloudsRect_, "ConfettiBlastRainbow/Clouds");
    }
    engine::RectTransform* ConfettiBlastRainbow2Rect() {
        return LazyChild(confettiBlastRainbow2Rect_, "ConfettiBlastRainbow2");
    }
    engine::RectTransform* Glow2Rect() {
        return LazyChild(glow2Rect_, "ConfettiBlastRainbow2/Glow2");
    }
    engine::RectTransform* Clouds2Rect() {
        return LazyChild(clouds2Rect_, "ConfettiBlastRainbow2/Clouds2");
    }

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> confettiBlastRainbowRect_;
    engine::Ref<engine::RectTransform> glowRect_;
    engine::Ref<engine::RectTransform> cloudsRect_;
    engine::Ref<engine::RectTransform> confettiBlastRainbow2Rect_;
    engine::Ref<engine::RectTransform> glow2Rect_;
    engine::Ref<engine::RectTransform> clouds2Rect_;
};

class ConfettiPannel : public ConfettiPannelComponents, public PanelStatics<ConfettiPannel> {
public:
    /// Scaled seconds the celebration shows before the victory screen.
    static constexpr float kShowSeconds = 2.0f;

    /// The burst under "ConfettiBlastRainbow" and the one under "ConfettiBlastRainbow2"
    /// (authored particle-effect templates; a missing one is skipped).
    std::shared_ptr<const engine::Template> blastRainbow;
    std::shared_ptr<const engine::Template> blastRainbow2;
    /// Metres in front of the camera at which the bursts go off.
    float burstDepth = 3.0f;

    static void Describe(engine::TypeBuilder<ConfettiPannel>& t);

    /// The victory screen that follows, by VideoManager::isUseNewVictoryPanel.
    static const char* NextScreen();

protected:
    void LShow() override;

private:
    /// Makes the burst (once), puts it in front of the camera under `mark` and plays it.
    void PlayBurst(engine::Ref<engine::SceneObject>& burst,
                   const std::shared_ptr<const engine::Template>& effect,
                   engine::RectTransform* mark);
    void ShowVictory(int generation);

    engine::Ref<engine::SceneObject> burst_;
    engine::Ref<engine::SceneObject> burst2_;
    int showGeneration_ = 0;
};
