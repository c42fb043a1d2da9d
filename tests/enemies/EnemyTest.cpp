// The enemy's own behaviour: the blast (Detonate) on a bare enemy, and, on the shipped thug in
// a small level (ground on "Groud", one combat position with its stand point per lane), the
// set-up by level, hit points and death, the coins and countdown paid once, the ground test,
// the grab, the melee blow and the walk up to the heroine.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/tween/TweenManager.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "support/TempDir.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A bare physics scene with no level or managers set up. The data directory is pointed at a
// temporary folder for the length of each test, so nothing is written among real saved data.
class EnemyDetonateTest : public engine::physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine::DataDirectory::SetOverride(data_.Path());
        // Prefs is closed after the directory changes here and before it changes back in TearDown,
        // so what it holds open for one directory is not carried over to the other.
        engine::Prefs::Close();
    }
    void TearDown() override {
        // Tweens go before the scene is cleared, because a running tween may still act on objects
        // that Clear destroys.
        engine::TweenManager::Get().KillAll();
        scene_.Clear();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        PhysicsFixture::TearDown();
    }
    // A member, so the folder exists before SetUp names it and is removed only after TearDown has
    // dropped the override.
    testsupport::TempDir data_{"silk-enemy-blast"};
};

// Checks the blast as a force of 1000 that fades linearly to nothing at 20 m, acts for one physics
// step and is divided by the hips' mass. From behind at hip height the centre is (0, 0, -2) and
// the nearest box point (0, 0.8, -0.2), 1.97 m away; the force is 1000 * (1 - 1.97 / 20), about
// 901, so the speed is about 90 times the step length.
TEST_F(EnemyDetonateTest, TheBlastKillsAndThrowsTheHipsAwayFromBelowItsCentre) {
    // `half` is half the edge of the hips' box: a 0.4 m cube centred 1 m up, spanning 0.8 to 1.2
    // in height.
    const float hipsMass = 10, half = 0.2f;
    const Vector3 hipsAt{0, 1, 0};
    const struct Case {
        const char* name;
        Vector3 explosionPos;
    } cases[] = {
        {"from behind at hip height", {0, 1, -2}},
        {"from the right, above", {3, 2.5f, 0}},
        {"from far ahead", {0, 1, 15}},
        {"beyond the reach", {0, 1, 40}},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 100;  // far apart, so earlier cases do not meet
        // The expectations below are worked out as if the enemy stood at the origin; the offset is
        // added only to what is placed in or read from the world.
        const Vector3 offset{lane, 0, 0};
        SceneObject* root = scene_.CreateObject("Grunt");
        auto* enemy = root->AddComponent<Enemy>();
        SceneObject* hips = Box("hips", hipsAt + offset, {2 * half, 2 * half, 2 * half}, hipsMass,
                                &root->transform());
        // Without gravity, the velocity read after the step comes from the blast alone.
        Body(hips).SetUseGravity(false);
        enemy->hips = &Body(hips);
        // A ragdoll without a skeleton to build: only its state is looked at.
        auto* ragdoll = scene_.CreateObject("Ragdoll", &root->transform())
                            ->AddComponent<engine::ActiveRagdoll>();
        ragdoll->SetEnabled(false);
        enemy->ragdoll = ragdoll;
        Step();

        enemy->Detonate(1000, c.explosionPos + offset);
        // State and `living` are checked before the next step: the death happens inside Detonate,
        // only the push needs the physics to run.
        EXPECT_EQ(ragdoll->state, engine::RagdollState::Dead);
        EXPECT_FALSE(enemy->living);
        // Exactly one step, because the expected speed is one step's worth of force; a second step
        // would let other effects change it.
        Step();

        // The push acts at the hips' box point nearest the centre, 1 m below the blast.
        const Vector3 centre = c.explosionPos - Vector3::up();
        // Clamping the centre to the box on each axis gives the nearest point of an axis-aligned
        // box. It holds because the hips have not turned before the push.
        const Vector3 nearest{std::clamp(centre.x, hipsAt.x - half, hipsAt.x + half),
                              std::clamp(centre.y, hipsAt.y - half, hipsAt.y + half),
                              std::clamp(centre.z, hipsAt.z - half, hipsAt.z + half)};
        const float distance = Vector3::Distance(nearest, centre);
        // The max covers the last case: its centre is about 39.8 m from the box, which would make
        // the factor about -0.99 and pull the hips inward, so no push at all is expected.
        const float expectedSpeed =
            std::max(0.0f, 1000 * (1 - distance / 20)) * engine::Time::fixedDeltaTime() / hipsMass;
        const Vector3 velocity = Body(hips).velocity();
        // The tolerance is 5 percent of the speed plus a small constant, so that the case
        // expecting zero still has some room.
        EXPECT_NEAR(velocity.magnitude(), expectedSpeed, 0.05f * expectedSpeed + 1e-3f);
        // A speed of zero has no direction to compare, so the case out of reach skips this.
        if (expectedSpeed > 0) {
            const Vector3 away = (nearest - centre).normalized();
            // A dot product of 0.98 allows about 11 degrees between the push and the line away
            // from the centre.
            EXPECT_GT(Vector3::Dot(velocity.normalized(), away), 0.98f);
        }
        // The blast's centre is left as a marker under the enemy.
        engine::Transform* marker = root->transform().Find("explosionPos");
        ASSERT_NE(marker, nullptr);
        EXPECT_LT(Vector3::Distance(marker->position(), centre + offset), 1e-4f);
    }
}

