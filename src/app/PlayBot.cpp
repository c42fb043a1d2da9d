// PlayBot: the pointer of a player who aims at heads; see PlayBot.h.
#include "app/PlayBot.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "economy/FailPannel.h"
#include "economy/NewVictoryPanel.h"
#include "economy/PanelState.h"
#include "economy/SignInManager.h"
#include "economy/SignInPanel.h"
#include "economy/TreasureBox.h"
#include "economy/TreasureBoxManager.h"
#include "economy/TreasureBoxPannel.h"
#include "economy/VictoryPannel.h"
#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AdMediation.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/GoldOrKeyBehaviour.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "powers/ChooseSuperPowerPanel.h"
#include "powers/SuperPower.h"
#include "props/BulletBehaviour.h"
#include "props/ExplosionBehaviour.h"
#include "props/PropBase.h"
#include "props/TankExplosionControl.h"
#include "skins/CollectSkinPanel.h"
#include "skins/NetShopPanel.h"
#include "skins/SpiderShopPanel.h"
#include "skins/SpiderSkinItem.h"
#include "skins/SpiderSkinItemManager.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace silk {
namespace {

constexpr const char* kTag = "PlayBot";
// The ragdoll's upper spine: the chest, what a held shot aims at.
constexpr int kChestMuscle = 2;
// A tutorial hint this close (pixels) to a prop's aim point on screen points at the prop.
constexpr float kHintNearPixels = 60.0f;

// Where the first tap goes when no enemy is on screen: high on the screen (sky, away from the
// bottom bar and the top counters), then the middle.
constexpr engine::Vector2 kStartSpots[] = {{0.5f, 0.7f}, {0.5f, 0.5f}, {0.3f, 0.6f}, {0.7f, 0.6f}};

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string Enemies(int n) {
    return std::to_string(n) + (n == 1 ? " enemy" : " enemies");
}

engine::Vector3 BodyOf(const Enemy& e) {
    return e.myRigidbody ? e.myRigidbody->position() : e.transform().position();
}

// Runs a level change as a button would; a failure in it is logged, never thrown out of the
// frame.
template <class F>
void Guarded(const char* what, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(kTag, std::string("while ") + what + ": " + e.what());
    }
}

}  // namespace

PlayBot::PlayBot(engine::Scene& scene, int levels, std::ostream& out, int loseLevel)
    : scene_(scene), out_(out), levels_(std::max(1, levels)), loseLevel_(std::max(0, loseLevel)) {
    startedAt_ = std::chrono::steady_clock::now();
}

// --- every frame ------------------------------------------------------------------------------

void PlayBot::Update(float frameSeconds) {
    if (finished_) return;
    ++frames_;
    gameSeconds_ += engine::Time::deltaTime();
    stillSeconds_ += frameSeconds;
    if (adPressed_ || engine::AdMediation::isShowingAd()) {
        HandleAd(frameSeconds);
        return;
    }

    LevelManager* levels = scene_.FindObjectOfType<LevelManager>();
    GameManager* game = scene_.FindObjectOfType<GameManager>();
    LevelBehaviour* level = levels ? levels->currentLevel.Get() : nullptr;
    if (level && game && level != level_.Get()) BeginLevel(*level, *levels, *game);
    if (finished_) return;

    if (level && game && level == level_.Get()) {
        CountDefeated(*level);
        if (!over_) levelSeconds_ += engine::Time::deltaTime();
        engine::Transform* player = level->transform().Find("Player");
        PlayerControl* heroine =
            player ? player->gameObject().GetComponent<PlayerControl>() : nullptr;

        // Progress is a position reached, an enemy down or the level started by the tap.
        const int position = heroine ? heroine->combatListIndex : -2;
        const bool first = heroine ? heroine->first : true;
        if (position != lastPosition_ || defeated_ != lastDefeated_ || first != lastFirst_) {
            lastPosition_ = position;
            lastDefeated_ = defeated_;
            lastFirst_ = first;
            stillSeconds_ = 0;
        }

        if (ChooseSuperPowerTurn(frameSeconds)) {
            // The choice screen covers the level until a card is taken.
        } else if (game->GetGameOver()) {
            EndOfLevel(*levels, *game, frameSeconds);
        } else if (heroine) {
            Play(*heroine, *game, frameSeconds);
        }
    }

    if (!finished_ && stillSeconds_ >= kStallSeconds) {
        if (finger_ != Finger::Up) Release();
        stalled_ = true;
        finished_ = true;
        // A level whose end screens never let go has been counted at its end already.
        if (levelNumber_ > 0 && !movedOn_) ++played_;
        Report("stalled", game);
    }
}

void PlayBot::HandleAd(float frameSeconds) {
    if (adPressed_) {
        // The press went down on the close button last frame; lifting it is the click.
        Release();
        adPressed_ = false;
        adReadySeconds_ = 0;
        ++adsClosed_;
        return;
    }
    if (finger_ != Finger::Up) Release();
    const bool rewarded = engine::AdMediation::showingKind() == engine::AdMediation::Kind::Rewarded;
    const bool ready =
        engine::AdMediation::canClose() && (!rewarded || engine::AdMediation::watchedToEnd());
    if (!ready) {
        adReadySeconds_ = 0;
        return;
    }
    adReadySeconds_ += frameSeconds;
    if (adReadySeconds_ < kAdCloseDelaySeconds) return;
    if (const std::optional<engine::Vector2> at = engine::AdMediation::closeButtonCenter()) {
        Press(*at);
        adPressed_ = true;
    }
}

