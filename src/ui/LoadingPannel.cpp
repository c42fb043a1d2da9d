// LoadingPannel: the start-up screen; see LoadingPannel.h.
#include "ui/LoadingPannel.h"

#include <algorithm>
#include <string>

#include "ads/VeltraSolution.h"
#include "economy/GoldManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/ChooseTestVersionPanel.h"

// Runs the start-up screen: one routine fills the bar, loads the game scene and decides when it
// may take over. The bar moves in bands, with 0 to 0.5 timed, the next part following the load,
// and the last part timed again once the ad facade is ready or its wait runs out. Start launches
// that routine and returns, so the steps spread over many frames. The load is kept in a member and
// released for activation as the routine's last act, after isEnterGame when a tester has to
// choose.
SILK_COMPONENT(LoadingPannel);

void LoadingPannel::Describe(engine::TypeBuilder<LoadingPannel>& t) {
    t.Field("inGameDebug", &LoadingPannel::inGameDebug)
        .Field("isEnterGame", &LoadingPannel::isEnterGame)
        .Field("isChooseVer", &LoadingPannel::isChooseVer)
        .Field("gameScene", &LoadingPannel::gameScene)
        .Field("sdkWaitSeconds", &LoadingPannel::sdkWaitSeconds);
}

void LoadingPannel::Start() {
    // The facade is made now, so the publisher's ready event finds it; it outlives this scene.
    VeltraSolution::Instance();
    StartRoutine(LoadScene(gameScene));
    if (GoldManager::KelInstance()->IsGoldOpen()) {
        if (engine::SceneObject* console = inGameDebug.Get()) console->SetActive(true);
    }
}

void LoadingPannel::SetFill(float fill) {
    if (engine::Image* bar = ProgressBarImg()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// The name is taken by value so that the routine owns its copy across every co_await; a reference
// could dangle once the caller has gone on.
engine::Routine LoadingPannel::LoadScene(std::string scene) {
    auto& tweens = engine::TweenManager::Get();
    // An older bar tween would overwrite the zero set next.
    tweens.Kill(kTweenId);
    SetFill(0.0f);
    if (engine::Image* bar = ProgressBarImg()) {
        engine::UITweens::FillAmount(*bar, 0.5f, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetId(kTweenId);
    }
    co_await engine::WaitForSeconds(0.5f);
    // The tween and the wait both last 0.5 s and may end a frame apart, so the tween is dropped
    // and the bar pinned at exactly 0.5.
    tweens.Kill(kTweenId);
    SetFill(0.5f);

    load_ = engine::SceneLoader::LoadSceneAsync(scene);
    while (!load_->isDone() && load_->progress() < engine::SceneLoader::kHeldProgress) {
        // A load at 0.5 shows 0.5 × 0.4 + 0.5 = 0.7, which leaves the top of the bar for the final
        // fill.
        SetFill(load_->progress() * 0.4f + 0.5f);
        co_await engine::NextFrame();
    }

    // Real time, counted in frames so a headless run waits alike every time.
    float waited = 0;
    // Readiness is tested before the time limit, so a facade that is already ready costs no frame
    // here, and one that becomes ready on the last frame still counts.
    while (!VeltraSolution::Instance()->isReady) {
        if (waited >= sdkWaitSeconds) {
            engine::Log::Warning(kTag, "the ad service was not ready after " +
                                           std::to_string(int(sdkWaitSeconds)) +
                                           " s; the game starts without waiting for it");
            break;
        }
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }

    if (engine::Image* bar = ProgressBarImg()) {
        engine::UITweens::FillAmount(*bar, 1.0f, 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetId(kTweenId);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    SetFill(1.0f);

    if (isChooseVer) {
        auto* chooser =
            dynamic_cast<ChooseTestVersionPanel*>(UIManager::FindPanel("ChooseTestVersionPanel"));
        if (!isEnterGame && chooser && !chooser->isShowIng) ChooseTestVersionPanel::ShowPanel();
        if (!chooser) {
            engine::Log::Warning(kTag,
                                 "isChooseVer is set but the scene has no "
                                 "ChooseTestVersionPanel; entering with the saved group");
            // With no chooser in the scene nothing here would confirm the group, and the wait
            // below would hold the game for good.
            isEnterGame = true;
        }
        co_await engine::WaitUntil([this] { return isEnterGame; });
    }
    load_->allowSceneActivation = true;
}