// ---- the shipped thug in a small level ---------------------------------------------------------

constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

// A running game in small: the game and level managers, a listener that adds up the damage dealt
// to the heroine, and helpers that build lanes, thugs and webs. The tests drive it by frames of
// fixed length instead of by the clock.
class EnemyLevelTest : public engine::physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine::DataDirectory::SetOverride(data_.Path());
        engine::Prefs::Close();
        game_ = GameManager::KelInstance();
        // The level manager every running level has (it holds the level number); with no
        // level list it builds nothing.
        levels_ = LevelManager::KelInstance();
        // One frame with only the managers in the scene, before any level object is built.
        Step();
        listener_ = scene_.CreateObject("Heroine");
        // Damage is added up, so a test that wants one blow on its own sets `damage_` back to 0
        // first.
        hurt_ = std::make_unique<CallBack<int>>(*listener_, [this](int n) { damage_ += n; });
        EventManager::AddListener(EventID::PlayerReduceHp, *hurt_);
    }
    void TearDown() override {
        // Taken off the event while both the callback and its owner object still exist; the
        // callback captures this fixture and must not be called once the test is over.
        EventManager::RemoveListener(EventID::PlayerReduceHp, *hurt_);
        engine::TweenManager::Get().KillAll();
        scene_.Clear();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        PhysicsFixture::TearDown();
    }

    /// One lane of a level: a level root named `levelName` (the running copy's name), a
    /// position whose stand point is at `at`, ground under it when `ground` is a layer name.
    struct Lane {
        // Plain pointers into the scene: the objects belong to it and are gone after
        // scene_.Clear().
        LevelBehaviour* level;
        CombatPostion* position;
        SceneObject* standPoint;
    };
    Lane MakeLane(Vector3 at, const char* levelName = "Meadow_1(Clone)",
                  const char* ground = "Groud") {
        SceneObject* root = scene_.CreateObject(levelName);
        auto* level = root->AddComponent<LevelBehaviour>();
        // One enemy is left to beat, so a counted death brings the number to 0 and a second count
        // would show as a different number.
        level->SetResidueEnemyNum(1);
        if (ground) {
            // The box is 1 m thick and centred half a metre down, so its top is level with the
            // stand point. It is 40 m wide, which leaves a 10 m gap between lanes placed 50 m
            // apart, so a lane without ground has nothing from its neighbours under it.
            SceneObject* floor =
                Box("Ground", at + Vector3{0, -0.5f, 0}, {40, 1, 40}, 0, &root->transform());
            floor->SetLayer(engine::LayerMask::NameToLayer(ground));
        }
        SceneObject* pos = scene_.CreateObject("CombatPos1", &root->transform());
        pos->transform().SetPosition(at);
        auto* position = pos->AddComponent<CombatPostion>();
        SceneObject* stand = scene_.CreateObject("PlayerPos", &pos->transform());
        // The stand point sits on the position itself, so distances measured from either are the
        // same.
        stand->transform().SetPosition(at);
        position->playerPos = stand;
        return {level, position, stand};
    }

    /// A thug of the position, `ahead` metres in front of the stand point, facing it as the
    /// levels place enemies.
    Enemy* AddThug(const Lane& lane, float ahead) {
        // Gives null when the thug cannot be loaded, which is why the tests assert on the result
        // before using it.
        auto thug = engine::Template::Load(kThug);
        if (!thug) return nullptr;
        const Vector3 at = lane.standPoint->transform().position() + Vector3{0, 0, ahead};
        // The thug is made a child of the combat position, the one it is expected to report as its
        // own and to be counted in. Turned by 180 degrees it looks down the z axis, back at the
        // stand point.
        SceneObject* copy = thug->Instantiate(at, engine::Quaternion::Euler(0, 180, 0),
                                              &lane.position->transform());
        return copy ? copy->GetComponent<Enemy>() : nullptr;
    }

    /// Frames of a fixed real length: deaths slow the game clock (and its physics step) for a
    /// moment, so the frame cannot follow the step.
    static constexpr float kFrame = 0.02f;
    // Hides the base fixture's Step: here one step is one frame of kFrame seconds, however many
    // physics steps that turns out to be.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_.Tick(kFrame);
    }
    /// Frames for `seconds` of real time.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    /// Runs frames until `done` or `seconds` pass; whether it was done.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        // The condition is tested before each frame, so one that already holds costs no time and
        // the run stops on the first frame that meets it. The last call covers the final frame.
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    /// A web shot as the pool hands it out: its hits deal its ATK.
    SceneObject* Web() {
        auto silk = engine::Template::Load("Player/Silk");
        // Made 50 m below the lanes, where it touches nothing; the tests hand it to ReduceHp
        // themselves instead of letting it fly.
        return silk ? silk->Instantiate(Vector3{0, -50, 0}, engine::Quaternion::identity())
                    : nullptr;
    }

    static SceneObject* Part(Enemy& enemy, int muscle) {
        // Null when the ragdoll has no muscle of that number. Number 0 is the hips.
        engine::RagdollMuscle* m = enemy.ragdoll->muscle(muscle);
        return m ? m->gameObject.Get() : nullptr;
    }

    testsupport::TempDir data_{"silk-enemy-data"};
    GameManager* game_ = nullptr;
    LevelManager* levels_ = nullptr;
    SceneObject* listener_ = nullptr;
    // Held by pointer because it needs its owner object, which exists only once SetUp has run.
    std::unique_ptr<CallBack<int>> hurt_;
    int damage_ = 0;  ///< hit points the heroine was told to lose
};