void PlayBot::BeginLevel(LevelBehaviour& level, LevelManager& levels, GameManager& game) {
    if (finger_ != Finger::Up) Release();
    PrintPendingLine(&game);
    if (played_ >= levels_) {
        finished_ = true;
        return;
    }
    balanceAtStart_ = game.coinNum();
    movedOn_ = false;
    victoryTurn_.Restart();
    level_ = &level;
    levelNumber_ = levels.levelNumber();
    awardAtStart_ = game.currentLevelAward;
    levelSeconds_ = 0;
    enemies_.clear();
    defeated_ = 0;
    over_ = false;
    overSeconds_ = 0;
    reported_ = false;
    tryAgainReadySeconds_ = 0;
    // The first try of that level only: the retry (played_ is one more by then) is played.
    holdingFire_ = !lostOnPurpose_ && loseLevel_ > 0 && played_ + 1 == loseLevel_;
    if (holdingFire_) lostOnPurpose_ = true;
    startTapWait_ = 0;
    shots_ = 0;
    lastPosition_ = -2;
    lastDefeated_ = -1;
    lastFirst_ = true;
    stillSeconds_ = 0;
}

void PlayBot::CountDefeated(LevelBehaviour& level) {
    for (Enemy* e : level.GetComponentsInChildren<Enemy>(true)) {
        auto it = std::find_if(enemies_.begin(), enemies_.end(),
                               [e](const Tracked& t) { return t.enemy.Get() == e; });
        if (it == enemies_.end()) it = enemies_.insert(enemies_.end(), Tracked{e, false});
        if (!it->counted && !e->living) {
            it->counted = true;
            ++defeated_;
        }
    }
}

// --- playing ----------------------------------------------------------------------------------

void PlayBot::Play(PlayerControl& heroine, GameManager& game, float frameSeconds) {
    if (heroine.first && ShopVisit(frameSeconds)) return;
    if (heroine.first) {
        if (SignInTurn(frameSeconds)) return;
        startTapWait_ -= engine::Time::unscaledDeltaTime();
        if (startTapWait_ > 0) return;
        startTapWait_ = kStartTapGapSeconds;
        engine::Vector2 at;
        // The first tap also shoots: with a prop waiting at the first position it goes to the
        // sky, so the enemies can walk into the prop's reach.
        const CombatPostion* first =
            heroine.CombatList.empty() ? nullptr : heroine.CombatList.front().Get();
        const bool propFirst = first && first->prop && !first->prop->isTrigger;
        if ((!propFirst && PickTarget(heroine, false, &at)) || FreeSpot(&at)) {
            Press(at);
            Release();
        }
        return;
    }
    pickupShotSeconds_ += frameSeconds;
    propShotSeconds_ += frameSeconds;
    // The wait for a prop counts from the start of the fight at her position.
    const CombatPostion* fighting =
        heroine.combatListIndex >= 0 &&
                heroine.combatListIndex < static_cast<int>(heroine.CombatList.size())
            ? heroine.CombatList[static_cast<size_t>(heroine.combatListIndex)].Get()
            : nullptr;
    if (heroine.combatListIndex != propPosition_ || !fighting || !fighting->playing) {
        propPosition_ = heroine.combatListIndex;
        propWaitSeconds_ = 0;
    } else {
        propWaitSeconds_ += frameSeconds;
    }
    if (finger_ != Finger::Up) {
        HandleFinger(heroine, frameSeconds);
        return;
    }
    // A tutorial hint holds the enemies until it is followed: the bot follows it, and holds its
    // fire for the rest.
    if (holdingFire_ && !HintShowing()) return;
    // With the gauge full and the skill button ready, the bot presses it as a player would.
    if (heroine.living && !heroine.isSkilling) {
        if (const std::optional<engine::Vector2> at = ReadySkillButton()) {
            Press(*at);
            Release();
            return;
        }
    }
    const bool mayFire = heroine.living && heroine.canAttack && game.playerIsCanAttack &&
                         !heroine.isSkilling && heroine.attackTime > heroine.attackInterval;
    if (!mayFire) return;
    // A held shot goes for the chest: a web in the face ends the fight at once and leaves
    // nothing to drag.
    engine::Vector2 at;
    if (PickThreat(heroine, &at)) {
        ++totalShots_;
        Press(at);
        Release();
        return;
    }
    GoldOrKeyBehaviour* pickup = nullptr;
    if (PickPickup(heroine, &at, &pickup)) {
        pickupShot_ = pickup;
        pickupShotSeconds_ = 0;
        ++totalShots_;
        Press(at);
        Release();
        return;
    }
    switch (PropTurnNow(heroine, &at)) {
        case PropTurn::Shoot:
            ++totalShots_;
            propShotSeconds_ = 0;
            Press(at);
            Release();
            return;
        case PropTurn::Wait:
            return;
        case PropTurn::None:
            break;
    }
    const bool hold = (shots_ + 1) % kDragEvery == 0;
    if (!PickTarget(heroine, hold, &at)) return;
    ++shots_;
    ++totalShots_;
    Press(at);
    if (hold) {
        finger_ = Finger::Holding;
        fingerSeconds_ = 0;
    } else {
        Release();
    }
}

void PlayBot::HandleFinger(PlayerControl& heroine, float frameSeconds) {
    fingerSeconds_ += frameSeconds;
    SilkBehaviour* web = heroine.nowNet();
    if (finger_ == Finger::Holding) {
        if (!web || fingerSeconds_ > kMaxHoldSeconds || (web->isHit && !web->isSilking)) {
            Release();
            return;
        }
        if (!web->isHit) return;
        if (!web->hitTargetEnemy) {
            // It caught something that is not an enemy: nothing worth dragging.
            Release();
            return;
        }
        finger_ = Finger::Dragging;
        fingerSeconds_ = 0;
        dragFrom_ = fingerAt_;
        return;
    }
    // Dragging: up and towards the middle of the screen, then let go to throw. The slack lets
    // summed float frame times end the drag on its last frame, not one later.
    const float t = std::min(1.0f, (fingerSeconds_ + 1e-4f) / kDragSeconds);
    const float side = dragFrom_.x < engine::Screen::width() * 0.5f ? kDragSide : -kDragSide;
    engine::Vector2 to{dragFrom_.x + side * t, dragFrom_.y + kDragRise * t};
    to.x = std::clamp(to.x, 1.0f, engine::Screen::width() - 2.0f);
    to.y = std::clamp(to.y, 1.0f, engine::Screen::height() - 2.0f);
    MoveTo(to);
    if (t >= 1.0f || !web) {
        ++throws_;
        Release();
    }
}

