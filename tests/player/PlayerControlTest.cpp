// The heroine in the game scene as it ships: taps on the interface and on the 3D view, shots
// with and without a super power, letting go of a web in flight, the aim into empty space, the
// turn at a position, a whole level walked and jumped to the win, and her death; against the
// real thugs of level 1 a head shot, a grab, drag and throw, the nearest enemy's depth, the
// skill volley and kill mode; plus pictures of the level-1 start and of her mid-jump (set
// SILK_HERO_PICTURE to keep them in /tmp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/VideoManager.h"
#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/LevelOrder.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "movement/Bezier.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animator.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "support/GameWindow.h"
#include "support/PictureFile.h"
#include "ui/GameingPannel.h"

namespace flowtest {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kGameScene = "Scenes/Game";
// A point of the 3D view with sky behind it (no collider under the finger).
constexpr Vector2 kSky{480, 760};
// The middle of the screen, where the test puts its button.
constexpr Vector2 kMiddle{270, 480};

class PlayerControlTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene(kGameScene);
        Frames(1);  // the saved level (1 in a fresh store) is built
        ASSERT_NE(player(), nullptr);
        ASSERT_TRUE(WaitForStartScreen());
    }

    PlayerControl* player() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? t->gameObject().GetComponent<PlayerControl>() : nullptr;
    }
    engine::Animator& animator() { return *player()->myAnimator.Get(); }

    void Press(Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        Step();
    }
    void Release(Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerUp(at.x, at.y);
        Step();
    }
    // Down and up in one frame, as a quick tap can arrive.
    void Tap(Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        engine::Input::PointerUp(at.x, at.y);
        Step();
    }
    // Frames until `done` or `limit` frames; true when done.
    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Webs the Silk pool has handed out this level.
    size_t WebsHandedOut() {
        ObjectPool* pool =
            ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::Silk].Get();
        return pool ? pool->spawnPoolList.size() : 0;
    }

    // The first tap, then firing allowed as the level-1 tutorial would allow it, and the shot
    // timer run out.
    void StartAndAllowFiring() {
        Tap(kSky);
        ASSERT_FALSE(player()->first);
        game().playerIsCanAttack = true;
        Frames(20);
    }

    // Takes the level's enemies away, so that nothing fights her: every position is cleared
    // as soon as she reaches it.
    void ClearTheFights() {
        for (const engine::Ref<CombatPostion>& ref : player()->CombatList) {
            CombatPostion* position = ref.Get();
            if (!position) continue;
            for (const engine::Ref<Enemy>& e : position->enemyList) {
                if (e) engine::Scene::Destroy(&e->gameObject());
            }
            position->enemyList.clear();
            position->enemyNumber = 0;
        }
        Frames(1);
    }

    // With no enemies about, she walks to the first position and stays there (it waits for
    // five); returns once her turn there is over.
    PlayerControl& StandAtAnEmptyFirstPosition() {
        ClearTheFights();
        PlayerControl& heroine = *player();
        heroine.CombatList.at(0)->enemyNumber = 5;
        Tap(kSky);
        EXPECT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));
        Frames(45);
        return heroine;
    }

    // A button over the middle of the screen.
    void AddButton() {
        auto button = engine::Template::FromJson(R"({ "name": "TestButton", "components": [
            { "RectTransform": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 300] } },
            { "Image": {} }, { "Button": {} } ] })",
                                                 "TestButton.json");
        ASSERT_TRUE(button);
        engine::Transform* ui = nullptr;
        for (engine::SceneObject* root : scene.rootObjects()) {
            if (engine::Transform* t = root->transform().Find("UIRoot")) ui = t;
            if (root->name() == "UIRoot") ui = &root->transform();
        }
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(button->Instantiate(ui), nullptr);
        Frames(1);
    }
};

TEST_F(PlayerControlTest, ATapOnAButtonNeverFiresATapOnTheViewFiresOneWeb) {
    AddButton();
    Tap(kMiddle);
    EXPECT_TRUE(player()->first) << "a tap on the interface does not start the level";

    StartAndAllowFiring();
    const size_t before = WebsHandedOut();
    Tap(kMiddle);
    Frames(20);
    EXPECT_EQ(WebsHandedOut(), before) << "a tap on a button never fires";

    Press(kSky);
    EXPECT_EQ(WebsHandedOut(), before + 1);
    ASSERT_NE(player()->nowNet(), nullptr) << "the new web is held while the finger is down";
    ObjectPool* pool = ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::Silk].Get();
    EXPECT_EQ(&player()->nowNet()->gameObject(), pool->spawnPoolList.back().Get());
    EXPECT_TRUE(player()->nowNet()->isSilking);
    EXPECT_TRUE(player()->nowNet()->gameObject().activeSelf());
}