// Each row gives the level's name and number and the boss flag, and what the thug should make of
// them on its first frame. The outfit goes with the first part of the name: "Hell_16(Clone)" shows
// "Hell_Horns". Level 16 gives speed 30, levels 3 and 5 give 25.5. A boss is 1.5 times as large;
// the Harbor boss has 6 hit points, the RedInterior one keeps 3.
TEST_F(EnemyLevelTest, StartDressesAndArmsTheEnemyForItsLevel) {
    const struct Case {
        const char* level;
        int levelNumber;
        bool boss;
        const char* outfit;  // the one decoration shown, or null
        float speed;
        int hp;
        float scale;
    } cases[] = {
        {"Meadow_3(Clone)", 3, false, "Meadow_Cap", 25.5f, 3, 1},
        {"Hell_16(Clone)", 16, false, "Hell_Horns", 30, 3, 1},
        {"Harbor_5(Clone)", 5, true, "Harbor_Bandana", 25.5f, 6, 1.5f},
        {"RedInterior_New2_Level5_Boss(Clone)", 5, true, nullptr, 25.5f, 3, 1.5f},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        levels_->SetLevelNumber(c.levelNumber);
        Lane lane = MakeLane({x += 50, 0, 0}, c.level);
        Enemy* enemy = AddThug(lane, 3);
        ASSERT_NE(enemy, nullptr);
        // Set between the copy being made and its first frame, since the set-up on that frame
        // reads it. The level number and the level's name have to be in place by then too.
        enemy->isBoss = c.boss;
        Step();

        for (const auto& piece : enemy->decoration) {
            // With no outfit given, each decoration must be hidden.
            const bool wanted = c.outfit && piece->name() == c.outfit;
            EXPECT_EQ(piece->activeSelf(), wanted) << piece->name();
        }
        // Both speeds are checked: the one in use and the one kept beside it must start out equal.
        EXPECT_FLOAT_EQ(enemy->moveSpeed, c.speed);
        EXPECT_FLOAT_EQ(enemy->saveSpeed, c.speed);
        EXPECT_EQ(enemy->hp, c.hp);
        EXPECT_FLOAT_EQ(enemy->transform().localScale().x, c.scale);
        EXPECT_EQ(enemy->combatPostion.Get(), lane.position);
        EXPECT_FALSE(enemy->isRemoteAttack) << "the thug fights up close";

        // Every physical part answers for this enemy; the hips and head are the ragdoll's.
        ASSERT_TRUE(enemy->ragdoll->isBuilt());
        // A hit arrives at a single body part, so each part needs the link back to the enemy it
        // belongs to.
        for (engine::RagdollMuscle& m : enemy->ragdoll->muscles()) {
            auto* part = m.gameObject->GetComponent<RagdollPartBehaviour>();
            ASSERT_NE(part, nullptr) << m.name;
            EXPECT_EQ(part->enemy.Get(), enemy) << m.name;
        }
        EXPECT_EQ(enemy->hips.Get(), enemy->ragdoll->muscle(0)->rigidbody.Get());
        ASSERT_NE(enemy->head.Get(), nullptr);
        EXPECT_EQ(enemy->head->name(), "face");
        EXPECT_TRUE(enemy->head->CompareTag("Head"));
    }
}