namespace {

// Where the tutorial hint points, on screen, while it shows over a point of the level: the
// player taps what the hand points at.
std::optional<engine::Vector2> HintedPoint(const engine::Camera& cam) {
    UIPanel* hint = UIManager::FindPanel("HintPannel");
    if (!hint || !hint->isShowIng || hint->Args.size() < 3) return std::nullopt;
    const auto* at = std::any_cast<engine::Vector3>(&hint->Args[0]);
    const auto* space = std::any_cast<std::string>(&hint->Args[2]);
    if (!at || !space || *space != "3D") return std::nullopt;
    const engine::Vector3 screen = cam.WorldToScreenPoint(*at);
    if (screen.z <= 0.1f) return std::nullopt;
    return engine::Vector2{screen.x, screen.y};
}

}  // namespace

bool PlayBot::PickPickup(PlayerControl& heroine, engine::Vector2* pixel,
                         GoldOrKeyBehaviour** pickup) const {
    LevelBehaviour* level = level_.Get();
    engine::Camera* cam = heroine.came.Get();
    if (!cam) cam = engine::Camera::main();
    if (!level || !cam || HintedPoint(*cam)) return false;
    const engine::Vector3 from = heroine.transform().position();
    const CombatPostion* here =
        heroine.combatListIndex >= 0 &&
                heroine.combatListIndex < static_cast<int>(heroine.CombatList.size())
            ? heroine.CombatList[static_cast<size_t>(heroine.combatListIndex)].Get()
            : nullptr;
    for (Enemy* e : level->GetComponentsInChildren<Enemy>()) {
        if (e->living && here && e->combatPostion.Get() == here &&
            engine::Vector3::Distance(BodyOf(*e), from) < kPickupEnemyClearance) {
            return false;
        }
    }
    bool found = false;
    float best = INFINITY;
    for (GoldOrKeyBehaviour* p : level->GetComponentsInChildren<GoldOrKeyBehaviour>()) {
        if (p->isTaken()) continue;
        if (p == pickupShot_.Get() && pickupShotSeconds_ < kPickupRetrySeconds) continue;
        const engine::Vector3 where = p->transform().position();
        const float d = engine::Vector3::Distance(where, from);
        if (d > kPickupReach || d >= best) continue;
        const engine::Vector3 screen = cam->WorldToScreenPoint(where);
        const engine::Vector2 at{screen.x, screen.y};
        if (screen.z <= 0.1f || !OnScreen(at) || OverInterface(at)) continue;
        found = true;
        best = d;
        *pixel = at;
        *pickup = p;
    }
    return found;
}

PlayBot::PropTurn PlayBot::PropTurnNow(PlayerControl& heroine, engine::Vector2* pixel) {
    engine::Camera* cam = heroine.came.Get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return PropTurn::None;
    // The position's untriggered prop, else its untriggered tank of bombs (whose reach is that
    // of its bombs' blasts).
    engine::Vector3 aim;
    engine::Vector3 centre;
    float reach = 0;
    if (PropBase* prop = heroine.GetCurrentComProp()) {
        aim = prop->AimPoint();
        centre = prop->transform().position();
        reach = prop->reach;
    } else if (TankExplosionControl* tank = heroine.GetCurrentComExplosion();
               tank && !tank->hadTrigger) {
        aim = centre = tank->transform().position();
        for (const engine::Ref<engine::SceneObject>& bomb : tank->SerialBombings) {
            const auto* blast = bomb ? bomb->GetComponent<ExplosionBehaviour>() : nullptr;
            if (blast) reach = std::max(reach, blast->redius);
        }
    } else {
        return PropTurn::None;
    }
    const engine::Vector3 screen = cam->WorldToScreenPoint(aim);
    const engine::Vector2 at{screen.x, screen.y};
    // Off screen (she walks past it, or it is under the interface) it cannot be tapped now.
    const bool tappable = screen.z > 0.1f && OnScreen(at) && !OverInterface(at);
    // Its first-use hint points at it: the enemies hold still until it is followed.
    bool shoot = false;
    if (const std::optional<engine::Vector2> hinted = HintedPoint(*cam)) {
        shoot = tappable && engine::Vector2::Distance(*hinted, at) < kHintNearPixels;
        if (!shoot) return PropTurn::None;
    }
    const CombatPostion* here =
        heroine.CombatList[static_cast<size_t>(heroine.combatListIndex)].Get();
    // On her way to it the fight there has not begun: its enemies stand still, out of reach.
    if (here && !here->playing) return PropTurn::Wait;
    const engine::Vector3 from = heroine.transform().position();
    bool anyLiving = false;
    bool closeToHer = false;
    if (LevelBehaviour* level = level_.Get(); level && here) {
        for (Enemy* e : level->GetComponentsInChildren<Enemy>()) {
            if (!e->living || e->combatPostion.Get() != here) continue;
            anyLiving = true;
            const engine::Vector3 body = BodyOf(*e);
            if (engine::Vector3::Distance(body, centre) <= reach) shoot = true;
            if (engine::Vector3::Distance(body, from) < kPropCloseFight) closeToHer = true;
        }
    }
    if (!anyLiving) return PropTurn::None;
    if (shoot) {
        if (!tappable) return PropTurn::None;
        if (propShotSeconds_ < kPropRetrySeconds) return PropTurn::Wait;
        *pixel = at;
        return PropTurn::Shoot;
    }
    if (closeToHer || propWaitSeconds_ > kPropWaitSeconds) return PropTurn::None;
    return PropTurn::Wait;
}