// The first tap by level number: a cut-in first on level 5 (she waits for its end), nothing
// on level 2, a shot as well from level 4 on. Afterwards only level 2's tutorial holds her
// fire, until its hint shows (each level's start leaves the gate open).
TEST_F(PlayerControlTest, TheFirstTapStartsEachLevelItsOwnWay) {
    std::optional<CallBack<>> bossShowDone;
    engine::SceneObject* boss = scene.CreateObject("BossShowListener");
    const CallBack<CallBack<>> onBossShow(*boss,
                                          [&](CallBack<> done) { bossShowDone = std::move(done); });
    EventManager::AddListener(EventID::BossShow, onBossShow);

    struct Case {
        int level;
        bool firstTapShoots;
        bool waitsForTheShow;
    };
    const Case cases[] = {{2, false, false}, {4, true, false}, {5, false, true}, {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        levels().SetLevelNumber(c.level);
        levels().ShowLevel(-1);
        ASSERT_TRUE(WaitForStartScreen());
        bossShowDone.reset();
        PlayerControl& heroine = *player();
        const size_t before = WebsHandedOut();
        EXPECT_FALSE(VideoManager::KelInstance()->isInGaming) << "on the start screen";

        Tap(kSky);
        EXPECT_FALSE(heroine.first);
        EXPECT_TRUE(VideoManager::KelInstance()->isInGaming) << "in play from the first tap";
        EXPECT_EQ(WebsHandedOut(), before + (c.firstTapShoots ? 1 : 0));
        EXPECT_EQ(bossShowDone.has_value(), c.waitsForTheShow);
        EXPECT_EQ(heroine.canAttack, !c.waitsForTheShow);
        EXPECT_EQ(heroine.combatListIndex, c.waitsForTheShow ? -1 : 0);
        if (bossShowDone) {
            Frames(30);
            EXPECT_EQ(heroine.combatListIndex, -1) << "still waiting for the show";
            (*bossShowDone)();
            EXPECT_TRUE(heroine.canAttack);
            EXPECT_EQ(heroine.combatListIndex, 0) << "off to the first position";
        }

        Frames(20);
        const size_t now = WebsHandedOut();
        Tap(kSky);
        const bool tutorial = c.level == 2;
        EXPECT_EQ(WebsHandedOut(), now + (tutorial ? 0 : 1))
            << (tutorial ? "the tutorial holds her fire" : "no tutorial holds her fire");
    }
    EventManager::RemoveListener(EventID::BossShow, onBossShow);
}

// With the tutorial's hint panel in the scene, the first two levels hold her fire once she
// sets off (the hint releases it), levels 3 to 5 leave the gate as it was, and from level 6 on
// it is always open.
TEST_F(GameFlowTest, TheTutorialHoldsFireOnTheFirstTwoLevelsAndNeverFromTheSixth) {
    BuildScene({"Levels/Meadow_1"});
    Frames(1);
    const struct {
        int level;
        bool mayFire;
    } cases[] = {{1, false}, {2, false}, {3, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        levels().SetLevelNumber(c.level);
        levels().ShowLevel(-1);
        ASSERT_TRUE(WaitForStartScreen());
        game().playerIsCanAttack = false;
        engine::Input::BeginFrame();
        engine::Input::PointerDown(kSky.x, kSky.y);
        engine::Input::PointerUp(kSky.x, kSky.y);
        Step();
        Frames(2);
        EXPECT_EQ(game().playerIsCanAttack, c.mayFire);
    }
}

TEST_F(PlayerControlTest, WithASuperPowerTheShotIsReleasedAtOnce) {
    StartAndAllowFiring();
    game().SetSuperPower(SuperPower::Venom);
    const size_t before = WebsHandedOut();
    Press(kSky);
    EXPECT_EQ(WebsHandedOut(), before + 1) << "the tap fires";
    EXPECT_EQ(player()->nowNet(), nullptr) << "and the shot is not held, though the finger is";
}

TEST_F(PlayerControlTest, ReleasingBeforeTheWebHitsLetsItGo) {
    StartAndAllowFiring();
    Press(kSky);
    SilkBehaviour* web = player()->nowNet();
    ASSERT_NE(web, nullptr);
    Frames(2);  // the finger stays down, the web flies
    ASSERT_EQ(player()->nowNet(), web);
    ASSERT_FALSE(web->isHit);

    Release(kSky);
    EXPECT_EQ(player()->nowNet(), nullptr);
    EXPECT_FALSE(web->isSilking) << "the strand is cut";
    EXPECT_NE(web->operation.find("|断开蜘蛛丝|"), std::string::npos);
    const Vector3 at = web->transform().position();
    Frames(5);
    EXPECT_TRUE(web->isMove);
    EXPECT_GT(Vector3::Distance(web->transform().position(), at), 0.5f) << "it keeps flying";
}

// A web that caught a crate drags it after the finger while the finger stays down; lifting
// the finger throws it away from the camera and lets the web go.
TEST_F(PlayerControlTest, AHeldWebDragsWhatItCaughtAndTheReleaseThrowsIt) {
    PlayerControl& heroine = *player();
    heroine.CombatList.at(0)->enemyNumber = 5;  // she stays at the first position
    Tap(kSky);
    game().playerIsCanAttack = true;
    ASSERT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));
    Frames(45);  // the turn at the position is over

    LevelBehaviour* level = levels().currentLevel.Get();
    engine::Transform& crate = *level->transform().Find("Scenery/DragCrate1");
    engine::Camera& cam = *heroine.came.Get();
    const Vector3 onScreen = cam.WorldToScreenPoint(crate.position());
    const Vector2 at{onScreen.x, onScreen.y};
    Press(at);
    SilkBehaviour* web = heroine.nowNet();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(RunUntil([&] { return web->isHit; }, 40)) << "the web reaches the crate";
    EXPECT_TRUE(web->isSilking);
    EXPECT_EQ(heroine.nowNet(), web) << "held while the finger is down";

    // The finger slides left: the crate follows it.
    const Vector3 before = crate.position();
    const Vector2 left{at.x - 120, at.y + 40};
    for (int i = 0; i < 20; ++i) {
        engine::Input::BeginFrame();
        engine::Input::PointerMove(left.x, left.y);
        Step();
    }
    const Vector3 dragged = cam.WorldToScreenPoint(crate.position());
    EXPECT_LT(dragged.x, onScreen.x - 60) << "the crate moved after the finger";
    EXPECT_GT(Vector3::Distance(crate.position(), before), 0.3f);

    Release(left);
    EXPECT_EQ(heroine.nowNet(), nullptr) << "the release lets the web go";
    EXPECT_FALSE(web->isSilking);
    const engine::RigidBody& body = *crate.gameObject().GetComponent<engine::RigidBody>();
    const Vector3 away = (crate.position() - cam.transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(body.velocity(), away), 1.0f) << "thrown away from the camera";
}