// The thug starts with 3 hit points and each hit takes 1, so they read 2, 1, 0 and the third hit
// kills. The death is then checked in the counts, the pay, the ragdoll and the look.
TEST_F(EnemyLevelTest, ThreePlainWebHitsKillAndTheDeadLookKeepsTheEnemysTexture) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* enemy = AddThug(lane, 6);
    ASSERT_NE(enemy, nullptr);
    SceneObject* web = Web();
    ASSERT_NE(web, nullptr);
    Step();
    ASSERT_EQ(lane.position->enemyNumber, 1);
    engine::SkinnedMeshRenderer* skin =
        enemy->body->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // Read before the first hit, because death exchanges the material and the texture has to be
    // carried over to the new one.
    const auto ownTexture = skin->material()->mainTexture();
    const int award = game_->currentLevelAward;

    // Arm hits: each knocks the thug about without throwing it off the level.
    const int arms[] = {4, 7, 5};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit + 1);
        // Shows that the death belongs to the third hit and not to an earlier one.
        EXPECT_TRUE(enemy->living) << "still standing before this hit";
        enemy->ReduceHp(web, Part(*enemy, arms[hit]), 1);
        EXPECT_EQ(enemy->hp, 2 - hit);
        // The enemy remembers the web that hit it last.
        EXPECT_EQ(enemy->silkBehaviour->gameObject().id(), web->id());
        Run(0.5f);
    }
    EXPECT_FALSE(enemy->living);
    EXPECT_EQ(lane.position->enemyNumber, 0);
    EXPECT_EQ(lane.level->residueEnemyNum(), 0);
    EXPECT_EQ(game_->currentLevelAward, award + Enemy::kGoldAward);
    EXPECT_FALSE(enemy->isShowGold);
    // The dead are limp and on "Enemy", where webs pass through them.
    EXPECT_FLOAT_EQ(enemy->ragdoll->mappingWeight, 1.0f);
    EXPECT_FLOAT_EQ(enemy->ragdoll->pinWeight, 0.0f);
    EXPECT_EQ(Part(*enemy, 2)->layer(), engine::LayerMask::NameToLayer("Enemy"));
    // The dead material, wearing this thug's own texture.
    EXPECT_EQ(skin->sharedMaterial(), enemy->dieMaterials);
    EXPECT_NE(skin->sharedMaterial(), enemy->initialMaterial);
    EXPECT_EQ(skin->material()->mainTexture(), ownTexture);
    // More than two seconds on, the ragdoll must still be dead: it does not get up again.
    Run(2.1f);
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Dead);
}

// Each row ends the same enemy in two ways, one after the other. Whichever comes first takes the
// enemy off the counts and pays for it; the second must change neither.
TEST_F(EnemyLevelTest, AnEnemyKilledTwiceIsCountedAndPaidOnce) {
    const struct Case {
        const char* name;
        std::function<void(Enemy&)> first, second;
    } cases[] = {
        {"hits to nothing, then a blast",
         [](Enemy& e) {
             // Hits without a web or a body part are accepted and still take their hit points.
             for (int i = 0; i < 3; ++i) e.ReduceHp(nullptr, nullptr, 1);
         },
         [](Enemy& e) { e.Detonate(500, e.transform().position()); }},
        {"blown up twice", [](Enemy& e) { e.Detonate(500, e.transform().position()); },
         [](Enemy& e) { e.Detonate(500, e.transform().position()); }},
        {"frozen, then killed", [](Enemy& e) { e.BeFrozen(); }, [](Enemy& e) { e.Die(); }},
        {"killed, then frozen", [](Enemy& e) { e.Die(); }, [](Enemy& e) { e.BeFrozen(); }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane lane = MakeLane({x += 50, 0, 0});
        Enemy* enemy = AddThug(lane, 6);
        ASSERT_NE(enemy, nullptr);
        Step();
        // The managers are shared by the rows, so coins and drops are compared with their values
        // just before this row's first death.
        const int award = game_->currentLevelAward;
        const int step = game_->i();

        c.first(*enemy);
        // A short pause, so that the second death meets an enemy that is already down and not one
        // still in the same call.
        Run(0.2f);
        c.second(*enemy);
        Run(2.5f);  // past the frozen enemy's delayed countdown
        EXPECT_EQ(lane.position->enemyNumber, 0);
        EXPECT_EQ(lane.level->residueEnemyNum(), 0);
        EXPECT_EQ(game_->currentLevelAward, award + Enemy::kGoldAward);
        EXPECT_EQ(game_->i(), step + 1) << "one coin drop";
        EXPECT_EQ(enemy->enemyFaceControl->nowFaceId, 2) << "the dead face";
    }
}

// The ground is told by its layer, not by whether something holds the enemy up: a floor on "Wall"
// carries it as well as one on "Groud", yet counts as no ground.
TEST_F(EnemyLevelTest, AnEnemyThatLeavesTheGroundDiesAtFullHealthAndIsPutAwayFarBelow) {
    const struct Case {
        const char* name;
        const char* floorLayer;  // null: nothing under it
        bool dies;
    } cases[] = {
        {"standing on the ground", "Groud", false},
        {"over a hole", nullptr, true},
        {"on a floor that is not ground", "Wall", true},
    };
    Enemy* fallen = nullptr;  // the one over the hole
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane lane = MakeLane({x += 50, 0, 0}, "Meadow_1(Clone)", c.floorLayer);
        Enemy* enemy = AddThug(lane, 6);
        ASSERT_NE(enemy, nullptr);
        Step(3);
        EXPECT_EQ(enemy->living, !c.dies);
        // The hit points stay at their starting 3, so this death does not go through ReduceHp.
        EXPECT_EQ(enemy->hp, 3) << "no hit took it";
        if (c.dies) {
            EXPECT_EQ(lane.position->enemyNumber, 0);
            EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Dead);
        }
        // Kept for after the loop; it is already falling while the last row runs.
        if (!c.floorLayer) fallen = enemy;
    }
    // It falls; once it is more than 5 m below the stand point it goes.
    ASSERT_NE(fallen, nullptr);
    // A free fall of 5 m takes about one second. The limit is 4 because a death slows the game
    // clock for a moment.
    EXPECT_TRUE(RunUntil([&] { return !fallen->gameObject().activeSelf(); }, 4));
    // The stand point is at height 0, so 5 m below it is -5.
    EXPECT_LT(fallen->hips->transform().position().y, -5.0f);
}