bool PlayBot::HintShowing() {
    UIPanel* hint = UIManager::FindPanel("HintPannel");
    return hint && hint->isShowIng;
}

bool PlayBot::PickTarget(PlayerControl& heroine, bool chest, engine::Vector2* pixel) const {
    LevelBehaviour* level = level_.Get();
    engine::Camera* cam = heroine.came.Get();
    if (!cam) cam = engine::Camera::main();
    if (!level || !cam) return false;
    const CombatPostion* here =
        heroine.combatListIndex >= 0 &&
                heroine.combatListIndex < static_cast<int>(heroine.CombatList.size())
            ? heroine.CombatList[static_cast<size_t>(heroine.combatListIndex)].Get()
            : nullptr;
    const engine::Vector3 from = heroine.transform().position();

    // A position still held only by its prop (a gunman counts as one of its enemies): the prop
    // is all there is left to shoot.
    if (PropBase* prop =
            here && here->playing && here->enemyNumber > 0 ? here->prop.Get() : nullptr;
        prop && !prop->isTrigger) {
        bool anyLeft = false;
        for (Enemy* e : level->GetComponentsInChildren<Enemy>())
            anyLeft = anyLeft || (e->living && e->combatPostion.Get() == here);
        const engine::Vector3 screen = cam->WorldToScreenPoint(prop->AimPoint());
        const engine::Vector2 at{screen.x, screen.y};
        if (!anyLeft && screen.z > 0.1f && OnScreen(at) && !OverInterface(at)) {
            *pixel = at;
            return true;
        }
    }

    // Under the hint, the enemy it points at (the one nearest its point on screen) comes first.
    const std::optional<engine::Vector2> hinted = HintedPoint(*cam);
    bool found = false;
    bool foundHere = false;
    float best = INFINITY;
    for (Enemy* e : level->GetComponentsInChildren<Enemy>()) {
        engine::SceneObject* head = e->head.Get();
        // A grabbed enemy is already in hand; one flung to its death needs no more webs.
        if (!e->living || !head || e->beingControlled || e->isCollisionOtherDie) continue;
        engine::SceneObject* aim = head;
        if (engine::ActiveRagdoll* puppet = chest ? e->ragdoll.Get() : nullptr) {
            if (engine::RagdollMuscle* m = puppet->muscle(kChestMuscle); m && m->gameObject) {
                aim = m->gameObject.Get();
            }
        }
        const engine::Vector3 screen = cam->WorldToScreenPoint(aim->transform().position());
        const engine::Vector2 at{screen.x, screen.y};
        if (screen.z <= 0.1f || !OnScreen(at) || OverInterface(at)) continue;
        if (hinted) {
            const float d = engine::Vector2::Distance(at, *hinted);
            if (found && d >= best) continue;
            found = true;
            best = d;
            *pixel = at;
            continue;
        }
        const bool isHere = here && e->combatPostion.Get() == here;
        const float d = engine::Vector3::Distance(BodyOf(*e), from);
        // The enemies of her own position first, nearest first.
        if (found && foundHere && !isHere) continue;
        if (found && isHere == foundHere && d >= best) continue;
        found = true;
        foundHere = isHere;
        best = d;
        *pixel = at;
    }
    return found;
}

bool PlayBot::PickThreat(const PlayerControl& heroine, engine::Vector2* pixel) {
    engine::Scene* scene = heroine.gameObject().scene();
    engine::Camera* cam = heroine.came.Get();
    if (!cam) cam = engine::Camera::main();
    if (!scene || !cam) return false;
    const engine::Vector3 from = heroine.transform().position();
    bool found = false;
    float best = INFINITY;
    const auto consider = [&](const engine::Vector3& where) {
        const float d = engine::Vector3::Distance(where, from);
        if (d >= best) return;
        const engine::Vector3 screen = cam->WorldToScreenPoint(where);
        const engine::Vector2 at{screen.x, screen.y};
        if (screen.z <= 0.1f || !OnScreen(at) || OverInterface(at)) return;
        found = true;
        best = d;
        *pixel = at;
    };
    for (BulletBehaviour* bullet : scene->FindObjectsOfType<BulletBehaviour>()) {
        if (bullet->IsIncoming()) consider(bullet->transform().position());
    }
    for (ExplosionBehaviour* bomb : scene->FindObjectsOfType<ExplosionBehaviour>()) {
        if (bomb->isCanMove && bomb->attackPlaye) consider(bomb->BlastCentre());
    }
    return found;
}

std::optional<engine::Vector2> PlayBot::ReadySkillButton() {
    auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel"));
    engine::Button* button = hud ? hud->SkillButtonBtn() : nullptr;
    const engine::Image* ring = hud ? hud->SkillCompleteImg() : nullptr;
    if (!button || !ring || !button->gameObject().activeInHierarchy() || !button->interactable() ||
        ring->fillAmount() != 1.0f) {
        return std::nullopt;
    }
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                 (corners[0].y + corners[2].y) / 2};
    // Only where a tap would land on the button (nothing over it).
    const auto hits = engine::EventSystem::RaycastAll(centre);
    if (hits.empty() || hits.front().gameObject != &button->gameObject()) return std::nullopt;
    return centre;
}