// The aiming ray from the camera passes the heroine herself; a hit on an enemy's ragdoll part
// marks that part as the shot's target, a hit on anything else only gives the aim point.
TEST_F(PlayerControlTest, TheAimPassesHerAndMarksTheRagdollPartUnderTheFinger) {
    PlayerControl& heroine = StandAtAnEmptyFirstPosition();
    ASSERT_FALSE(HasFailure());

    engine::SceneObject* part = scene.CreateObject("Arm");
    part->SetLayer(engine::LayerMask::NameToLayer("EnemyMaster"));
    part->transform().SetPosition(heroine.transform().position() + Vector3(1, 1.2f, 6));
    part->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    engine::Transform& crate = *levels().currentLevel->transform().Find("Scenery/DragCrate1");
    Frames(2);  // the collider joins the physics world

    engine::Camera& cam = *heroine.came.Get();
    // Where the ray through `pixel` meets the ground (y = 0).
    auto groundUnder = [&](Vector2 pixel) {
        const engine::Ray ray = cam.ScreenPointToRay(pixel);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    };
    auto pixelOf = [&](Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return Vector2{p.x, p.y};
    };
    const Vector2 onHer = pixelOf(heroine.transform().position() + Vector3(0, 0.7f, 0));
    const Vector2 onPart = pixelOf(part->transform().position());
    const Vector2 onCrate = pixelOf(crate.position());
    struct Case {
        const char* what;
        Vector2 pixel;
        Vector3 aim;
        engine::SceneObject* target;
    };
    const Case cases[] = {
        {"her own back: the ground beyond her", onHer, groundUnder(onHer), nullptr},
        {"a ragdoll part", onPart, part->transform().position(), part},
        {"a crate", onCrate, crate.position(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heroine.FireNet(c.pixel);
        SilkBehaviour* web = heroine.nowNet();
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->forecastTarget.Get(), c.target);
        const Vector3 wanted = (c.aim - heroine.attackPos->transform().position()).normalized();
        EXPECT_GT(Vector3::Dot(web->moveDirVector3.normalized(), wanted), 0.995f);
        heroine.DestroyNet();
    }
}

// The aim into empty space: the depth of the nearest enemy that still counts, else 8.
// The aim reads its layers from the content's table: with "EnemyMaster", "Frozen" and "Silk"
// moved to numbers of their own, a frozen body and a web in front of a ragdoll part are still
// passed and the part is still the shot's target.
TEST_F(PlayerControlTest, TheAimFollowsTheLayerTableWhereverItPutsTheLayers) {
    struct TableBack {
        ~TableBack() { engine::LayerMask::Reload(); }
    } tableBack;
    PlayerControl& heroine = StandAtAnEmptyFirstPosition();
    ASSERT_FALSE(HasFailure());

    const struct {
        const char* name;
        int from, to;
    } moves[] = {{"EnemyMaster", 10, 20}, {"Frozen", 8, 21}, {"Silk", 9, 22}};
    for (const auto& m : moves) {
        ASSERT_EQ(engine::LayerMask::NameToLayer(m.name), m.from) << m.name;
        engine::LayerMask::SetName(m.from, "");
        engine::LayerMask::SetName(m.to, m.name);
    }

    engine::Camera& cam = *heroine.came.Get();
    auto sphere = [&](const char* name, const char* layer, Vector3 at) {
        engine::SceneObject* o = scene.CreateObject(name);
        o->SetLayer(engine::LayerMask::NameToLayer(layer));
        o->transform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        return o;
    };
    const Vector3 partAt = heroine.transform().position() + Vector3(1, 1.2f, 6);
    const Vector3 eye = cam.transform().position();
    engine::SceneObject* part = sphere("Arm", "EnemyMaster", partAt);
    sphere("Ice", "Frozen", Vector3::Lerp(eye, partAt, 0.8f));
    sphere("Web", "Silk", Vector3::Lerp(eye, partAt, 0.9f));
    Frames(2);  // the colliders join the physics world

    const Vector3 p = cam.WorldToScreenPoint(partAt);
    heroine.FireNet(Vector2{p.x, p.y});
    SilkBehaviour* web = heroine.nowNet();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->forecastTarget.Get(), part);
    const Vector3 wanted = (partAt - heroine.attackPos->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(web->moveDirVector3.normalized(), wanted), 0.995f);
    heroine.DestroyNet();
}