// While `beingControlled` is set, neither the state of the enemy nor a direct call of Die may end
// it. The death that is due waits until the flag is cleared.
TEST_F(EnemyLevelTest, AGrabbedEnemyAtNoHitPointsDiesOnlyOnceLetGo) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* enemy = AddThug(lane, 6);
    ASSERT_NE(enemy, nullptr);
    Step();
    // What a web's grab does to the enemy it holds.
    enemy->beingControlled = true;
    enemy->HeZero();
    enemy->ragdoll->state = engine::RagdollState::Dead;
    // A full second of frames, so a check made on any of them would have had its chance to kill.
    Run(1);
    EXPECT_TRUE(enemy->living) << "not while held";
    EXPECT_EQ(lane.position->enemyNumber, 1);
    EXPECT_TRUE(enemy->isConfineArm && enemy->isConfineFoot && enemy->isToBeHead)
        << "held, it is wrapped up";
    enemy->Die();
    EXPECT_TRUE(enemy->living) << "no death is taken while held";

    enemy->beingControlled = false;
    // One frame after letting go is enough: the enemy looks for the overdue death by itself, with
    // no further hit or call.
    Step();
    EXPECT_FALSE(enemy->living);
    EXPECT_EQ(lane.position->enemyNumber, 0);
}

// The swing and the blow are separate moments: AttackPlayer starts the swing, and the damage of 2
// follows about half a second later if the enemy is still fit to strike. Damage is looked at after
// 0.4 s and again after 0.6 s, one on each side of the blow.
TEST_F(EnemyLevelTest, TheMeleeBlowLandsHalfASecondAfterTheSwingUnlessTheEnemyWasHit) {
    const struct Case {
        const char* name;
        // Either function may be null, meaning that nothing is done at that moment.
        std::function<void(Enemy&, SceneObject*web)> beforeSwing, duringSwing;
        int damage;
    } cases[] = {
        {"undisturbed", nullptr, nullptr, 2},
        {"hit on the arm between swing and blow", nullptr,
         [](Enemy& e, SceneObject* web) { e.ReduceHp(web, Part(e, 7), 1); }, 0},
        {"pin loosened between swing and blow", nullptr,
         [](Enemy& e, SceneObject*) { e.ragdoll->pinWeight = 0.9f; }, 0},
        {"knocked about before the swing",
         [](Enemy& e, SceneObject*) { e.ragdoll->mappingWeight = 0.3f; }, nullptr, 0},
        {"after the level ended",
         [](Enemy&, SceneObject*) { GameManager::KelInstance()->gameOver = true; }, nullptr, 0},
    };
    SceneObject* web = Web();
    ASSERT_NE(web, nullptr);
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row ends the level through the shared game manager, so each row starts by
        // setting the flag back.
        game_->gameOver = false;
        Lane lane = MakeLane({x += 50, 0, 0});
        // Within reach, but with no stand point to go for: it swings only when told to.
        Enemy* enemy = AddThug(lane, 1);
        ASSERT_NE(enemy, nullptr);
        Step();
        // Cleared after the set-up frame, so only this row's swing is counted.
        damage_ = 0;
        if (c.beforeSwing) c.beforeSwing(*enemy, web);
        enemy->AttackPlayer();
        Run(0.2f);
        // Falls 0.2 s into the swing, well before the blow, so the rows that disturb it show that
        // its condition is checked again when the blow is due.
        if (c.duringSwing) c.duringSwing(*enemy, web);
        Run(0.2f);
        EXPECT_EQ(damage_, 0) << "not before half a second";
        Run(0.2f);
        EXPECT_EQ(damage_, c.damage);
    }
}

// The enemy stands idle until its position is triggered, then walks to within its attack range,
// stops and strikes.
TEST_F(EnemyLevelTest, ATriggeredEnemyWalksUpToTheStandPointAndStrikes) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* enemy = AddThug(lane, 2.5f);
    ASSERT_NE(enemy, nullptr);
    Step();
    engine::Animator* animator = enemy->myAnimator.Get();
    ASSERT_NE(animator, nullptr);
    // Measured from the body, not from the enemy's own object, as it is the body that has to come
    // into reach.
    const auto reach = [&] {
        return Vector3::Distance(enemy->body->transform().position(),
                                 lane.standPoint->transform().position());
    };
    Run(1);
    EXPECT_NEAR(reach(), 2.5f, 0.05f) << "it waits for its position";
    EXPECT_FALSE(animator->GetBool("isWalk"));

    lane.position->Trigger();
    // The trigger is what gives the enemy its target; without one it has nowhere to walk.
    EXPECT_EQ(enemy->target.Get(), lane.standPoint);
    Run(1);
    EXPECT_TRUE(animator->GetBool("isWalk"));
    // A loose bound: 15 cm in the first second proves the direction without fixing the pace.
    EXPECT_LT(reach(), 2.5f - 0.15f) << "walking toward the heroine";

    ASSERT_TRUE(RunUntil([&] { return damage_ > 0; }, 12)) << "reach " << reach();
    // The run stops on the frame of the first damage, so 2 is the worth of a single blow.
    EXPECT_EQ(damage_, 2);
    EXPECT_LE(reach(), enemy->attackRange + 0.05f);
    EXPECT_FALSE(animator->GetBool("isWalk")) << "it stands to strike";
}