bool PlayBot::FreeSpot(engine::Vector2* pixel) {
    for (const engine::Vector2& spot : kStartSpots) {
        const engine::Vector2 at{spot.x * engine::Screen::width(),
                                 spot.y * engine::Screen::height()};
        if (!OverInterface(at)) {
            *pixel = at;
            return true;
        }
    }
    return false;
}

bool PlayBot::OnScreen(engine::Vector2 pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < engine::Screen::width() &&
           pixel.y < engine::Screen::height();
}

bool PlayBot::OverInterface(engine::Vector2 pixel) {
    return !engine::EventSystem::RaycastAll(pixel).empty();
}

void PlayBot::Press(engine::Vector2 at) {
    engine::Input::PointerDown(at.x, at.y);
    fingerAt_ = at;
}

void PlayBot::MoveTo(engine::Vector2 at) {
    engine::Input::PointerMove(at.x, at.y);
    fingerAt_ = at;
}

void PlayBot::Release() {
    engine::Input::PointerUp(fingerAt_.x, fingerAt_.y);
    finger_ = Finger::Up;
    fingerSeconds_ = 0;
}

// --- the end of a level -----------------------------------------------------------------------

void PlayBot::EndOfLevel(LevelManager& levels, GameManager& game, float frameSeconds) {
    if (finger_ != Finger::Up) Release();
    if (reported_) {
        RetryAfterLoss(levels);
        return;
    }
    if (!over_) awardAtEnd_ = game.currentLevelAward;
    over_ = true;
    if (TreasureBoxTurn(game)) return;
    // The pause around the publisher's notice holds everything; the wait starts after it.
    overSeconds_ += engine::Time::deltaTime();
    if (overSeconds_ < kEndPauseSeconds || engine::Time::timeScale() <= 0) return;

    const bool won = game.success();
    if (!movedOn_) {
        movedOn_ = true;
        ++played_;
        if (won) {
            ++won_;
        } else {
            ++lost_;
        }
        Report(won ? "won" : "lost", &game);
        if (!won) {
            RetryAfterLoss(levels);
        } else if (!VictoryScreenInScene()) {
            Guarded("starting the next level", [&levels] { levels.ShowLevelAndAds(); });
        }
        return;
    }
    if (won) {
        PlayVictoryScreen(frameSeconds);
        PlayEndScreens(frameSeconds);
    }
}

void PlayBot::RetryAfterLoss(LevelManager& levels) {
    reported_ = true;
    if (!TryAgainOnFailScreen()) {
        Guarded("starting the retry", [&levels] { levels.ShowLevel(-1); });
    }
}

bool PlayBot::TryAgainOnFailScreen() {
    auto* screen = dynamic_cast<FailPannel*>(UIManager::FindPanel("FailPannel"));
    engine::Button* button = screen ? screen->TryAgainButtonBtn() : nullptr;
    // The screen opens a second after the loss, before the bot's line: one that is not up by
    // then, or has no button, is broken and holds nothing back.
    if (!screen || !screen->isShowIng || !button) return false;
    // Shown at full size (its growth is over) and taking taps, with nothing over its middle.
    if (!button->gameObject().activeInHierarchy() || !button->IsInteractable() ||
        button->transform().localScale().x < 0.999f) {
        tryAgainReadySeconds_ = 0;
        return true;
    }
    // A player takes a moment to read the screen.
    tryAgainReadySeconds_ += engine::Time::unscaledDeltaTime();
    if (tryAgainReadySeconds_ < kTryAgainDelaySeconds) return true;
    const std::optional<engine::Vector2> centre = TapPoint(*button);
    if (!centre) return true;
    Press(*centre);
    Release();
    return true;
}

bool PlayBot::VictoryScreenInScene() {
    // The victory screens the bot knows how to play; with any other it would wait for ever.
    return UIManager::FindPanel("NewVictoryPanel") != nullptr ||
           UIManager::FindPanel("VictoryPannel") != nullptr;
}

// --- the victory screens and the skin collection screen ---------------------------------------

namespace {

// Seconds after which a video turn without a video (or whose video did not pay) takes the
// lower button instead.
constexpr float kEndScreenVideoGiveUpSeconds = 6.0f;

bool ShownPanel(const UIPanel* panel) {
    return panel && panel->isShowIng && panel->gameObject().activeInHierarchy();
}

// A button takes the tap once grown in (its hop squashes it to 0.9).
bool GrownIn(const engine::Button* button) {
    return button && button->transform().localScale().x >= 0.85f;
}

}  // namespace

void PlayBot::TakeTwoButtonTurn(TwoButtonTurn& turn, bool byVideo, engine::Button* video,
                                engine::Button* next, bool& lifts) {
    const auto tap = [this, &lifts](engine::Button* button) {
        if (!GrownIn(button)) return false;
        const std::optional<engine::Vector2> at = TapPoint(*button);
        if (!at) return false;
        Press(*at);
        lifts = true;
        return true;
    };
    if (turn.pressed == 0 && byVideo && tap(video)) {
        turn.pressed = 1;
        turn.pressedAt = turn.seconds;
        return;
    }
    const bool nextTurn =
        turn.pressed == 0 && (!byVideo || turn.seconds > kEndScreenVideoGiveUpSeconds);
    const bool videoFailed =
        turn.pressed == 1 && turn.seconds - turn.pressedAt > kEndScreenVideoGiveUpSeconds;
    if ((nextTurn || videoFailed) && tap(next)) turn.pressed = 2;
}