TEST_F(PlayerControlTest, AShotIntoEmptySpaceGoesAtTheDepthOfTheNearestEnemyElseEight) {
    PlayerControl& heroine = *player();
    CombatPostion& first = *heroine.CombatList.at(0).Get();
    CombatPostion& second = *heroine.CombatList.at(1).Get();
    engine::Camera& cam = *heroine.came.Get();
    // Two bare enemies in place of the level's own: a near one at the first position and a far
    // one at the second.
    ClearTheFights();
    auto enemyAt = [this](CombatPostion& position, const char* marker) {
        engine::SceneObject& object = *scene.CreateObject(marker, &position.transform());
        object.transform().SetLocalPosition({0, 0, 9});
        Enemy* e = object.AddComponent<Enemy>();
        e->head = object.CreateChild("Head");
        e->head->transform().SetLocalPosition({0, 1.6f, 0});
        position.enemyList.emplace_back(e);
        return e;
    };
    Enemy* nearEnemy = enemyAt(first, "Enemy1");
    Enemy* farEnemy = enemyAt(second, "Enemy1");
    auto depthOf = [&](Enemy* e) { return cam.WorldToScreenPoint(e->transform().position()).z; };

    struct Case {
        const char* what;
        bool nearAlive, nearCoins, farAlive;
        Enemy* expected;
    };
    const Case cases[] = {
        {"both count: the nearer one", true, true, true, nearEnemy},
        {"the near one is dead", false, true, true, farEnemy},
        {"the near one has dropped its coins", true, false, true, farEnemy},
        {"nobody counts", false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nearEnemy->living = c.nearAlive;
        nearEnemy->isShowGold = c.nearCoins;
        farEnemy->living = c.farAlive;
        engine::SceneObject* head = nullptr;
        const float depth = heroine.FindTheNearestEnemyZ(head);
        if (c.expected) {
            EXPECT_NEAR(depth, depthOf(c.expected), 1e-3f);
            EXPECT_EQ(head, c.expected->head.Get());
        } else {
            EXPECT_EQ(depth, PlayerControl::kDefaultShotDepth);
            EXPECT_EQ(head, nullptr);
        }
    }

    // With nobody left, a shot at the sky points at the screen point 8 units deep.
    heroine.canAttack = true;
    heroine.FireNet(kSky);
    SilkBehaviour* web = heroine.nowNet();
    ASSERT_NE(web, nullptr);
    const Vector3 target = cam.ScreenToWorldPoint(Vector3(kSky.x, kSky.y, 8.0f));
    const Vector3 wanted = (target - heroine.attackPos->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(web->moveDirVector3.normalized(), wanted), 0.9999f);
    EXPECT_NEAR(cam.WorldToScreenPoint(target).z, 8.0f, 1e-3f);
}

TEST(PlayerControlTurn, SnapsAnglesNearZeroAndAHalfTurnAndClampsTheDuration) {
    struct Snap {
        float in, out;
    };
    const Snap snaps[] = {{0.5f, 0},   {-0.9f, 0},   {1.0f, 0}, {179.2f, 180}, {-180.7f, 180},
                          {359.5f, 0}, {-359.2f, 0}, {90, 90},  {-45, -45},    {1.5f, 1.5f}};
    for (const Snap& s : snaps) {
        EXPECT_EQ(PlayerControl::SnapAngle(s.in), s.out) << s.in;
    }
    struct Turn {
        float a, b, seconds;
    };
    const Turn turns[] = {
        {0.5f, 359.5f, 0},     // both snap to 0: no turn at all
        {179.2f, -180.7f, 0},  // both a half turn
        {0, 10, 0.2f},         // 10 degrees at 50 degrees a second
        {0, 90, 0.7f},         // clamped to 0.7 s
        {180, 0.8f, 0.7f},     // 180 against a snapped 0, clamped
        {20, 45, 0.5f},
    };
    for (const Turn& t : turns) {
        EXPECT_NEAR(PlayerControl::PositionTurnSeconds(t.a, t.b), t.seconds, 1e-5f)
            << t.a << " -> " << t.b;
    }
}

// Every listed level puts its heroine at the start and sends her through all of its positions,
// each with a stand point; the first levels include a jump.
TEST_F(PlayerControlTest, EveryLevelWiresItsHeroineToItsPositions) {
    const std::vector<std::string>& paths = levels().levelOrder->levelObPathList;
    ASSERT_GE(paths.size(), 3u);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        auto level = engine::Resources::Load<engine::Template>(paths[i]);
        ASSERT_TRUE(level);
        const engine::Transform& root = level->root().transform();
        const engine::Transform* start = root.Find("PlayerStart");
        const engine::Transform* heroine = root.Find("Player");
        ASSERT_TRUE(start && heroine);
        EXPECT_EQ(heroine->position(), start->position());
        const auto* control = heroine->gameObject().GetComponent<PlayerControl>();
        ASSERT_NE(control, nullptr);

        std::vector<const CombatPostion*> positions;
        for (const engine::Transform* child : root.children()) {
            if (child->gameObject().name().rfind("CombatPos", 0) != 0) continue;
            positions.push_back(child->gameObject().GetComponent<CombatPostion>());
            ASSERT_NE(positions.back(), nullptr) << child->gameObject().name();
        }
        ASSERT_EQ(control->CombatList.size(), positions.size()) << "every position is visited";
        int jumps = 0;
        float lastZ = -INFINITY;
        for (size_t k = 0; k < positions.size(); ++k) {
            const CombatPostion* p = control->CombatList[k].Get();
            EXPECT_EQ(p, positions[k]) << "in the order of the level";
            ASSERT_TRUE(p && p->playerPos);
            const float z = p->playerPos->transform().position().z;
            EXPECT_GT(z, lastZ) << "each stand point lies further along the level";
            lastZ = z;
            if (p->playerJumpStartPos && p->playerJumpEndPos) {
                ++jumps;
                EXPECT_LT(p->playerJumpStartPos->transform().position().z,
                          p->playerJumpEndPos->transform().position().z);
            }
        }
        if (i < 3) {
            EXPECT_GE(jumps, 1) << "the first levels teach the jump";
        }
        if (i == 0) {
            EXPECT_LE(positions.size(), 3u) << "level 1 is short";
        }
        const CombatPostion* last = positions.back();
        EXPECT_EQ(last->transform().childCount(), 1) << "the last position is the finish";
    }
}