// The entrance follows a timetable: the camera is at the boss after about half a second, the taunt
// still runs at 2.52 s, and by 3.32 s the camera is home again and the callback has been called
// once.
TEST_F(EnemyLevelTest, OneBossPerLevelShowsItsEntranceAndThenStartsTheHeroine) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* first = AddThug(lane, 6);
    Enemy* second = AddThug(lane, 8);
    ASSERT_TRUE(first && second);
    // Both are bosses, so both could answer the broadcast; only the first may.
    first->isBoss = second->isBoss = true;
    SceneObject* cam = scene_.CreateObject("Main Camera");
    const Vector3 home{0, 1.6f, -2};
    const engine::Quaternion homeTurn = engine::Quaternion::Euler(10, 0, 0);
    cam->transform().SetPositionAndRotation(home, homeTurn);
    // The entrance moves the camera held by the game manager, so it has to be set before the
    // broadcast.
    game_->camera = cam->AddComponent<engine::Camera>();
    Step();

    int started = 0;
    // The callback travels with the event as its argument. The boss calls it when the entrance is
    // over, which is what `started` counts.
    EventManager::Broadcast<CallBack<>>(EventID::BossShow,
                                        CallBack<>(*listener_, [&started] { ++started; }));
    EXPECT_TRUE(game_->bossShow);
    EXPECT_TRUE(first->isShowingBoss);
    EXPECT_FALSE(second->isShowingBoss) << "one entrance per level";
    // The boss turns to the camera, which flies in front of it and looks at its chest.
    const Vector3 toCamera = home - first->body->transform().position();
    // The height is taken out of the direction: the boss turns about the vertical only and does
    // not lean toward a camera above it.
    EXPECT_GT(Vector3::Dot(first->body->transform().forward(),
                           Vector3{toCamera.x, 0, toCamera.z}.normalized()),
              0.999f);
    Run(0.52f);
    const Vector3 bossAt = first->body->transform().position();
    // The boss faces down the z axis, so 4 m in front of it is -4 in z, with the camera 2 m up.
    EXPECT_LT(Vector3::Distance(cam->transform().position(), bossAt + Vector3{0, 2, -4}), 1e-3f);
    const Vector3 look = (bossAt + Vector3::up() - cam->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(cam->transform().forward(), look), 0.999f);
    const std::string taunt = first->myAnimator->currentStateName();
    EXPECT_TRUE(taunt == "Taunt1" || taunt == "Taunt2") << taunt;
    Run(2.0f);
    EXPECT_EQ(started, 0) << "still taunting";

    Run(0.8f);  // the rest of the taunt and the way back
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(game_->bossShow);
    EXPECT_FALSE(first->isShowingBoss);
    EXPECT_LT(Vector3::Distance(cam->transform().position(), home), 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(cam->transform().rotation(), homeTurn), 0.1f);
    // Three more seconds without a change show that the entrance does not run a second time.
    Run(3);
    EXPECT_EQ(started, 1);
}