void PlayBot::PlayVictoryScreen(float frameSeconds) {
    if (tapLifts_) {
        engine::Input::PointerUp(fingerAt_.x, fingerAt_.y);
        tapLifts_ = false;
        return;
    }
    auto* panel = dynamic_cast<NewVictoryPanel*>(UIManager::FindPanel("NewVictoryPanel"));
    if (!ShownPanel(panel)) {
        victoryTurn_.Restart();
        return;
    }
    if (victoryTurn_.seconds == 0) {
        const bool web = panel->panelState == PanelState::GetNetSkin;
        victoryByVideo_ = web || victoriesSeen_ % 2 == 0;
        ++victoriesSeen_;
    }
    victoryTurn_.seconds += frameSeconds;
    TakeTwoButtonTurn(victoryTurn_, victoryByVideo_, panel->VideoNextBtn(), panel->NextBtn(),
                      tapLifts_);
}

void PlayBot::PlayEndScreens(float frameSeconds) {
    if (endScreenTapLifts_) {
        engine::Input::PointerUp(fingerAt_.x, fingerAt_.y);
        endScreenTapLifts_ = false;
        return;
    }
    PlayClassicVictoryScreen(frameSeconds);
    PlayCollectSkinPanel(frameSeconds);
}

void PlayBot::PlayClassicVictoryScreen(float frameSeconds) {
    auto* panel = dynamic_cast<VictoryPannel*>(UIManager::FindPanel("VictoryPannel"));
    if (!ShownPanel(panel)) {
        classicTurn_.Restart();
        return;
    }
    if (classicTurn_.seconds == 0) {
        // The web offer and the free first reward are taken by the video button (the free
        // one has no lower button at all).
        classicByVideo_ = panel->IsWebShown() || panel->IsFreeTurn() || classicSeen_ % 2 == 0;
        ++classicSeen_;
    }
    classicTurn_.seconds += frameSeconds;
    TakeTwoButtonTurn(classicTurn_, classicByVideo_, panel->VideoNextBtn(), panel->NextBtn(),
                      endScreenTapLifts_);
}

void PlayBot::PlayCollectSkinPanel(float frameSeconds) {
    auto* panel = dynamic_cast<CollectSkinPanel*>(UIManager::FindPanel("CollectSkinPanel"));
    if (!ShownPanel(panel)) {
        collectShown_ = false;
        return;
    }
    const bool offering = panel->IsOffering();
    if (!collectShown_) {
        collectShown_ = true;
        collectByVideo_ = collectSeen_ % 2 == 0;
        ++collectSeen_;
        collectOffering_ = offering;
        collectTurn_.Restart();
    } else if (offering != collectOffering_) {
        // A boost filled the bar: the buttons now offer the skin.
        collectOffering_ = offering;
        collectTurn_.Restart();
    }
    collectTurn_.seconds += frameSeconds;
    TakeTwoButtonTurn(collectTurn_, offering || collectByVideo_, panel->VideoNextBtn(),
                      panel->NextBtn(), endScreenTapLifts_);
}

// --- the skin shops ---------------------------------------------------------------------------

bool PlayBot::ShopVisit(float frameSeconds) {
    // Seconds the bot gives the shop to grow in, to look, and a button to come.
    constexpr float kGrowSeconds = 1.0f;
    constexpr float kLookSeconds = 1.5f;
    constexpr float kGiveUpSeconds = 6.0f;
    constexpr int kEveryWins = 3;
    if (shopPressed_) {
        engine::Input::PointerUp(fingerAt_.x, fingerAt_.y);
        shopPressed_ = false;
        return true;
    }
    if (shopStep_ == ShopStep::None) {
        if (won_ == 0 || won_ % kEveryWins != 0 || won_ == shopVisitWins_) return false;
        shopVisitWins_ = won_;
        shopStep_ = ShopStep::Opening;
        shopSeconds_ = 0;
    }
    shopSeconds_ += frameSeconds;
    const bool heroineShop = shopVisits_ % 2 == 0;
    UIPanel* shop = UIManager::FindPanel(heroineShop ? "SpiderShopPanel" : "NetShopPanel");
    auto tap = [this](engine::Vector2 at) {
        Press(at);
        shopPressed_ = true;
    };
    auto done = [this] {
        shopStep_ = ShopStep::None;
        ++shopVisits_;
        return false;
    };
    GameingPannel* hud = GameingPannel::Panel();
    switch (shopStep_) {
        case ShopStep::Opening: {
            if (!shop || !hud) return done();
            if (shop->isShowIng) {
                shopStep_ = ShopStep::Looking;
                shopSeconds_ = 0;
                return true;
            }
            engine::Button* button = heroineShop ? hud->SpiderShopBTBtn() : hud->NetShopBTBtn();
            // The button slides in with the in-game screen; a shop that never opens is let be.
            if (const auto at = button ? TapPoint(*button) : std::nullopt) {
                tap(*at);
            } else if (shopSeconds_ > kGiveUpSeconds) {
                return done();
            }
            return true;
        }
        case ShopStep::Looking: {
            if (!shop->isShowIng) return done();
            if (shopSeconds_ < kGrowSeconds) return true;
            auto* spiders = dynamic_cast<SpiderShopPanel*>(shop);
            SpiderSkinItemManager* grid = spiders ? spiders->spiderSkinItemManager.Get() : nullptr;
            GameManager* game = GameManager::KelInstance();
            if (grid && grid->shopType == SkinType::Normal &&
                game->coinNum() >= SpiderSkinItemManager::kSkinPrice) {
                for (const auto& ref : grid->skinItemsList) {
                    SpiderSkinItem* item = ref.Get();
                    if (!item || !item->spiderSkin || item->spiderSkin->isGet) continue;
                    if (const auto at =
                            item->useButton ? TapPoint(*item->useButton) : std::nullopt) {
                        tap(*at);
                        shopStep_ = ShopStep::Buying;
                        shopSeconds_ = 0;
                        return true;
                    }
                }
            }
            if (shopSeconds_ < kGrowSeconds + kLookSeconds) return true;
            shopStep_ = ShopStep::Closing;
            shopSeconds_ = 0;
            return true;
        }
        case ShopStep::Buying: {
            auto* spiders = dynamic_cast<SpiderShopPanel*>(shop);
            SpiderSkinItemManager* grid = spiders ? spiders->spiderSkinItemManager.Get() : nullptr;
            engine::Button* buy = grid ? grid->coinBugButton.Get() : nullptr;
            if (const auto at = buy ? TapPoint(*buy) : std::nullopt) {
                tap(*at);
                ++skinsBought_;
                shopStep_ = ShopStep::Closing;
                shopSeconds_ = 0;
            } else if (shopSeconds_ > kGiveUpSeconds) {
                shopStep_ = ShopStep::Closing;
                shopSeconds_ = 0;
            }
            return true;
        }
        case ShopStep::Closing: {
            if (!shop->isShowIng) return done();
            if (shopSeconds_ < 0.5f) return true;
            engine::Button* close = nullptr;
            if (auto* spiders = dynamic_cast<SpiderShopPanel*>(shop)) close = spiders->ESCBtn();
            if (auto* webs = dynamic_cast<NetShopPanel*>(shop)) close = webs->ESCBtn();
            // A shop whose close button never takes the tap holds the level: a stall.
            if (const auto at = close ? TapPoint(*close) : std::nullopt) tap(*at);
            return true;
        }
        case ShopStep::None:
            break;
    }
    return false;
}

