// VideoManager: flags, rewarded videos, interstitial pacing, idle interstitial and banner; see
// VideoManager.h.
#include "ads/VideoManager.h"

#include <cstdint>

#include "ads/Test.h"
#include "ads/VeltraSolution.h"
#include "economy/GoldManager.h"
#include "managers/DeviceInfo.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/PublisherSdk.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "ui/UIManager.h"

SILK_COMPONENT(VideoManager);

namespace {
constexpr const char* kTag = "VideoManager";
// The custom dimension that carries the A/B group.
constexpr int kGroupDimension = 1;

// The game scene's level manager, or null outside the game scene. Looked up at most once a
// frame while there is none (a scene walk), kept by handle while it lives.
LevelManager* GameSceneLevels() {
    static engine::Ref<LevelManager> found;
    static const engine::Scene* searchedScene = nullptr;
    static uint64_t searchedFrame = 0;
    if (LevelManager* live = found.Get()) return live;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    if (scene == searchedScene && engine::Time::frameCount() == searchedFrame) return nullptr;
    searchedScene = scene;
    searchedFrame = engine::Time::frameCount();
    found = scene->FindObjectOfType<LevelManager>();
    return found.Get();
}
}  // namespace

void VideoManager::Describe(engine::TypeBuilder<VideoManager>& t) {
    t.Field("interval", &VideoManager::interval)
        .Field("startAdLevel", &VideoManager::startAdLevel)
        .Field("isUseNewVictoryPanel", &VideoManager::isUseNewVictoryPanel)
        .Field("ABCDEFG", &VideoManager::ABCDEFG);
}

void VideoManager::Awake() {
    VeltraSolution* facade = VeltraSolution::Instance();
    facade->OnRewardAvailability.push_back(CallBack<>(*this, [this] { isHaveRewardedAds = true; }));
    // The facade refreshes both flags from the SDK right after either reward hook, so this
    // one needs no action of its own.
    facade->OnRewardNonAvailability.push_back(CallBack<>(*this, [] {}));
    facade->OnInterLoadSucc.push_back(CallBack<>(*this, [this] { isHaveInterstitialAds = true; }));
    facade->OnInterLoadFail.push_back(CallBack<>(*this, [this] { isHaveInterstitialAds = false; }));
    facade->OnBannerLoadSucc.push_back(CallBack<>(*this, [this] { PlayBanner(true); }));
    facade->OnBannerLoadFail.push_back(CallBack<>(*this, [this] { PlayBanner(false); }));
    // A facade made ready behind the loading screen fixed the group and loaded its ads before
    // this manager existed: take the group and the loaded ads over.
    if (facade->isReady) {
        _Gameplay7 = facade->Gameplay7;
        CheckAdAvailable();
    }
}

bool VideoManager::IsGoldOpen() {
    return GameSceneLevels() && GoldManager::KelInstance()->IsGoldOpen();
}

void VideoManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (IsGoldOpen()) isHaveRewardedAds = true;
    // The remote configuration may choose the victory screen (1 the multiplier's, 0 the
    // classic one); without that key the authored switch stands.
    const int remoteVictory = engine::PublisherSdk::GetRemoteConfigInt(kRemoteVictoryKey, -1);
    if (remoteVictory == 0 || remoteVictory == 1) isUseNewVictoryPanel = remoteVictory == 1;
    if (nowInterval <= interval) nowInterval += dt;
    if (checkTimer <= kCheckSeconds) {
        checkTimer += dt;
        if (checkTimer >= kCheckSeconds) CheckAdAvailable();
    }
    IdleInterstitial(dt);

    if (DeviceInfo::IsEditor() && engine::Input::GetKeyDown(engine::KeyCode::A)) {
        if (UIPanel* panel = UIManager::FindPanel("Test")) {
            if (panel->gameObject().activeSelf()) {
                panel->Hide();
            } else {
                panel->Show({});
            }
        } else {
            engine::Log::Warning(kTag, "no ad test screen (Test) under the UI root");
        }
    }
}

void VideoManager::IdleInterstitial(float dt) {
    if (_Gameplay7 == 0) return;
    if (GameSceneLevels() && !isInGaming) {
        const float idle = noOperationTimeToShowAdsTime();
        if (noOperationTime <= idle) noOperationTime += dt;
        if (noOperationTime > idle) {
            noOperationTime = 0;
            PlayInterstitialAds();
        }
        if (engine::Input::GetMouseButtonDown(0)) noOperationTime = 0;
    } else {
        noOperationTime = 0;
    }
}

void VideoManager::PlayRewardedAds(const std::string& placementName, CallBack<> action) {
    if (IsGoldOpen()) {
        engine::Log::Info(kTag, "placementName=" + placementName);
        action();
        return;
    }
    VeltraSolution::Instance()->ShowReward(placementName, CallBack<>(*this, [this, action] {
                                               // A paid video counts as an interstitial.
                                               nowInterval = 0;
                                               action();
                                           }));
}

void VideoManager::PlayInterstitialAds() {
    if (IsGoldOpen()) return;
    if (!isHaveInterstitialAds || nowInterval < interval) return;
    if (SaveKeys::Level.Read() < startAdLevel) return;
    VeltraSolution::Instance()->ShowInter();
    nowInterval = 0;
}

void VideoManager::PlayBanner(bool isShow) {
    if (IsGoldOpen()) return;
    VeltraSolution::Instance()->ShowBanner(isShow);
}

void VideoManager::CheckAdAvailable() {
    isHaveRewardedAds = engine::AdMediation::IsRewardedVideoAvailable();
    isHaveInterstitialAds = engine::AdMediation::IsInterstitialReady();
    checkTimer = 0;
}

int VideoManager::Gameplay7() const {
    return VeltraSolution::Instance()->Gameplay7;
}

void VideoManager::SetGameplay7(int group) {
    if (const char* label = GroupLabel(group)) {
        engine::Analytics::SetCustomDimension(kGroupDimension, label);
    }
    const bool changed = group != _Gameplay7;
    _Gameplay7 = group;
    // The level is rebuilt for a new group only, and only once one runs: the start-up's write
    // of the group the game already plays (and any write before the first level) rebuilds
    // nothing.
    LevelManager* levels = GameSceneLevels();
    if (changed && levels && levels->currentLevel.Get()) levels->ShowLevel(-1);
}

const char* VideoManager::GroupLabel(int group) {
    switch (group) {
        case 0:
            return "A";
        case 1:
            return "B";
        case 2:
            return "C";
        case 3:
            return "D";
        default:
            return nullptr;
    }
}

float VideoManager::noOperationTimeToShowAdsTime() const {
    switch (_Gameplay7) {
        case 1:
            return 7;
        case 2:
            return 10;
        case 3:
            return 15;
        default:
            return 0;  // group 0 never gets here (no idle interstitial)
    }
}

bool VideoManager::IsPointerOverUiObject(engine::Vector2 screenPosition) const {
    return !engine::EventSystem::RaycastAll(screenPosition).empty();
}
