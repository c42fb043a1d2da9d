// LoadingPannel: the start-up screen of the first scene. It shows the logo and a progress bar
// while the game scene loads behind it, waits for the ad facade to be ready, optionally lets a
// tester pick the A/B group (ChooseTestVersionPanel, only when isChooseVer), and then lets the
// game scene replace the loading scene.
//
// LoadScene(scene):
//   1. the bar fills to 0.5 over 0.5 s (linear); wait 0.5 s;
//   2. the scene loads behind this one with activation held back (engine SceneLoader);
//   3. each frame until loaded: bar = progress × 0.4 + 0.5 (a scene loaded at once leaves it at
//      0.5);
//   4. each frame until VeltraSolution::isReady, at most sdkWaitSeconds of real time: an ad
//      service that never gets ready costs the player a few seconds, not the game. The bounded
//      wait ends with one warning and the game goes on without ads;
//   5. the bar fills to 1 over 0.2 s, shown full before the scene changes;
//   6. the scene activates, after the tester's choice when isChooseVer is set.
// In gold mode the in-game log console (inGameDebug) is shown from the start.
//
// Children: "LoadingPannelBG", "Loomrex" (the logo), "ProgressBarBG", "ProgressBar" (filled).
//
// Depends on: UIPanel, VeltraSolution, GoldManager, ChooseTestVersionPanel, engine SceneLoader,
// Image, routines and tweens.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
class SceneLoad;
template <class T>
class TypeBuilder;
}  // namespace engine

class LoadingPannelComponents : public UIPanel {
public:
    engine::Image* LoadingPannelBGImg() { return LazyChild(bgImg_, "LoadingPannelBG"); }
    engine::Image* LoomrexImg() { return LazyChild(loomrexImg_, "Loomrex"); }
    engine::Image* ProgressBarBGImg() { return LazyChild(progressBarBGImg_, "ProgressBarBG"); }
    engine::Image* ProgressBarImg() { return LazyChild(progressBarImg_, "ProgressBar"); }

private:
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> loomrexImg_;
    engine::Ref<engine::Image> progressBarBGImg_;
    engine::Ref<engine::Image> progressBarImg_;
};

class LoadingPannel : public LoadingPannelComponents, public PanelStatics<LoadingPannel> {
public:
    static constexpr const char* kTag = "LoadingPannel";
    static constexpr const char* kTweenId = "LoadingBarTween";

    /// The in-game log console, shown in gold mode.
    engine::Ref<engine::SceneObject> inGameDebug;
    /// The tester has confirmed the A/B group (set by ChooseTestVersionPanel).
    bool isEnterGame = false;
    /// Ask for the A/B group before entering (test builds; off in the shipped scene).
    bool isChooseVer = false;
    /// The scene template loaded behind this screen.
    std::string gameScene = "Scenes/Game";
    /// Longest wait for the ad facade, in real seconds.
    float sdkWaitSeconds = 5.0f;

    static void Describe(engine::TypeBuilder<LoadingPannel>& t);

    void Start() override;

    /// The loading routine (see the header comment).
    engine::Routine LoadScene(std::string scene);
    /// The load in progress, or null before step 2.
    const std::shared_ptr<engine::SceneLoad>& load() const { return load_; }

private:
    void SetFill(float fill);
    std::shared_ptr<engine::SceneLoad> load_;
};