void PlayBot::PrintPendingLine(GameManager* game) {
    if (pendingLine_.empty()) return;
    const int paid = game ? game->coinNum() - balanceAtStart_ : 0;
    out_ << pendingLine_ << ", " << paid << " paid" << pendingPower_ << std::endl;
    pendingLine_.clear();
}

// --- the treasure boxes ------------------------------------------------------------------------

std::optional<engine::Vector2> PlayBot::TapPoint(const engine::Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.interactable()) return std::nullopt;
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                 (corners[0].y + corners[2].y) / 2};
    const auto hits = engine::EventSystem::RaycastAll(centre);
    if (hits.empty()) return std::nullopt;
    // The first hit may be a picture on the button (its icon, its text).
    for (const engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
        if (&t->gameObject() == &button.gameObject()) return centre;
    }
    return std::nullopt;
}

bool PlayBot::TreasureBoxTurn(const GameManager& game) {
    // Game seconds between two taps, as a person takes them; and how long the boxes may take
    // to come (they come 1.5 s after the win).
    constexpr float kTapGapSeconds = 0.35f;
    constexpr float kComingSeconds = 3.0f;
    auto* panel = dynamic_cast<TreasureBoxPannel*>(UIManager::FindPanel("TreasureBoxPannel"));
    if (treasureEnd_ != played_) {
        treasureEnd_ = played_;
        treasureSeconds_ = 0;
        const bool expected = panel && game.success() && SaveManager::KelInstance()->keyNum() == 3;
        treasure_ = expected ? Treasure::Coming : Treasure::None;
    }
    treasureSeconds_ += engine::Time::deltaTime();
    if (treasure_ == Treasure::Coming) {
        if (panel && panel->isShowIng) {
            treasure_ = Treasure::Up;
            treasureSeconds_ = 0;
            treasureVideoTried_ = false;
        } else {
            if (treasureSeconds_ > kComingSeconds) treasure_ = Treasure::None;
            return treasure_ == Treasure::Coming;
        }
    }
    if (treasure_ != Treasure::Up) return false;
    if (treasurePressed_) {
        Release();
        treasurePressed_ = false;
        return true;
    }
    if (!panel || !panel->isShowIng) {
        treasure_ = Treasure::None;
        ++treasureShowings_;
        return false;
    }
    TreasureBoxManager* grid = panel->treasureBoxManager.Get();
    if (!grid || !grid->isCanOpenBox || treasureSeconds_ < kTapGapSeconds) return true;

    std::optional<engine::Vector2> at;
    bool box = false;
    if (SaveManager::KelInstance()->keyNum() > 0) {
        for (const engine::Ref<TreasureBox>& ref : grid->treasureBoxes) {
            const TreasureBox* b = ref.Get();
            const engine::Button* button = b && !b->isOpen ? b->BoxButton() : nullptr;
            if (button && (at = TapPoint(*button))) break;
        }
        box = at.has_value();
    } else {
        // The extra keys on every other showing, when the video can be had; else "No thanks"
        // once it has grown in, or the close button when there is none.
        const engine::Button* video = panel->GetKeyVideoButtonBGBtn();
        const engine::Button* noThanks = panel->NoThankButtonBtn();
        // One try a showing: a video that does not show or pay leaves the button up.
        const bool takeVideo = treasureShowings_ % 2 == 0 && !treasureVideoTried_;
        if (takeVideo && video) at = TapPoint(*video);
        if (at) treasureVideoTried_ = true;
        if (!at && noThanks && noThanks->transform().localScale().x >= 1.0f) {
            at = TapPoint(*noThanks);
        }
        if (!at && !(noThanks && noThanks->gameObject().activeInHierarchy()) && panel->EscBtn()) {
            at = TapPoint(*panel->EscBtn());
        }
    }
    if (!at) return true;
    if (box) ++boxesOpened_;
    if (finger_ != Finger::Up) Release();
    Press(*at);
    treasurePressed_ = true;
    treasureSeconds_ = 0;
    stillSeconds_ = 0;
    return true;
}

// --- the super-power choice ----------------------------------------------------------------------