TEST_F(EnemyLevelTest, ATriggeredEnemyGivesTheFirstUseHintsAndHoldsStillWhileOneShows) {
    // The panel starts inactive, so whatever shows it later must have been the enemy.
    auto ui = engine::Template::FromJson(R"({ "name": "UIRoot",
        "components": [{ "RectTransform": {} }, { "Canvas": {} }, { "UIManager": {} }],
        "children": [{ "name": "HintPannel", "active": false,
                       "components": [{ "RectTransform": {} }, { "HintPannel": {} }] }] })",
                                         "HintUI.json");
    ASSERT_TRUE(ui);
    ASSERT_NE(ui->Instantiate(), nullptr);
    // The order of the rows matters. The bomb hint and the long reach hint are given once, so each
    // "again" row depends on the row before it having used that hint up.
    const struct Case {
        const char* name;
        int level;
        float attackRange;
        bool bomb;
        const char* text;  // null: no hint
        bool atHead;
        float scale;
    } cases[] = {
        {"level 1: tap", 1, 1.2f, false, "Tap To Attack Enemies_点击屏幕攻击敌人", true, 0.96f},
        {"level 2: hold", 2, 1.2f, false, "Hold To Drag Enemies_按住屏幕拖拽敌人", false, 0.93f},
        {"a bomb carrier, the first time", 3, 6, true,
         "Enemies holding bombs have <color='red'>!</color> on them ,shoot them first_"
         "举着炸弹的敌人带有<color='red'>!</color>，先攻击他们",
         false, 0.94f},
        {"a bomb carrier again", 3, 6, true, nullptr, false, 0},
        {"a long reach, the first time", 3, 6, false, " ", false, 0.94f},
        {"a long reach again", 3, 6, false, nullptr, false, 0},
        {"a plain thug on level 3", 3, 1.2f, false, nullptr, false, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels_->SetLevelNumber(c.level);
        // The game manager is shared by the rows, so its counter is set back to 0 for each.
        game_->SetI(0);
        Lane lane = MakeLane({x += 50, 0, 0});
        // Two metres more than the attack range: 3.2 m for a reach of 1.2, 8 m for a reach of 6.
        // The enemy must walk, so standing still while the hint shows means something.
        Enemy* enemy = AddThug(lane, c.attackRange + 2);  // out of reach: it has to come
        ASSERT_NE(enemy, nullptr);
        enemy->attackRange = c.attackRange;
        SceneObject* bomb = nullptr;
        if (c.bomb) {
            bomb = scene_.CreateObject("Bomb", &enemy->transform());
            // What makes this thug a bomb carrier is its `explosion` object; it must be set before
            // the first frame, like the range above.
            enemy->explosion = bomb;
        }
        Step();
        UIPanel* hint = UIManager::FindPanel("HintPannel");
        ASSERT_NE(hint, nullptr);
        // Emptied first, so that arguments left by an earlier row cannot pass for a hint given in
        // this one.
        hint->Args.clear();
        lane.position->Trigger();
        if (!c.text) {
            EXPECT_FALSE(hint->isShowIng);
            EXPECT_TRUE(hint->Args.empty()) << "not shown at all";
            continue;
        }
        ASSERT_TRUE(hint->isShowIng);
        const PanelArgs& args = hint->Args;
        // The count is asserted before the entries are read. Each any_cast below needs the exact
        // stored type and throws on another, so the text has to be passed as a std::string and the
        // scale as a float.
        ASSERT_EQ(args.size(), 4u);
        const Vector3 want =
            c.atHead ? enemy->head->transform().position() : enemy->hintPos->transform().position();
        EXPECT_LT(Vector3::Distance(std::any_cast<Vector3>(args[0]), want), 1e-4f);
        EXPECT_EQ(std::any_cast<std::string>(args[1]), c.text);
        EXPECT_EQ(std::any_cast<std::string>(args[2]), "3D");
        EXPECT_FLOAT_EQ(std::any_cast<float>(args[3]), c.scale);

        // While the hint is up the enemy waits; once it goes, it comes.
        const Vector3 at = enemy->transform().position();
        Run(1);
        EXPECT_LT(Vector3::Distance(enemy->transform().position(), at), 1e-4f);
        // Hidden directly, as no tap is played here; the enemy has to notice by itself that the
        // panel is gone.
        hint->Hide();
        Run(1);
        EXPECT_GT(Vector3::Distance(enemy->transform().position(), at), 0.1f);
        // The bomb is switched off before the next row builds its own enemy.
        if (bomb) bomb->SetActive(false);
    }
}

TEST_F(EnemyLevelTest, AnEnemyHoldsStillWhileTheDragTutorialShows) {
    auto ui = engine::Template::FromJson(R"({ "name": "UIRoot",
        "components": [{ "RectTransform": {} }, { "Canvas": {} }, { "UIManager": {} }],
        "children": [{ "name": "VideoTutorialPanel", "active": false,
                       "components": [{ "RectTransform": {} }, { "VideoTutorialPanel": {} }] }] })",
                                         "VideoUI.json");
    ASSERT_TRUE(ui);
    ASSERT_NE(ui->Instantiate(), nullptr);
    // On level 3 a plain thug gives no first-use hint, so the video panel is the only thing that
    // can hold it here.
    levels_->SetLevelNumber(3);
    Lane lane = MakeLane({0, 0, 0});
    Enemy* enemy = AddThug(lane, 5);  // out of reach: it has to come
    ASSERT_NE(enemy, nullptr);
    Step();
    UIPanel* video = UIManager::FindPanel("VideoTutorialPanel");
    ASSERT_NE(video, nullptr);
    // Shown before the trigger, so the enemy has no frame in which it could set off.
    video->Show();
    lane.position->Trigger();
    const Vector3 at = enemy->transform().position();
    Run(1);
    EXPECT_LT(Vector3::Distance(enemy->transform().position(), at), 1e-4f);
    video->Hide();
    Run(1);
    EXPECT_GT(Vector3::Distance(enemy->transform().position(), at), 0.1f) << "it comes after";
}

TEST_F(EnemyLevelTest, ASpinningEnemyBlowsAwayTheEnemiesItsSweepMeets) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* spinner = AddThug(lane, 3);
    Enemy* beside = AddThug(lane, 3);
    ASSERT_TRUE(spinner && beside);
    // Both were made on the same spot; this one is moved 2 m aside before the first frame, into
    // the path of the sweep.
    beside->transform().SetPosition(spinner->transform().position() + Vector3{2, 0, 0});
    Step();
    spinner->attackEnemy = true;
    Run(0.5f);  // more than a whole turn
    EXPECT_FALSE(beside->living);
    EXPECT_TRUE(spinner->living) << "not itself";
    // Two enemies less the one blown away.
    EXPECT_EQ(lane.position->enemyNumber, 1);
}