TEST_F(PlayerControlTest, TheWholeLevelIsWalkedAndJumpedToTheWin) {
    ClearTheFights();
    PlayerControl& heroine = *player();
    engine::Transform& model = heroine.body->transform();
    EXPECT_NEAR(Quaternion::Angle(model.localRotation(), Quaternion::Euler(0, 180, 0)), 0, 0.01f)
        << "she faces the camera before the first tap";
    ASSERT_EQ(heroine.CombatList.size(), 3u);

    Tap(kSky);
    EXPECT_FALSE(heroine.first);
    EXPECT_TRUE(heroine.canAttack) << "level 1 without a help cut-in goes on at once";
    EXPECT_NEAR(Quaternion::Angle(model.localRotation(), Quaternion::identity()), 0, 0.01f);
    EXPECT_EQ(heroine.combatListIndex, 0);
    EXPECT_TRUE(heroine.isMoving);
    EXPECT_TRUE(animator().GetBool("isMove"));
    Frames(30);
    EXPECT_LT(Vector3::Distance(heroine.came->transform().localPosition(),
                                PlayerControl::kPlayCameraPosition),
              1e-4f)
        << "the camera moved behind her";

    // She reaches each position in turn; the second is a jump over the brook.
    auto standOf = [&](int i) {
        return heroine.CombatList[static_cast<size_t>(i)]->playerPos->transform().position();
    };
    ASSERT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));
    EXPECT_LT(Vector3::Distance(heroine.transform().position(), standOf(0)), 0.01f);

    ASSERT_TRUE(RunUntil([&] { return heroine.isJumping; }, 300)) << "she leaps";
    EXPECT_EQ(heroine.combatListIndex, 1);
    const Bezier& curve = *heroine.GetComponent<Bezier>();
    const CombatPostion& second = *heroine.CombatList[1].Get();
    EXPECT_LT(Vector3::Distance(curve.p0, second.playerJumpStartPos->transform().position()),
              0.01f);
    EXPECT_EQ(curve.p2, second.playerJumpEndPos->transform().position());
    EXPECT_NEAR(curve.p1.y, (curve.p0.y + curve.p2.y) / 2 + 6, 1e-4f) << "an arc of height 6";
    float highest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, heroine.transform().position().y);
            return !heroine.isJumping;
        },
        90));
    EXPECT_NEAR(highest, 3, 0.1f) << "the curve's top, half its control height";
    ASSERT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));
    EXPECT_LT(Vector3::Distance(heroine.transform().position(), standOf(1)), 0.01f);
    EXPECT_FALSE(game().GetGameOver());

    ASSERT_TRUE(RunUntil([&] { return game().GetGameOver(); }, 400)) << "she walks on to the end";
    EXPECT_EQ(heroine.combatListIndex, 2);
    EXPECT_LT(Vector3::Distance(heroine.transform().position(), standOf(2)), 0.01f);
    EXPECT_TRUE(animator().GetBool("isDance"));
    EXPECT_FALSE(animator().GetBool("isMove"));
    EXPECT_TRUE(game().success());
    EXPECT_EQ(SaveKeys::Level.Read(), 2) << "the level number went up";
    EXPECT_TRUE(heroine.living);
}

// Kill mode: faster, the aura, the pulsing red tint, the position emptied; its head shots come
// 0.4 s apart, 2 at an enemy and 6 at a boss.
TEST_F(PlayerControlTest, KillModeSpeedsHerUpTintsHerAndFiresTwoShotsOrSixAtABoss) {
    PlayerControl& heroine = *player();
    Tap(kSky);
    CombatPostion& here = *heroine.CombatList.at(0).Get();
    here.enemyNumber = 4;
    engine::Renderer& suit =
        *heroine.body->GetComponentInChildren<engine::HumanoidCharacter>()->bodyRenderer();
    const engine::Color plain = suit.material()->color();

    heroine.SetIsInKillMode(true);
    EXPECT_EQ(heroine.moveSpeed, 4.2f);
    EXPECT_EQ(animator().speed, 2.0f);
    EXPECT_TRUE(heroine.killModeEffect->activeSelf());
    EXPECT_EQ(here.enemyNumber, 0);
    Frames(18);  // 0.3 s: the tint has reached its red
    const engine::Color red = suit.material()->color();
    EXPECT_NEAR(red.r, 0.8207547f, 0.02f);
    EXPECT_NEAR(red.g, 0.163935f, 0.02f);
    EXPECT_NE(red.g, plain.g);
    Frames(18);  // and back: it pulses
    EXPECT_NEAR(suit.material()->color().g, plain.g, 0.02f);

    heroine.SetIsInKillMode(false);
    EXPECT_EQ(heroine.moveSpeed, 3.5f);
    EXPECT_EQ(animator().speed, 1.0f);
    EXPECT_FALSE(heroine.killModeEffect->activeSelf());

    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "a boss" : "an enemy");
        engine::SceneObject* target = scene.CreateObject(boss ? "Boss" : "Enemy");
        target->transform().SetPosition(heroine.transform().position() + Vector3(0, 0, 6));
        Enemy* e = target->AddComponent<Enemy>();
        e->isBoss = boss;
        e->head = target->CreateChild("Head");
        e->head->transform().SetLocalPosition({0, 1.6f, 0});
        const int shots = boss ? 6 : 2;
        const size_t before = WebsHandedOut();
        heroine.KillMode(e);
        EXPECT_EQ(WebsHandedOut(), before + 1) << "the first shot at once";
        EXPECT_EQ(heroine.nowNet(), nullptr) << "head shots are not held";
        Frames(23);  // 0.38 s
        EXPECT_EQ(WebsHandedOut(), before + 1);
        Frames(24 * (shots - 1));
        EXPECT_EQ(WebsHandedOut(), before + static_cast<size_t>(shots));
        Frames(60);
        EXPECT_EQ(WebsHandedOut(), before + static_cast<size_t>(shots)) << "and no more";
    }
}

