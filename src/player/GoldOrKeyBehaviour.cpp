// GoldOrKeyBehaviour: floating keys and coin bags; see GoldOrKeyBehaviour.h.
#include "player/GoldOrKeyBehaviour.h"

#include <cmath>

#include "managers/GameManager.h"
#include "persistence/SaveManager.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower_ElasticWeb.h"
#include "ui/UIManager.h"

// Runs a floating key or coin bag from idle bobbing to a single payout. A web contact reaches
// Touch, which either starts a pull that Update advances or collects at once; the heroine passing
// it collects it too. All these routes end in OnPullBackComplete, which hands the reward to the
// in-level screen or credits it directly. Two flags keep this orderly: taken_ stops a second web
// from claiming the object, while collected_ stops a second payout, so an object being pulled is
// taken but not yet collected.
SILK_ENUM(GameingPannel::keyOrCoin, {{"Key", 0}, {"Coin", 1}});
SILK_COMPONENT(GoldOrKeyBehaviour);

namespace {

constexpr const char* kTag = "GoldOrKey";
// What a coin bag pays when there is no in-level screen to fly it in: three coins of 20.
constexpr int kCoinBagValue = 60;

}  // namespace

void GoldOrKeyBehaviour::Describe(engine::TypeBuilder<GoldOrKeyBehaviour>& t) {
    t.Base<PullBackBase>()
        .Field("keyOrCoin", &GoldOrKeyBehaviour::keyOrCoin)
        .Field("bobHeight", &GoldOrKeyBehaviour::bobHeight)
        .Field("bobSpeed", &GoldOrKeyBehaviour::bobSpeed);
}

void GoldOrKeyBehaviour::Start() {
    PullBackBase::Start();
    // A missing player is tolerated: Update then skips the walked-past test.
    if (!player) {
        engine::Log::Warning(
            kTag, gameObject().name() + ": no \"Player\" in its level; only a web takes it");
    }
    // The bob is an offset from this authored height, so it is read once, before Update moves the
    // model.
    if (transform().childCount() > 0) modelRestY_ = transform().GetChild(0)->localPosition().y;
}

void GoldOrKeyBehaviour::Update() {
    if (collected_) return;
    const float dt = engine::Time::deltaTime();
    RunPullBack(kPullTimeScale * dt);
    // The pull step above may have completed the collection, so the flag is tested again before
    // the model is touched.
    if (collected_) return;
    if (transform().childCount() > 0) {
        engine::Transform* model = transform().GetChild(0);
        model->Rotate({0, kSpinDegreesPerSecond * dt, 0}, engine::Space::World);
        if (bobHeight != 0.0f) {
            // Wrapping at 2π keeps the phase small without a jump in the sine. At the default 2.5
            // radians per second, one bob takes about 2.5 s.
            bobPhase_ = std::fmod(bobPhase_ + bobSpeed * dt, 6.2831853f);
            engine::Vector3 p = model->localPosition();
            p.y = modelRestY_ + bobHeight * std::sin(bobPhase_);
            model->SetLocalPosition(p);
        }
    }
    // She has walked past it.
    if (engine::SceneObject* heroine = player.Get();
        heroine && heroine->transform().position().z > transform().position().z) {
        Collect();
    }
}

void GoldOrKeyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

// A web passing an enemy's shell flies as a trigger for a moment.
void GoldOrKeyBehaviour::OnTriggerEnter(engine::Collider& other) {
    Touch(other.gameObject());
}

void GoldOrKeyBehaviour::Touch(engine::SceneObject& other) {
    // The same web may be reported by both collision and trigger callbacks; taken_ makes the later
    // one do nothing.
    if (taken_ || GameManager::KelInstance()->GetGameOver()) return;
    if (other.layer() != engine::LayerMask::NameToLayer("Silk")) return;
    SilkBehaviour* web = other.GetComponentInParent<SilkBehaviour>();
    if (!web) return;
    // Claimed only once a web is confirmed, so other objects on the Silk layer leave it available.
    taken_ = true;
    VibratorManager::Trigger(1);
    if (GameManager::KelInstance()->collectCoinIsHaulBack) {
        PullBack(web);
        return;
    }
    web->Conceal();
    Collect();
    web->NoSpining(false);
    if (web->superPower() == SuperPower::ElasticWeb) {
        web->NoSpining(true);
        engine::SceneObject* attachment = web->prop.Get();
        auto* pair = attachment ? attachment->GetComponent<SuperPower_ElasticWeb>() : nullptr;
        // Either link may be null, in which case only the web that hit is updated.
        if (SilkBehaviour* partner = pair ? pair->Net2.Get() : nullptr) partner->NoSpining(true);
    }
}

void GoldOrKeyBehaviour::PullBack(SilkBehaviour* silkBehaviour) {
    taken_ = true;
    PullBackBase::PullBack(silkBehaviour);
    LeavePhysics();
}

void GoldOrKeyBehaviour::LeavePhysics() {
    if (auto* body = GetComponent<engine::RigidBody>()) body->SetUseGravity(false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void GoldOrKeyBehaviour::Collect() {
    OnPullBackComplete();
}

void GoldOrKeyBehaviour::OnPullBackComplete() {
    if (collected_) return;
    // Set before any side effect, so a repeated call returns above and cannot pay twice.
    collected_ = true;
    taken_ = true;
    // Ends a pull still under way when the heroine passes the object first.
    startPullBack = false;
    const engine::Vector3 at = transform().position();
    gameObject().SetActive(false);
    VibratorManager::Trigger(2);
    LeavePhysics();
    engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds);

    // The cast gives null for an absent panel and for one of another type; both lead to the direct
    // payout below.
    if (auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel"))) {
        hud->GetKeyOrCoin(at, keyOrCoin);
        return;
    }
    // No in-level screen to fly it in: the reward is given as it would land.
    engine::Log::Warning(kTag, "no in-level screen; " + gameObject().name() + " pays at once");
    if (keyOrCoin == GameingPannel::keyOrCoin::Key) {
        SaveManager* save = SaveManager::KelInstance();
        // Keys stop at 3: a count of 2 becomes 3, but at 3 the extra key adds nothing.
        if (save->keyNum() < 3) save->SetKeyNum(save->keyNum() + 1);
    } else {
        GameManager* game = GameManager::KelInstance();
        game->SetCoinNum(game->coinNum() + kCoinBagValue);
    }
}