// Melting ends the enemy at once and leaves a plain mesh in its place, frozen in the pose of that
// moment, which dissolves in about a second and is then removed.
TEST_F(EnemyLevelTest, AMeltedEnemyLeavesADissolvingCopyOfItsPoseAndIsGone) {
    Lane lane = MakeLane({0, 0, 0});
    Enemy* enemy = AddThug(lane, 4);
    ASSERT_NE(enemy, nullptr);
    // Some frames of animation first, so that the pose compared is one the enemy has moved into.
    Run(0.3f);
    engine::SkinnedMeshRenderer* skin =
        enemy->body->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // The middle of the pose's skin in the world, and the same of the copy.
    const auto middle = [](const engine::Mesh& mesh, const engine::Transform& at) {
        Vector3 sum;
        for (const Vector3& v : mesh.vertices) sum += at.TransformPoint(v);
        return sum / static_cast<float>(mesh.vertices.size());
    };
    engine::Mesh posed;
    // Baked before the melting, which switches the enemy off together with its skin.
    skin->BakeMesh(posed);
    ASSERT_FALSE(posed.vertices.empty());
    const Vector3 poseMiddle = middle(posed, skin->transform());

    enemy->EffectOfMelting();
    EXPECT_FALSE(enemy->living);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(lane.position->enemyNumber, 0);
    // The copy hangs under the combat position, not under the enemy, so it stays visible when the
    // enemy is switched off.
    engine::Transform* copy = lane.position->transform().Find("EnemyV");
    ASSERT_NE(copy, nullptr);
    auto* look = copy->gameObject().GetComponent<engine::MeshRenderer>();
    auto* shape = copy->gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(look && shape && shape->mesh);
    EXPECT_FALSE(shape->mesh->vertices.empty());
    // The copy stands where the body stood, in the living look, burning away in green.
    EXPECT_LT(Vector3::Distance(middle(*shape->mesh, *copy), poseMiddle), 1e-3f);
    EXPECT_EQ(look->sharedMaterial(), enemy->initialMaterial);
    EXPECT_EQ(look->material()->GetColor("_DissolveGradientTexture"), engine::Color::green());
    Run(0.5f);
    const float halfway = look->material()->GetFloat("_DissolveValue");
    // Wide bounds: after half a second the dissolve must be well under way but not finished.
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.95f);
    Run(0.6f);
    // Looked up again by name, because the copy found earlier has been destroyed by now.
    EXPECT_EQ(lane.position->transform().Find("EnemyV"), nullptr) << "gone once dissolved";
}

// The web that kills decides the layer the body parts go to at the moment of death. After an
// elastic web they are on "DieEnemyMaster" for a while and come to "Enemy" within about two
// seconds; after a plain web they are on "Enemy" from the start.
TEST_F(EnemyLevelTest, TheDeadLieWhereWebsPassExceptBrieflyAfterAnElasticWeb) {
    const struct Case {
        const char* name;
        SuperPower power;
        const char* layerAtDeath;
    } cases[] = {
        {"a plain web", SuperPower::Null, "Enemy"},
        {"an elastic web", SuperPower::ElasticWeb, "DieEnemyMaster"},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane lane = MakeLane({x += 50, 0, 0});
        Enemy* enemy = AddThug(lane, 6);
        SceneObject* web = Web();
        ASSERT_TRUE(enemy && web);
        // The power is read from the web that strikes, so it is set before the hit.
        web->GetComponent<SilkBehaviour>()->SetSuperPower(c.power);
        Step();
        enemy->hp = 1;  // this web kills
        enemy->ReduceHp(web, Part(*enemy, 4), 1);
        ASSERT_FALSE(enemy->living);
        for (engine::RagdollMuscle& m : enemy->ragdoll->muscles()) {
            // Each part has its own layer, so one left behind would still stop webs.
            EXPECT_EQ(m.gameObject->layer(), engine::LayerMask::NameToLayer(c.layerAtDeath))
                << m.name;
        }
        Run(2.1f);
        EXPECT_EQ(enemy->hips->gameObject().layer(), engine::LayerMask::NameToLayer("Enemy"));
    }
}

TEST_F(EnemyLevelTest, InAWeightlessLevelAHitEnemyDriftsUpHalfASecondLater) {
    // Set on the game before the enemy exists, so that its set-up already finds a weightless
    // level.
    game_->isWeightlessness = true;
    Lane lane = MakeLane({0, 0, 0}, "Spacecraft_1(Clone)");
    Enemy* enemy = AddThug(lane, 6);
    SceneObject* web = Web();
    ASSERT_TRUE(enemy && web);
    Step();
    // One hit of three, so the enemy is still alive while it drifts.
    enemy->ReduceHp(web, Part(*enemy, 4), 1);
    // Looked at after 0.4 s and after 0.6 s, on both sides of the half second.
    Run(0.4f);
    EXPECT_FALSE(enemy->isWeightlessness);
    Run(0.2f);
    EXPECT_TRUE(enemy->isWeightlessness);
    // Every part is pushed up each frame, faster than it falls.
    const float hipsAt = enemy->hips->transform().position().y;
    Run(1);
    EXPECT_GT(enemy->hips->transform().position().y, hipsAt + 0.5f);
    for (engine::RagdollMuscle& m : enemy->ragdoll->muscles()) {
        EXPECT_GT(m.rigidbody->velocity().y, 0.0f) << m.name;
    }
}

}  // namespace