// The skill: nothing below a full gauge; a full one is spent even with nobody in reach; the
// volley goes at the living heads of the current position, else of the next one.
TEST_F(PlayerControlTest, TheSkillSpendsAFullGaugeAndVolleysAtTheHeadsInReach) {
    ClearTheFights();
    PlayerControl& heroine = *player();
    CombatPostion& here = *heroine.CombatList.at(0).Get();
    CombatPostion& next = *heroine.CombatList.at(1).Get();
    here.enemyNumber = 5;  // she stays at the first position
    Tap(kSky);
    ASSERT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));

    auto enemyWithHead = [&](CombatPostion& position, Vector3 offset, bool living) {
        engine::SceneObject* body = scene.CreateObject("Enemy", &position.transform());
        body->transform().SetPosition(heroine.transform().position() + offset);
        Enemy* e = body->AddComponent<Enemy>();
        e->living = living;
        e->combatPostion = &position;
        engine::SceneObject* head = body->CreateChild("Head");
        head->SetTag("Head");
        head->SetLayer(engine::LayerMask::NameToLayer("EnemyMaster"));
        head->transform().SetLocalPosition({0, 1.6f, 0});
        head->AddComponent<engine::SphereCollider>()->radius = 0.15f;
        head->AddComponent<RagdollPartBehaviour>()->enemy = e;
        e->head = head;
        position.enemyList.emplace_back(e);
        return head;
    };
    auto aimedHeads = [&](size_t from) {
        std::set<engine::SceneObject*> heads;
        ObjectPool* pool =
            ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::Silk].Get();
        for (size_t i = from; i < pool->spawnPoolList.size(); ++i) {
            heads.insert(
                pool->spawnPoolList[i]->GetComponent<SilkBehaviour>()->forecastTarget.Get());
        }
        return heads;
    };
    auto fill = [&](int points) {
        game().isCollectSkillProgress = true;
        game()._skillProgress = points;
    };
    const int need = game().skillNeed;

    fill(need - 1);
    size_t before = WebsHandedOut();
    EventManager::Broadcast(EventID::PlayerSkill);
    Frames(30);
    EXPECT_EQ(game().skillProgress(), need - 1) << "too few points: nothing happens";
    EXPECT_EQ(WebsHandedOut(), before);

    fill(need);
    EventManager::Broadcast(EventID::PlayerSkill);
    Frames(30);
    EXPECT_EQ(game()._skillProgress, 0) << "spent, though nobody is in reach";
    EXPECT_EQ(WebsHandedOut(), before);

    engine::SceneObject* nextHead = enemyWithHead(next, {2, 0, 20}, true);
    engine::SceneObject* a = enemyWithHead(here, {-1, 0, 6}, true);
    engine::SceneObject* b = enemyWithHead(here, {1, 0, 7}, true);
    enemyWithHead(here, {0, 0, 8}, false);
    Frames(2);  // the colliders join the physics world
    fill(need);
    before = WebsHandedOut();
    EventManager::Broadcast(EventID::PlayerSkill);
    Frames(1);
    EXPECT_EQ(animator().currentStateName(), "Jump") << "she spins up for the volley";
    Frames(11);  // 0.2 s
    EXPECT_EQ(WebsHandedOut(), before) << "the volley waits 0.3 s";
    Frames(8);
    EXPECT_EQ(aimedHeads(before), (std::set<engine::SceneObject*>{a, b}))
        << "the living heads here, not the dead one nor the next position's";
    EXPECT_EQ(heroine.nowNet(), nullptr);

    a->GetComponent<RagdollPartBehaviour>()->enemy->living = false;
    b->GetComponent<RagdollPartBehaviour>()->enemy->living = false;
    Frames(130);  // the gauge takes points again 2 s after it was spent
    fill(need);
    before = WebsHandedOut();
    EventManager::Broadcast(EventID::PlayerSkill);
    Frames(20);
    EXPECT_EQ(aimedHeads(before), (std::set<engine::SceneObject*>{nextHead}))
        << "nobody left here: the next position's heads";
}

// The camera rides under the heroine; rebuilding her level (the R key) must not take it along.
TEST_F(PlayerControlTest, ARebuiltLevelHandsTheCameraToTheNewHeroine) {
    Frames(1);
    const engine::Ref<PlayerControl> before(player());
    ASSERT_EQ(before->came->transform().parent(), &before->transform());
    PressKey(engine::KeyCode::R);
    Frames(1);
    PlayerControl* after = player();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(before.Get()) << "the old heroine is gone";
    ASSERT_NE(after->came.Get(), nullptr);
    EXPECT_EQ(after->came->transform().parent(), &after->transform());
    EXPECT_LT(Vector3::Distance(after->came->transform().position(),
                                after->cameraTra->transform().position()),
              1e-4f)
        << "at the intro pose again";
}

