// PullBackBase: objects a web pulls back; see PullBackBase.h.
#include "player/PullBackBase.h"

#include "managers/LevelBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower_ElasticWeb.h"

// Drives a pull through two listener lists instead of direct calls. Awake puts the object's own
// handlers in them, so a step or an arrival before that reaches nobody. PullBack only raises
// startPullBack and hangs the web on the object; movement happens when RunPullBack hands a step
// length to OnPullBacking, which lowers the flag on arrival and runs the completion list.
SILK_COMPONENT(PullBackBase);

void PullBackBase::Describe(engine::TypeBuilder<PullBackBase>& t) {
    t.Field("player", &PullBackBase::player).Field("startPullBack", &PullBackBase::startPullBack);
}

void PullBackBase::Awake() {
    onPullBack.emplace_back(this, &PullBackBase::OnPullBacking);
    onPullBackComplete.emplace_back(this, &PullBackBase::OnPullBackComplete);
}

void PullBackBase::Start() {
    engine::Transform* root = &transform();
    if (auto* level = gameObject().GetComponentInParent<LevelBehaviour>()) {
        root = &level->transform();
    } else {
        while (root->parent()) root = root->parent();
    }
    // With no such child, player keeps its value; if that is none, steps return early and
    // startPullBack stays set.
    if (engine::Transform* heroine = root->Find("Player")) player = &heroine->gameObject();
}

void PullBackBase::OnPullBacking(float deltaTime) {
    if (!startPullBack) return;
    engine::SceneObject* heroine = player.Get();
    if (!heroine) return;
    const engine::Vector3 target = heroine->transform().position();
    engine::Transform& self = transform();
    // At almost zero distance there is no direction to face, so the old heading is kept.
    if (engine::Vector3::Distance(self.position(), target) > 1e-4f) self.LookAt(target);
    // A 1/60 s step covers 0.1 units, so a pull from 4 units away takes about half a second.
    self.SetPosition(self.position() + self.forward() * (kPullSpeed * deltaTime));
    if (engine::Vector3::Distance(self.position(), target) < kArriveDistance) {
        // Cleared before the listeners run, so one of them can start a new pull without it being
        // cancelled here.
        startPullBack = false;
        RunPullBackComplete();
    }
}

void PullBackBase::PullBack(SilkBehaviour* silkBehaviour) {
    if (!silkBehaviour) return;
    // Stops the web's flight and collisions before it is parented.
    silkBehaviour->Conceal();
    startPullBack = true;
    engine::Transform& web = silkBehaviour->transform();
    web.SetParent(&transform(), false);
    web.SetLocalPosition(engine::Vector3::zero());
    if (PlayerControl* shooter = silkBehaviour->playerControl.Get()) shooter->SetNowNet(nullptr);
    const SuperPower power = silkBehaviour->superPower();
    if (!silkBehaviour->isSilking && power != SuperPower::Venom && power != SuperPower::HeadShot) {
        // The strand ties the heroine to what is coming back to her.
        silkBehaviour->Spining();
    }
    if (power == SuperPower::ElasticWeb) {
        engine::SceneObject* attachment = silkBehaviour->prop.Get();
        auto* pair = attachment ? attachment->GetComponent<SuperPower_ElasticWeb>() : nullptr;
        // Forced, because an elastic web may otherwise refuse to let go while isCanTriggerPull is
        // set.
        if (SilkBehaviour* partner = pair ? pair->Net2.Get() : nullptr) partner->NoSpining(true);
    }
}

void PullBackBase::RunPullBack(float deltaTime) {
    // A listener may end the pull (and hide the object): walk a copy.
    const std::vector<CallBack<float>> listeners = onPullBack;
    for (const CallBack<float>& listener : listeners) listener(deltaTime);
}

void PullBackBase::RunPullBackComplete() {
    // Copied for the same reason as in RunPullBack.
    const std::vector<CallBack<>> listeners = onPullBackComplete;
    for (const CallBack<>& listener : listeners) listener();
}
