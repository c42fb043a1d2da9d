// VeltraSolution: start-up of the two SDKs and the ad objects; see VeltraSolution.h.
#include "ads/VeltraSolution.h"

#include <cassert>

#include "ads/BannerAd.h"
#include "ads/InterAd.h"
#include "ads/RewardAd.h"
#include "ads/VeltraSDKConfig.h"
#include "ads/VideoManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Prefs.h"
#include "platform/services/PublisherSdk.h"

// Gives the game one facade over its ads and starts it in stages: Awake registers for the
// publisher SDK's ready event, Start launches that SDK, and the event runs OnPublisherReady, which
// starts mediation, builds the ad objects and settles the A/B group. Until then the Show calls do
// nothing, and the banner and interstitial checks return false. Load results travel back through
// the hook lists, which the ad objects fire with Raise.
SILK_COMPONENT(VeltraSolution);

// Defined here because the unique_ptr members need the complete ad classes, which the header only
// forward-declares.
VeltraSolution::VeltraSolution() = default;
VeltraSolution::~VeltraSolution() = default;

void VeltraSolution::Describe(engine::TypeBuilder<VeltraSolution>& t) {
    t.Field("test", &VeltraSolution::test);
}

VeltraSolution* VeltraSolution::Instance() {
    if (VeltraSolution* live = instance_.Get()) return live;
    engine::Scene* scene = engine::Scene::Current();
    assert(scene && "VeltraSolution::Instance needs a current scene");
    if (VeltraSolution* found = scene->FindObjectOfType<VeltraSolution>(true)) {
        instance_ = found;
        return found;
    }
    engine::SceneObject* holder = scene->Find(kObjectName);
    if (!holder) holder = scene->CreateObject(kObjectName);
    VeltraSolution* added = holder->AddComponent<VeltraSolution>();
    instance_ = added;
    // Set on the root, because an existing holder may sit below another object.
    holder->transform().root().gameObject().SetDontDestroyOnLoad(true);
    return added;
}

void VeltraSolution::Awake() {
    // The publisher SDK calls its listeners once, possibly after this facade is gone.
    engine::PublisherSdk::OnReady([self = engine::Ref<VeltraSolution>(this)] {
        if (VeltraSolution* facade = self.Get()) facade->OnPublisherReady();
    });
}

void VeltraSolution::Start() {
    engine::PublisherSdk::Start();
}

void VeltraSolution::OnPublisherReady() {
    // A repeated ready event would otherwise start mediation again and replace the ad objects.
    if (isReady) return;
    const VeltraSDKConfig config = VeltraSDKConfig::Load();
    engine::AdMediation::ValidateIntegration();
    engine::AdMediation::Init(config.mediationAppKey);
    // Mediation is initialised before this point because the banner and interstitial Init calls
    // request a load at once.
    _bannerAd = std::make_unique<BannerAd>(*this);
    _bannerAd->Init();
    _interAd = std::make_unique<InterAd>(*this);
    _interAd->Init();
    _rewardAd = std::make_unique<RewardAd>(*this);
    _rewardAd->Init();
    isReady = true;
    FixGroup();
}

void VeltraSolution::FixGroup() {
    int group = engine::Prefs::GetInt(test, -1);
    // With nothing saved, GetInt gives -1; a remote value of 2 is then stored, and the next run
    // reads 2 and skips the remote lookup.
    if (group == -1) {
        group = engine::PublisherSdk::GetRemoteConfigInt(test, 0);
        // Written before VideoManager is called, since its Awake copies Gameplay7 from here when
        // isReady is set.
        Gameplay7 = group;
        VideoManager::KelInstance()->SetGameplay7(group);
        engine::Prefs::SetInt(test, group);
    } else {
        Gameplay7 = group;
        VideoManager::KelInstance()->SetGameplay7(group);
    }
    engine::Log::Info(kTag, test + "==>" + std::to_string(group));
}

void VeltraSolution::ShowBanner(bool isShow) {
    if (_bannerAd) _bannerAd->ShowBanner(isShow);
}

void VeltraSolution::ShowInter() {
    if (_interAd) _interAd->ShowInter();
}

void VeltraSolution::ShowReward(const std::string& placementName, CallBack<> call) {
    if (_rewardAd) _rewardAd->ShowReward(placementName, std::move(call));
}

bool VeltraSolution::IsLoadedBannerSucc() const {
    return _bannerAd && _bannerAd->isLoadedSucc;
}

bool VeltraSolution::IsLoadedInterSucc() const {
    return _interAd && _interAd->isLoadedSucc;
}

bool VeltraSolution::IsLoadedRewardSucc() const {
    // Asked of the SDK each time, as RewardAd keeps no loaded flag.
    return engine::AdMediation::IsRewardedVideoAvailable();
}

void VeltraSolution::Raise(const std::vector<CallBack<>>& hook) {
    // A copy: a listener may add another.
    const std::vector<CallBack<>> listeners = hook;
    for (const CallBack<>& listener : listeners) listener();
}