TEST_F(PlayerControlTest, TwoHitPointsAndTheSecondBlowLosesTheLevel) {
    struct Case {
        const char* what;
        std::vector<int> blows;
    };
    const Case cases[] = {{"two hits of 1", {1, 1}}, {"a bullet, then a blow of 2", {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels().ShowLevel(-1);
        Frames(1);
        PlayerControl& heroine = *player();
        ASSERT_EQ(heroine.hp, 2);
        ASSERT_NE(heroine.came.Get(), nullptr) << "the camera outlived the level before";
        EXPECT_EQ(heroine.came->transform().parent(), &heroine.transform());
        EventManager::Broadcast<int>(EventID::PlayerReduceHp, c.blows[0]);
        EXPECT_TRUE(heroine.living);
        EXPECT_EQ(heroine.hp, 1);
        EXPECT_FALSE(game().GetGameOver());
        Frames(1);
        EXPECT_EQ(animator().currentStateName(), "Damage");

        EventManager::Broadcast<int>(EventID::PlayerReduceHp, c.blows[1]);
        EXPECT_FALSE(heroine.living);
        EXPECT_TRUE(animator().GetBool("isDie"));
        EXPECT_TRUE(game().GetGameOver());
        EXPECT_TRUE(game().fail());
        EXPECT_EQ(SaveKeys::Level.Read(), 1) << "a loss keeps the level";
        Frames(2);
        EXPECT_EQ(animator().currentStateName(), "Death");
    }
}

// The heroine against real enemies: the thug of level 1's first fight, and a second thug of
// the same template placed further back in that fight.
class RealEnemyTest : public PlayerControlTest {
protected:
    static constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

    void SetUp() override {
        PlayerControlTest::SetUp();
        CombatPostion& here = *player()->CombatList.at(0).Get();
        ASSERT_FALSE(here.enemyList.empty()) << "level 1 opens with a fight";
        nearThug_ = here.enemyList.front().Get();
        farThug_ = Place(here, Vector3(-1.6f, 0, 11));
        ASSERT_TRUE(nearThug_ && farThug_);
        Frames(1);  // the new one wakes and builds its ragdoll
        for (Enemy* e : {nearThug_, farThug_}) {
            ASSERT_TRUE(e->head && e->hips && e->ragdoll) << "the ragdoll has its head and hips";
        }
    }
    Enemy* Place(CombatPostion& position, Vector3 at) {
        auto thug = engine::Resources::Load<engine::Template>(kThug);
        if (!thug) return nullptr;
        engine::SceneObject* object =
            thug->Instantiate(at, Quaternion::Euler(0, 180, 0), &position.transform());
        Enemy* e = object->GetComponent<Enemy>();
        e->combatPostion = &position;
        position.enemyList.emplace_back(e);
        position.enemyNumber += 1;
        return e;
    }
    // The first tap, the walk to the first position and the turn to face the fight.
    void ArriveAtTheFight() {
        Tap(kSky);
        game().playerIsCanAttack = true;
        ASSERT_TRUE(RunUntil([&] { return !player()->isMoving; }, 120));
        Frames(45);
    }
    Vector2 PixelOf(const Vector3& world) {
        const Vector3 p = player()->came->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::SceneObject* Part(Enemy& e, int muscle) {
        engine::RagdollMuscle* m = e.ragdoll->muscle(muscle);
        return m ? m->gameObject.Get() : nullptr;
    }

    Enemy* nearThug_ = nullptr;
    Enemy* farThug_ = nullptr;
};

TEST_F(RealEnemyTest, ATapOnTheHeadFiresAWebThatHitsTheHead) {
    ArriveAtTheFight();
    PlayerControl& heroine = *player();
    engine::SceneObject* head = nearThug_->head.Get();
    const Vector2 at = PixelOf(head->transform().position());
    Press(at);
    SilkBehaviour* web = heroine.nowNet();
    ASSERT_NE(web, nullptr);
    Release(at);  // a tap: the web flies on by itself
    EXPECT_EQ(web->forecastTarget.Get(), head) << "the ray under the finger found the head part";
    ASSERT_TRUE(RunUntil([&] { return web->isHit; }, 40)) << "the web reaches the head";
    EXPECT_EQ(web->hitTargetEnemy.Get(), nearThug_);
    EXPECT_EQ(web->hitPos.Get(), head);
    EXPECT_FALSE(nearThug_->living) << "a web in the face defeats at once";
    EXPECT_TRUE(farThug_->living);
}

// Holding on a hit grabs the thug, a drag carries him after the finger, the release throws him
// away from the camera.
TEST_F(RealEnemyTest, HoldingGrabsTheEnemyADragMovesItAndTheReleaseThrowsIt) {
    ArriveAtTheFight();
    PlayerControl& heroine = *player();
    engine::Camera& cam = *heroine.came.Get();
    engine::RigidBody& hips = *nearThug_->hips.Get();
    const Vector2 at = PixelOf(Part(*nearThug_, 1)->transform().position());  // the spine
    Press(at);
    SilkBehaviour* web = heroine.nowNet();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(RunUntil([&] { return web->isHit; }, 40));
    EXPECT_EQ(web->hitTargetEnemy.Get(), nearThug_);
    Frames(1);
    EXPECT_TRUE(nearThug_->beingControlled) << "held by the web";
    EXPECT_TRUE(nearThug_->living) << "a body hit is not a face hit";

    const Vector3 before = cam.WorldToScreenPoint(hips.position());
    const Vector2 up{at.x + 80, at.y + 200};
    for (int i = 0; i < 25; ++i) {
        engine::Input::BeginFrame();
        engine::Input::PointerMove(up.x, up.y);
        Step();
    }
    const Vector3 dragged = cam.WorldToScreenPoint(hips.position());
    EXPECT_GT(dragged.y, before.y + 80) << "he rose after the finger";
    EXPECT_GT(dragged.x, before.x + 20);

    Release(up);
    EXPECT_EQ(heroine.nowNet(), nullptr);
    EXPECT_FALSE(nearThug_->beingControlled) << "let go";
    const Vector3 away = (hips.position() - cam.transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(hips.velocity(), away), 1.0f) << "thrown away from the camera";
}

TEST_F(RealEnemyTest, TheNearestLivingEnemyGivesTheShotDepthAndTheHead) {
    ArriveAtTheFight();
    PlayerControl& heroine = *player();
    engine::Camera& cam = *heroine.came.Get();
    auto depthOf = [&](Enemy* e) { return cam.WorldToScreenPoint(e->myRigidbody->position()).z; };
    engine::SceneObject* head = nullptr;
    float depth = heroine.FindTheNearestEnemyZ(head);
    EXPECT_EQ(head, nearThug_->head.Get());
    EXPECT_NEAR(depth, depthOf(nearThug_), 1e-3f);
    EXPECT_GT(depth, 2.0f) << "in front of the camera, metres deep";

    // The near one is defeated by a web in the face: the far one is next.
    Tap(PixelOf(nearThug_->head->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return !nearThug_->living; }, 40));
    depth = heroine.FindTheNearestEnemyZ(head);
    EXPECT_EQ(head, farThug_->head.Get());
    EXPECT_NEAR(depth, depthOf(farThug_), 1e-3f);
}

TEST_F(RealEnemyTest, TheSkillVolleyDefeatsEveryThugOfTheFight) {
    ArriveAtTheFight();
    game().isCollectSkillProgress = true;
    game()._skillProgress = game().skillNeed;
    EventManager::Broadcast(EventID::PlayerSkill);
    ASSERT_TRUE(RunUntil([&] { return !nearThug_->living && !farThug_->living; }, 90))
        << "a web at every head";
    EXPECT_TRUE(player()->living);
}

// Kill mode empties the fight at once, and its head shots defeat the thugs still listed there
// without a single tap.
TEST_F(RealEnemyTest, KillModeShootsTheThugsOfTheFightWithoutATap) {
    ArriveAtTheFight();
    player()->SetIsInKillMode(true);
    ASSERT_TRUE(RunUntil([&] { return !nearThug_->living && !farThug_->living; }, 120));
    EXPECT_TRUE(player()->living);
}

// Pictures of the heroine on a portrait headless window.
class HeroPictureTest : public testsupport::WithGameWindow<PlayerControlTest, 540, 960> {
protected:
    // Draws a frame as the app does; keeps it as <name>.png in the folder SILK_HERO_PICTURE
    // names, when set.
    std::vector<uint8_t> Draw(const char* name) {
        std::vector<uint8_t> pixels = DrawFrame();
        if (auto file = testsupport::PictureFile("SILK_HERO_PICTURE", std::string(name) + ".png")) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(*file, kWidth, kHeight));
        }
        return pixels;
    }
    // Pixels of her violet suit in the rectangle (x, y from the top-left).
    static int SuitPixels(const std::vector<uint8_t>& p, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                n += p[i + 2] > 150 && p[i + 2] > p[i + 1] + 60 && p[i] > p[i + 1] + 30;
            }
        }
        return n;
    }
};