bool PlayBot::ChooseSuperPowerTurn(float frameSeconds) {
    // Seconds the cards take taps before the bot picks: they pop in over 0.6 s.
    constexpr float kPickDelaySeconds = 0.7f;
    if (powerPressed_) {
        // The press went down on a card last frame; lifting it is the click.
        Release();
        powerPressed_ = false;
        return true;
    }
    auto* panel =
        dynamic_cast<ChooseSuperPowerPanel*>(UIManager::FindPanel("ChooseSuperPowerPanel"));
    if (!panel || !panel->isShowIng) {
        powerReadySeconds_ = 0;
        return false;
    }
    if (finger_ != Finger::Up) Release();
    const engine::Button* card = panel->PowerBtn(powerOffers_ % ChooseSuperPowerPanel::kCards + 1);
    const std::optional<engine::Vector2> at = card ? TapPoint(*card) : std::nullopt;
    if (!at) {
        powerReadySeconds_ = 0;
        return true;
    }
    powerReadySeconds_ += frameSeconds;
    if (powerReadySeconds_ < kPickDelaySeconds) return true;
    Press(*at);
    powerPressed_ = true;
    powerReadySeconds_ = 0;
    ++powerOffers_;
    stillSeconds_ = 0;
    return true;
}

void PlayBot::Report(const char* outcome, GameManager* game) {
    if (levelNumber_ == 0) {
        // The scene never ran a level (a scene without the game's managers).
        out_ << "no level: stalled after " << Seconds(stillSeconds_) << " s" << std::endl;
        return;
    }
    const int award = !game ? 0 : (over_ ? awardAtEnd_ : game->currentLevelAward) - awardAtStart_;
    const std::string when = std::string(outcome) == "stalled" ? " after " : " in ";
    // The line waits for the level's end screens, which pay the award.
    pendingLine_ = "level " + std::to_string(levelNumber_) + ": " + outcome + when +
                   Seconds(levelSeconds_) + " s, " + Enemies(defeated_) + " defeated, " +
                   std::to_string(award) + " coins";
    // The power the level was played with goes last, after what was paid.
    pendingPower_.clear();
    if (game && game->superPower() != SuperPower::Null) {
        pendingPower_ = ", power " + engine::EnumName(game->superPower());
    }
    // A try the bot gave up on purpose says so, so a run's real losses stand out.
    if (holdingFire_ && std::string(outcome) == "lost") pendingPower_ += ", on purpose";
    if (std::string(outcome) == "stalled") PrintPendingLine(game);
}

void PlayBot::Finish() {
    if (finishPrinted_) return;
    finishPrinted_ = true;
    PrintPendingLine(scene_.FindObjectOfType<GameManager>());
    if (finger_ != Finger::Up) Release();
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    const double rate = real > 0 ? static_cast<double>(frames_) / real : 0;
    out_ << "bot: " << played_ << (played_ == 1 ? " level" : " levels") << " played, " << won_
         << " won, " << lost_ << " lost" << (stalled_ ? ", 1 stalled" : "") << "; " << frames_
         << " frames, " << Seconds(gameSeconds_) << " s of game time in " << Seconds(real) << " s ("
         << static_cast<long long>(rate + 0.5) << " frames a second); " << totalShots_ << " shots, "
         << throws_ << " throws; " << adsClosed_ << (adsClosed_ == 1 ? " ad" : " ads") << " closed"
         << std::endl;
}

// --- the daily sign-in -------------------------------------------------------------------------

bool PlayBot::SignInTurn(float frameSeconds) {
    // Seconds for the card to grow in; for a video to be offered; for the screen to close by
    // itself once the reward is in (the coins' flight), before the bot closes it.
    constexpr float kGrowSeconds = 0.6f;
    constexpr float kVideoWaitSeconds = 3.0f;
    constexpr float kCloseWaitSeconds = 6.0f;
    auto* screen = dynamic_cast<SignInPanel*>(UIManager::FindPanel("SignInPanel"));
    if (!screen) return false;
    auto tap = [this](engine::Button* button) {
        const std::optional<engine::Vector2> at = button ? TapPoint(*button) : std::nullopt;
        if (!at) return false;
        Press(*at);
        Release();
        signInSeconds_ = 0;
        return true;
    };

    if (!screen->isShowIng) {
        // Once a level: a screen the bot closed (or that closed itself) is not opened again.
        if (signInFor_ == played_) return false;
        auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel"));
        engine::Image* badge = hud ? hud->SignInHintImg() : nullptr;
        if (!badge || !badge->gameObject().activeInHierarchy()) return false;
        if (!tap(hud->SignInPanelButtonBtn())) return false;
        signInFor_ = played_;
        signInVideoTried_ = false;
        signInClaimed_ = false;
        return true;
    }

    signInSeconds_ += frameSeconds;
    if (!signInClaimed_ && !SignInManager::KelInstance()->IsNewDay()) {
        signInClaimed_ = true;
        ++signInClaims_;
        signInSeconds_ = 0;
    }
    if (signInClaimed_ || !SignInManager::KelInstance()->IsNewDay()) {
        // The reward is coming in; the screen closes by itself, else the bot closes it.
        if (signInSeconds_ >= kCloseWaitSeconds) tap(screen->EscBtn());
        return true;
    }
    if (signInSeconds_ < kGrowSeconds) return true;
    const bool byVideo = signInClaims_ % 2 == 0;
    if (byVideo && !signInVideoTried_) {
        if (tap(screen->VideoButtonBtn())) {
            signInVideoTried_ = true;
            return true;
        }
        // No video to watch yet: the plain claim after a while.
        if (signInSeconds_ < kVideoWaitSeconds) return true;
        signInVideoTried_ = true;
    }
    // A video that did not pay leaves the claim open: the plain claim then.
    if (signInVideoTried_ && byVideo && signInSeconds_ < kGrowSeconds) return true;
    if (!tap(screen->NormalButtonBtn()) && signInSeconds_ >= kCloseWaitSeconds) {
        tap(screen->EscBtn());
    }
    return true;
}

}  // namespace silk