TEST_F(HeroPictureTest, AtTheStartSheFacesTheCameraUnderThePrompt) {
    Frames(2);
    const std::vector<uint8_t> pixels = Draw("hero_start");
    EXPECT_TRUE(GameingPannel::Panel()->startTipShowing());
    // She stands in the middle of the picture, head and body.
    EXPECT_GT(SuitPixels(pixels, 170, 200, 370, 420), 5000) << "her hooded head and shoulders";
    EXPECT_GT(SuitPixels(pixels, 170, 420, 370, 700), 8000) << "her body";
    EXPECT_LT(SuitPixels(pixels, 0, 0, 540, 150), 100) << "the sky above her";
}

TEST_F(HeroPictureTest, FromBehindAtAPositionAndMidJump) {
    ClearTheFights();
    PlayerControl& heroine = *player();
    Tap(kSky);
    ASSERT_TRUE(RunUntil([&] { return !heroine.isMoving; }, 120));
    const std::vector<uint8_t> play = Draw("hero_play");
    EXPECT_GT(SuitPixels(play, 0, 560, 540, 960), 3000) << "at a position: her back, low";
    EXPECT_LT(SuitPixels(play, 0, 150, 540, 400), 200) << "and the level above her";

    ASSERT_TRUE(RunUntil([&] { return heroine.isJumping; }, 400));
    ASSERT_TRUE(RunUntil([&] { return heroine.transform().position().y > 2.5f; }, 60));
    const std::vector<uint8_t> pixels = Draw("hero_jump");
    EXPECT_GT(SuitPixels(pixels, 0, 300, 540, 960), 3000) << "her back in the lower half";
}

}  // namespace
}  // namespace flowtest
