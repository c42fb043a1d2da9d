// The web shot from the real "Player/Silk" template, spawned from its pool and launched the way
// the heroine does it, in a small physics scene: the look of each web skin, the five seconds of
// life (and a held hit not ageing), sticking to ground and walls, passing an enemy's shell to
// the part inside, grabbing an enemy or a crate while the finger is held and throwing it on
// release, and scenery that swallows webs.
#include "player/SilkBehaviour.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "managers/TimeManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "player/CreatMesh.h"
#include "player/NetSkinDate.h"
#include "player/PlayerControl.h"
#include "player/SilkEnterDestory.h"
#include "powers/SuperPowerBase.h"
#include "props/CanDrag.h"
#include "skins/NetSkinName.h"
#include "support/TempDir.h"

namespace {

/// Marks a web that swallowing volumes let through.
class SparedWebMarker : public engine::Component, public IIgnoreSilkEnterDestroy {};

}  // namespace

namespace {

using engine::SceneObject;
using engine::Vector3;

// Length of one simulated frame in seconds. Tests give waits as frame counts, so figures such as
// 298 frames for 4.97 s hold only while this stays at 60 steps per second.
constexpr float kFrame = 1.0f / 60.0f;

// The name is passed on unchanged, so tests must use the project's own spelling, such as "Groud"
// for the ground layer.
int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// Builds a small world with real managers, two pools, a camera and a heroine whose frame logic is
// off. A test places its targets, launches a web with Fire, runs frames and then reads the web's
// public fields. With the heroine disabled, tests call DestroyNet, MoveSilk and MouseUpSilkDir
// themselves at the moments she would.
class SilkShotTest : public ::testing::Test {
protected:
    // The scene is made current before objects are created in it, and the data directory is
    // redirected before Prefs is closed and SaveManager is added, so that saved data is looked for
    // in this test's temporary folder and not in a real one.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        engine::Physics::ReloadSettings();
        engine::Input::Reset();
        engine::DataDirectory::SetOverride(data.Path());
        engine::Prefs::Close();

        SceneObject* managers = scene.CreateObject("Managers");
        game = managers->AddComponent<GameManager>();
        save = managers->AddComponent<SaveManager>();
        managers->AddComponent<TimeManager>();
        SceneObject* pools = scene.CreateObject("ObjectPoolManager", &managers->transform());
        pools->AddComponent<ObjectPoolManager>();
        // Two pools are needed: one hands out the webs, the other the sparks of an impact, which
        // the ground test reads back to check their tint.
        AddPool(*pools, ObjectPoolName::Silk, "Player/Silk");
        AddPool(*pools, ObjectPoolName::SilkEffect, "Effects/HitSpark");

        SceneObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        // The camera stands behind the heroine and looks slightly down towards z 3, where most
        // targets are placed. The drag tests turn screen points into world points through it, so
        // moving it changes where a dragged crate ends up.
        eye->transform().SetPosition({0, 1.6f, -3});
        eye->transform().LookAt(Vector3{0, 1, 3});
        camera = eye->AddComponent<engine::Camera>();
        game->camera = camera;

        SceneObject* heroine = scene.CreateObject("Player");
        player = heroine->AddComponent<PlayerControl>();
        // Her own frame logic (taps, walking) is not under test: the tests drive the shots.
        player->SetEnabled(false);
        // The wrist is both the strand's near end and the reference for the lowest height of a
        // dragged body: at y 1.1, less the 0.5 the tests expect, a held crate or enemy stops at y
        // 0.6.
        wrist = scene.CreateObject("Wrist", &heroine->transform());
        wrist->transform().SetPosition({0.25f, 1.1f, 0.2f});

        Frames(1);  // the pool manager registers its pools in its Start
    }

    // Input, preferences, the data directory and the physics settings outlive the scene, so they
    // are reset here for the next test. Prefs is closed while the temporary folder is still the
    // data directory, before the override is lifted.
    void TearDown() override {
        engine::Input::Reset();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        engine::Physics::ReloadSettings();
    }

    // The key and template are filled in after AddComponent. That is early enough because the pool
    // manager registers its pools in its Start, which runs in the single frame at the end of
    // SetUp.
    void AddPool(SceneObject& manager, ObjectPoolName key, const char* path) {
        SceneObject* o = scene.CreateObject(engine::EnumName(key), &manager.transform());
        auto* pool = o->AddComponent<ObjectPool>();
        pool->_objectPoolName = key;
        pool->template_ = engine::Template::Load(path);
        // A fatal assertion needs a function returning void, and it leaves just this helper: the
        // rest of SetUp still runs, with the test already marked as failed.
        ASSERT_TRUE(pool->template_) << path;
    }

    /// Spawns a shot at `from` and launches it along `dir`, as the heroine's Fire does.
    SilkBehaviour* Fire(Vector3 from, Vector3 dir, SceneObject* aimed = nullptr,
                        bool skill = false) {
        // The arguments go by position: wrist, heroine, aimed object, skill flag. std::any
        // remembers the exact type it was given, so a missing aim is still stored as a null
        // SceneObject* rather than as an empty any, and changing a variable's type here changes
        // what the receiver must cast to.
        SceneObject* o = ObjectPoolManager::KelInstance()->Spawn(
            ObjectPoolName::Silk, from, -1,
            {std::any(wrist), std::any(player), std::any(aimed), std::any(skill)});
        // A failed spawn comes back as null, so tests check the result before using it.
        if (!o) return nullptr;
        auto* shot = o->GetComponent<SilkBehaviour>();
        // The heroine is told of the web before it is launched, so a later DestroyNet on her lets
        // go of this very shot.
        player->SetNowNet(shot);
        shot->Spin(dir);
        return shot;
    }

    // Input moves on before the scene ticks, so pointer calls a test made before Frames are in
    // place when the components update.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            scene.Tick(kFrame);
        }
    }
    // Rounds to the nearest frame instead of cutting off: 0.6 s divided by a float 1/60 may come
    // out a hair under 36, and truncation would then run 35 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    /// A static box on `layer`.
    SceneObject* Block(const char* name, const char* layer, Vector3 at, Vector3 size) {
        SceneObject* o = scene.CreateObject(name);
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(at);
        // The box is centred on `at`: ground at y -0.1 with a height of 0.2 has its top at y 0,
        // and a wall at z 3 that is 0.2 thick has its near face at z 2.9.
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    // Plain pointers to objects the scene owns; they are good for as long as the test keeps the
    // enemy in the scene.
    struct Dummy {
        Enemy* enemy;
        SceneObject* part;
    };
    /// A standing enemy at `at`: its body wrapped in an outer collider on "Enemy", and one
    /// ragdoll part (the chest, on "EnemyMaster") inside it.
    Dummy MakeEnemy(const char* name, Vector3 at, bool boss = false) {
        SceneObject* root = scene.CreateObject(name);
        root->SetLayer(Layer("Enemy"));
        root->transform().SetPosition(at);
        auto* body = root->AddComponent<engine::RigidBody>();
        // Kinematic, so the enemy stays where it is put: the enemy tests have no floor for it to
        // stand on.
        body->SetIsKinematic(true);
        auto* shell = root->AddComponent<engine::BoxCollider>();
        // The shell reaches from y 0 to 1.8 and 0.4 m forward. For an enemy at z 3 a web flying
        // along +z meets the shell at z 2.6 and the chest, 0.3 m deep, at z 2.85, so the shell is
        // always touched before the part.
        shell->size = {0.8f, 1.8f, 0.8f};
        shell->center = {0, 0.9f, 0};
        auto* enemy = root->AddComponent<Enemy>();
        // Set before the next frame runs, because the boss flag changes the enemy's hit points (6
        // instead of 3 in these tests) and whether it can be grabbed.
        enemy->isBoss = boss;
        enemy->myRigidbody = body;
        SceneObject* chest = scene.CreateObject("Chest", &root->transform());
        chest->SetLayer(Layer("EnemyMaster"));
        chest->transform().SetLocalPosition({0, 1, 0});
        chest->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.5f, 0.3f};
        chest->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        // This link leads from a touched collider back to its enemy. A collider without it counts
        // as no part, which the aiming test uses for one of its cases.
        chest->AddComponent<RagdollPartBehaviour>()->enemy = enemy;
        return {enemy, chest};
    }

    /// The strand's near and far ends in the world: the middles of its two end faces.
    std::pair<Vector3, Vector3> StrandEnds(const SilkBehaviour& shot) const {
        // Relies on the strand's vertex order: the first four belong to the face at the wrist and
        // the next four to the face at the ball. Each face's middle is the mean of its corners,
        // taken from the strand's own space into the world.
        const CreatMesh* strand = shot.silking.Get();
        const auto& v = strand->mesh->vertices;
        const engine::Transform& t = strand->transform();
        Vector3 nearEnd = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
        Vector3 farEnd = (v[4] + v[5] + v[6] + v[7]) * 0.25f;
        return {t.TransformPoint(nearEnd), t.TransformPoint(farEnd)};
    }

    // Members are destroyed in reverse order, so the scene with its managers goes before the
    // temporary folder that held their data.
    testsupport::TempDir data{"silk-shot-data"};
    engine::Scene scene;
    GameManager* game = nullptr;
    SaveManager* save = nullptr;
    engine::Camera* camera = nullptr;
    PlayerControl* player = nullptr;
    SceneObject* wrist = nullptr;
};

// Compares by straight distance, not axis by axis, and the distance must be strictly below the
// tolerance. A miss is recorded without ending the test.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
    EXPECT_LT(Vector3::Distance(got, want), tolerance)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
        << ", " << want.y << ", " << want.z << ")";
}

// ---- Launch and strand -----------------------------------------------------------------------

TEST_F(SilkShotTest, ALaunchedShotGrowsFliesAndTrailsItsStrandFromTheWrist) {
    // The direction is deliberately not of length 1 (it is about 1.005), so the checks below
    // normalise it before comparing.
    const Vector3 muzzle{0, 1, 0.3f}, dir{0, 0.1f, 1};
    SilkBehaviour* shot = Fire(muzzle, dir);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isMove);
    EXPECT_TRUE(shot->isSilking);
    // The field is a running text of what happened to the strand; this entry reads "spider silk
    // appears". The ground test searches the same text for the entry meaning "spider silk cut".
    EXPECT_EQ(shot->operation, "|出现蜘蛛丝|");
    ASSERT_TRUE(shot->silking);
    EXPECT_EQ(shot->silking->transform().parent(), &player->transform())
        << "the strand hangs from the heroine while tied";
    EXPECT_NEAR(shot->silk->transform().localScale().x, 0, 1e-6f) << "the ball starts at nothing";

    Seconds(0.6f);
    EXPECT_NEAR(shot->silk->transform().localScale().x, SilkBehaviour::kBallScale, 1e-3f);
    // The way flown is measured along the launch direction, so sideways drift would not count as
    // distance. The half metre of slack is for the frames around launch.
    const float flown = Vector3::Dot(shot->transform().position() - muzzle, dir.normalized());
    EXPECT_NEAR(flown, SilkBehaviour::kSpeed * 0.6f, 0.5f);
    ExpectNear(shot->transform().forward(), dir.normalized(), 1e-3f, "faces its flight");

    const auto [nearEnd, farEnd] = StrandEnds(*shot);
    ExpectNear(nearEnd, wrist->transform().position(), 1e-3f, "strand starts at the wrist");
    // The far end is written in Update and built after it, so it is this frame's ball.
    ExpectNear(farEnd, shot->silk->transform().position(), 1e-3f, "strand ends at the ball");
}

// Follows one pooled shot through its whole cycle: fired, stuck, melted, returned with the rest of
// its pool, and fired again. A second shot is still out when the pool is emptied, so both a melted
// and an active web go through the return.
TEST_F(SilkShotTest, ShotsStayOutDuringTheLevelAndComeBackCleanAtTheNext) {
    Block("Ground", "Groud", {0, -0.1f, 0}, {20, 0.2f, 20});
    SilkBehaviour* first = Fire({0, 1, 0.3f}, {0, -1, 1});
    player->DestroyNet();
    Frames(12);
    ASSERT_TRUE(first->isHit);
    // Five seconds of life plus the melting end at about 5.2 s, so 5.5 s is past both.
    Seconds(5.5f);
    ASSERT_FALSE(first->gameObject().activeSelf()) << "melted";
    SilkBehaviour* second = Fire({0, 1, 0.3f}, {0, 0, 1});
    EXPECT_NE(second, first) << "a melted shot is not handed out again within the level";
    player->DestroyNet();

    SceneObject* extra = scene.CreateObject("PowerBits", &first->transform());
    extra->SetLayer(Layer("Prop"));
    first->OnDeSpawnDestroyObjects.push_back(extra);
    // A Ref turns false once its object is destroyed, so the later check does not have to touch
    // the raw pointer, which dangles by then.
    engine::Ref<SceneObject> extraRef(extra);
    first->silk->SetLayer(Layer("Prop"));  // a power may have moved parts off the web layer

    ObjectPoolManager::KelInstance()->DeSpawnAllPool();  // the next level starts
    // Destruction takes effect when a frame runs, so the attached object is looked for only after
    // this one.
    Frames(1);
    EXPECT_FALSE(extraRef) << "what powers attached goes with the return";
    EXPECT_TRUE(first->OnDeSpawnDestroyObjects.empty());
    EXPECT_FALSE(first->isHit);
    EXPECT_FALSE(first->isMove);
    EXPECT_FALSE(first->isSilking);
    EXPECT_FALSE(first->hitTargetEnemy);
    EXPECT_TRUE(first->silk->activeSelf());
    EXPECT_EQ(first->silking->transform().parent(), &first->transform());
    ExpectNear(first->silking->transform().localPosition(), Vector3::zero(), 1e-5f, "strand home");
    EXPECT_EQ(second->silking->transform().parent(), &second->transform());
    std::vector<SceneObject*> tree{&first->gameObject()};
    // Walks the web and its descendants, the list growing while it is read. An index is used
    // because push_back may move the vector's storage, which would break iterators; the inner loop
    // runs over the object's own children and is not affected.
    for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i]->layer(), 9) << tree[i]->name();
        for (engine::Transform* child : tree[i]->transform().children()) {
            tree.push_back(&child->gameObject());
        }
    }
    // Keeps the walk meaningful: with the children missing, the layer check would pass after
    // looking at little more than the root.
    EXPECT_GE(tree.size(), 4u);

    SilkBehaviour* again = Fire({0, 1, 0.3f}, {0, 0, 1});
    EXPECT_EQ(again, first) << "the oldest returned shot serves first";
    EXPECT_TRUE(again->isMove);
    EXPECT_TRUE(again->isSilking);
    EXPECT_FALSE(again->melting);
    EXPECT_EQ(again->existingTime, 0.0f);
    // Melting left this shot with its collider off and its body kinematic. Both must be undone on
    // the way back into use, or the web could neither fly nor hit.
    EXPECT_TRUE(again->mySphereCollider->enabled());
    EXPECT_FALSE(again->myRigidbody->isKinematic());
    Seconds(0.3f);
    // From z 0.3 to beyond 4 in 18 frames takes an average above 12 m/s, so a web that merely
    // drifts fails here.
    EXPECT_GT(again->transform().position().z, 4.0f) << "flies again";
}

// ---- Web skins -------------------------------------------------------------------------------

TEST_F(SilkShotTest, TheWornSkinGivesBallStrandAndSparksTheirLook) {
    // The built-in look is read from the template itself and not from a spawned shot, which may
    // already be wearing a skin.
    const auto normal = engine::Template::Load("Player/Silk")->root().GetComponent<SilkBehaviour>();
    ASSERT_TRUE(normal && normal->normalMaterial);
    struct Case {
        NetSkinName skin;
        const char* model;  // "" for the built-in look
    };
    for (const Case& c :
         {Case{NetSkinName::Normal_Fire, "Fire"}, Case{NetSkinName::Normal_normal, ""},
          Case{NetSkinName::Normal_Star, "Star"}}) {
        SCOPED_TRACE(engine::EnumName(c.skin));
        // Chosen before Fire, because the shot picks up the saved skin while it is being spawned.
        save->netSkinName = c.skin;
        SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, 0, 1});
        ASSERT_NE(shot, nullptr);
        // The expected look starts as the built-in one and is replaced by the skin's own data when
        // the case names a model.
        std::shared_ptr<const engine::Material> material = normal->normalMaterial;
        engine::Color color = normal->normalColor;
        if (*c.model) {
            ASSERT_TRUE(shot->nowIniNetSkin);
            EXPECT_EQ(shot->nowIniNetSkin->name(), c.model);
            EXPECT_EQ(shot->nowIniNetSkin->transform().parent(), &shot->transform());
            const auto* data = engine::Template::Load(std::string("Net/Skin/") + c.model)
                                   ->root()
                                   .GetComponent<NetSkinDate>();
            ASSERT_NE(data, nullptr);
            material = data->skinMaterial;
            color = data->skinEffectColor;
        } else {
            EXPECT_FALSE(shot->nowIniNetSkin);
        }
        EXPECT_EQ(shot->nowMaterial, material);
        EXPECT_EQ(shot->silkEffectColor, color);
        auto* ball = shot->silk->GetComponentInChildren<engine::MeshRenderer>(true);
        auto* strand = shot->silking->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(ball && strand);
        // Ball and strand must hold the very same material object as the skin, not one that merely
        // looks alike.
        EXPECT_EQ(ball->sharedMaterial(), material);
        EXPECT_EQ(strand->sharedMaterial(), material);
        player->DestroyNet();
    }
}

TEST_F(SilkShotTest, ChangingSkinsDestroysTheModelItReplaces) {
    SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, 0, 1});
    ASSERT_NE(shot, nullptr);
    shot->UpdateSkin(NetSkinName::Normal_Fire);
    engine::Ref<SceneObject> fire = shot->nowIniNetSkin;
    shot->UpdateSkin(NetSkinName::Normal_Ice);
    engine::Ref<SceneObject> ice = shot->nowIniNetSkin;
    // No frame has run since the change to ice, so the replaced fire model still exists here and
    // the two can be told apart by address.
    ASSERT_TRUE(fire && ice);
    EXPECT_NE(fire.Get(), ice.Get());
    shot->UpdateSkin(NetSkinName::Normal_normal);
    EXPECT_FALSE(shot->nowIniNetSkin);
    Frames(1);
    EXPECT_FALSE(fire) << "the fire model is gone";
    EXPECT_FALSE(ice) << "the ice model is gone";
    EXPECT_EQ(shot->nowMaterial, shot->normalMaterial);
}

TEST(SilkSkinContent, EverySkinHasItsOwnMaterialTintAndEffect) {
    // Starts capturing before the first template is loaded, so errors raised by loading any of the
    // eight skins are counted at the end.
    engine::LogCapture log;
    std::set<std::tuple<float, float, float>> colours;
    for (int i = 1; i <= 8; ++i) {
        const auto skin = static_cast<NetSkinName>(i);
        const std::string path = "Net/Skin/" + SkinKeyOf(skin);
        SCOPED_TRACE(path);
        auto model = engine::Template::Load(path);
        ASSERT_TRUE(model);
        const auto* data = model->root().GetComponent<NetSkinDate>();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->skinMaterial);
        const engine::Color c = data->skinMaterial->color();
        // Only red, green and blue are compared, and exactly: two skins differing just in alpha
        // would count as one and bring the total below eight.
        colours.insert({c.r, c.g, c.b});
        EXPECT_FALSE(model->root().GetComponentsInChildren<engine::ParticleSystem>(true).empty())
            << "each skin carries a small effect";
    }
    EXPECT_EQ(colours.size(), 8u) << "no two skins share a colour";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// ---- Super powers ----------------------------------------------------------------------------

TEST_F(SilkShotTest, ASpawnedShotCarriesThePowerAndItsAttachmentWhenThereIsOne) {
    // A skin is worn on purpose: it shows whether a power clears the web's look (Venom, HeadShot)
    // or leaves it alone, as in the two cases without an attachment.
    save->netSkinName = NetSkinName::Normal_Fire;

    // `active` is the power chosen in the game and `carried` the one the web ends up with. They
    // differ for a skill web: with ElasticWeb active and the flag set, the shot carries Null and
    // keeps its skin and strand.
    struct Case {
        SuperPower active;
        bool skill;
        SuperPower carried;
        const char* attachment;  // "" for none
    };
    const Case cases[] = {
        {SuperPower::Venom, false, SuperPower::Venom, "Venom"},
        // A power without an attachment (as from newer saved data) is looked up quietly.
        {static_cast<SuperPower>(9), false, static_cast<SuperPower>(9), ""},
        {SuperPower::HeadShot, false, SuperPower::HeadShot, "HeadShot"},
        {SuperPower::ElasticWeb, true, SuperPower::Null, ""},  // volleys are never paired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.active));
        // A fresh capture for each case, in place before the power is set, so a complaint from
        // either the choice or the spawn counts against the right case.
        engine::LogCapture log;
        game->SetSuperPower(c.active);
        SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, 0, 1}, nullptr, c.skill);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->superPower(), c.carried);
        EXPECT_EQ(
            log.CountLevel(engine::LogLevel::Error) + log.CountLevel(engine::LogLevel::Warning), 0);
        if (*c.attachment) {
            ASSERT_TRUE(shot->prop);
            EXPECT_EQ(shot->prop->name(), c.attachment);
            EXPECT_EQ(shot->prop->transform().parent(), &shot->transform());
            auto* power = shot->prop->GetComponent<SuperPowerBase>();
            ASSERT_NE(power, nullptr);
            EXPECT_EQ(power->silkBehaviour(), shot) << "the power heard the spawn";
            EXPECT_FALSE(shot->nowIniNetSkin) << "this power clears the web skin";
            EXPECT_FALSE(shot->silking->gameObject().activeSelf()) << "and draws no strand";
        } else {
            EXPECT_FALSE(shot->prop);
            EXPECT_TRUE(shot->nowIniNetSkin);
            EXPECT_TRUE(shot->silking->gameObject().activeSelf());
        }
        player->DestroyNet();
    }
}

// ---- Life ------------------------------------------------------------------------------------

TEST_F(SilkShotTest, AShotIntoEmptySpaceMeltsAfterFiveSeconds) {
    // Aimed slightly upwards with nothing in the way, so age alone can end this shot.
    SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, 0.2f, 1});
    ASSERT_NE(shot, nullptr);
    player->DestroyNet();  // the finger is up: the heroine lets it go at once
    EXPECT_FALSE(shot->isSilking);

    // Two frames short of the 300 that make five seconds, which leaves room for rounding in the
    // summed frame times.
    Frames(298);  // 4.97 s
    EXPECT_TRUE(shot->gameObject().activeSelf()) << "still flying before 5 s";
    EXPECT_FALSE(shot->melting);
    Frames(17);  // 5.25 s
    EXPECT_TRUE(shot->melting);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "melted and put away by ~5.2 s";
    EXPECT_FALSE(shot->mySphereCollider->enabled());
    EXPECT_TRUE(shot->myRigidbody->isKinematic());
}

// The finger is down before the web lands, which is what turns the hit into a grab. The crate is
// then held for 6 s, pulled to the bottom of the screen and thrown, and the web's age is checked
// across all of it.
TEST_F(SilkShotTest, AHeldCrateIsDraggedDoesNotAgeTheShotAndIsThrownOnRelease) {
    SceneObject* crate = Block("Crate", "Default", {0, 1, 3}, {0.6f, 0.6f, 0.6f});
    crate->SetTag("Box");
    auto* crateBody = crate->AddComponent<engine::RigidBody>();
    auto* drag = crate->AddComponent<CanDrag>();
    Block("Floor", "Groud", {0, -0.1f, 0}, {20, 0.2f, 20});
    // The crate's centre drops from y 1 to 0.3, half its height. Under Earth gravity that takes
    // about 0.38 s, or 23 frames. The screen point is taken afterwards, so the finger goes down
    // where the crate really lies.
    Frames(30);  // the crate settles on the floor

    const Vector3 at = camera->WorldToScreenPoint(crate->transform().position());
    engine::Input::PointerDown(at.x, at.y);
    SilkBehaviour* shot = Fire({0, 1, 0.3f}, crate->transform().position() - Vector3{0, 1, 0.3f});
    ASSERT_NE(shot, nullptr);
    Frames(15);
    ASSERT_TRUE(shot->isHit);
    EXPECT_EQ(shot->hitTargetTra.Get(), crate);
    EXPECT_TRUE(shot->isSilking) << "held with the finger down";
    EXPECT_TRUE(drag->isDraging());
    // While held, the crate follows the finger and not the physics; kinematic and without gravity,
    // it is not pulled away between two moves.
    EXPECT_TRUE(crateBody->isKinematic());
    EXPECT_FALSE(crateBody->useGravity());
    EXPECT_EQ(shot->transform().parent(), &crate->transform()) << "the web rides on the crate";

    // Held for longer than a shot lives, dragged up and to the right (and at the end far below
    // the wrist, which the crate does not follow).
    const float shotAge = shot->existingTime;
    for (int i = 0; i < 360; ++i) {
        engine::Input::PointerMove(at.x + 60, at.y + 200);
        Frames(1);
        // The disabled heroine does not pass on the drag, so the test does it after each frame.
        shot->MoveSilk();
    }
    EXPECT_TRUE(shot->gameObject().activeSelf());
    EXPECT_NEAR(shot->existingTime, shotAge, 1e-5f) << "a held hit does not age";
    const Vector3 dragged = crate->transform().position();
    // A screen point needs a depth to become a world point. The crate's present depth is used, so
    // this compares its place under the finger, while the depth itself is checked next.
    const Vector3 pointerWorld =
        camera->ScreenToWorldPoint({at.x + 60, at.y + 200, camera->WorldToScreenPoint(dragged).z});
    ExpectNear(dragged, pointerWorld, 0.05f, "the crate sits under the finger");
    EXPECT_LT(camera->WorldToScreenPoint(dragged).z, camera->WorldToScreenPoint({0, 1, 3}).z)
        << "a dragged object is drawn in towards the camera";
    engine::Input::PointerMove(at.x, 0);
    Frames(1);
    shot->MoveSilk();
    // The finger at the bottom edge asks for a point far below, but the height is held at 1.1 -
    // 0.5 = 0.6.
    EXPECT_NEAR(crate->transform().position().y, wrist->transform().position().y - 0.5f, 1e-3f);

    // Release: thrown away from the camera, then the heroine lets the web go.
    engine::Input::PointerUp(at.x, 0);
    // Taken before the release, while web and crate are still where the throw starts from.
    const Vector3 away =
        (shot->transform().position() - camera->transform().position()).normalized();
    shot->MouseUpSilkDir();
    player->DestroyNet();
    EXPECT_FALSE(drag->isDraging());
    EXPECT_TRUE(drag->isCanAttack());
    EXPECT_FALSE(crateBody->isKinematic());
    EXPECT_TRUE(crateBody->useGravity());
    // A frame runs first, so a throw given as a force has also gone through a physics step before
    // the velocity is read.
    Frames(1);
    const Vector3 v = crateBody->velocity();
    EXPECT_GT(v.magnitude(), 10.0f) << "thrown hard";
    EXPECT_GT(Vector3::Dot(v.normalized(), away), 0.95f) << "thrown away from the viewer";

    // Ageing goes on from shotAge, not from zero. With the frame above, the web is now about 4.92
    // s old and still there; 0.4 s more brings it to 5.32 s, past the melting.
    Seconds(4.9f - shotAge);
    EXPECT_TRUE(shot->gameObject().activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "let go, it ages again and melts";
}

// ---- Sticking --------------------------------------------------------------------------------

TEST_F(SilkShotTest, AGroundHitSticksInFrontOfTheGroundAndCutsTheStrand) {
    Block("Ground", "Groud", {0, -0.1f, 0}, {20, 0.2f, 20});
    SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, -1, 1});
    ASSERT_NE(shot, nullptr);
    Frames(12);
    ASSERT_TRUE(shot->isHit);
    EXPECT_FALSE(shot->isMove);
    EXPECT_FALSE(shot->isSilking) << "the finger is up";
    // The test never calls DestroyNet here: the hit itself made the heroine let go, because no
    // finger was down.
    EXPECT_EQ(player->nowNet(), nullptr);
    EXPECT_NE(shot->operation.find("|断开蜘蛛丝|"), std::string::npos);
    EXPECT_TRUE(shot->myRigidbody->isKinematic());
    EXPECT_FALSE(shot->mySphereCollider->enabled());
    EXPECT_TRUE(shot->hasUpdatePos);
    EXPECT_NEAR(shot->transform().position().y, 0.1f, 0.02f) << "0.1 in front of the ground";
    ExpectNear(shot->transform().forward(), {0, -1, 0}, 1e-3f, "faces into the ground");

    const Vector3 stuck = shot->transform().position();
    Frames(30);
    ExpectNear(shot->transform().position(), stuck, 1e-4f, "stays where it stuck");

    // The impact burst is tinted with the web's colour.
    ObjectPool* sparks =
        ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::SilkEffect].Get();
    // Fatal on purpose, since front() on an empty list is undefined.
    ASSERT_TRUE(sparks && !sparks->spawnPoolList.empty());
    auto* burst = sparks->spawnPoolList.front()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->material()->GetColor("_Color"), shot->silkEffectColor);
}

TEST_F(SilkShotTest, AWallHitFacesTheWallSitsInFrontAndMovesWithIt) {
    // One lane per launch point: where the web is at each 60 Hz step differs, and a 0.2 m wall
    // must catch it whatever the phase.
    const float starts[] = {0, 0.045f, 0.09f, 0.135f, 0.18f, 0.225f};
    std::vector<std::pair<SilkBehaviour*, SceneObject*>> lanes;
    for (int i = 0; i < 6; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        SceneObject* wall = Block("Wall", "Wall", {x, 1, 3}, {1, 2, 0.2f});
        SilkBehaviour* shot = Fire({x, 1, starts[i]}, {0, 0, 1});
        ASSERT_NE(shot, nullptr);
        // Let go before the next lane fires, as the heroine keeps track of one current web at a
        // time.
        player->DestroyNet();
        lanes.push_back({shot, wall});
    }
    Frames(20);
    for (auto [shot, wall] : lanes) {
        const std::string lane = "lane at x " + std::to_string(wall->transform().position().x);
        ASSERT_TRUE(shot->isHit) << lane;
        ExpectNear(shot->transform().forward(), {0, 0, 1}, 1e-3f, lane + " faces the wall");
        EXPECT_NEAR(shot->transform().position().z, 2.9f - 0.1f, 0.03f) << lane;
        EXPECT_EQ(shot->transform().parent(), &wall->transform()) << lane;
    }
    auto [shot, wall] = lanes.front();
    const Vector3 before = shot->transform().position();
    // The web is a child of the wall and its body is kinematic, so moving the wall's transform
    // carries it along.
    wall->transform().SetPosition(wall->transform().position() + Vector3{0, 0.5f, 0});
    Frames(1);
    ExpectNear(shot->transform().position(), before + Vector3{0, 0.5f, 0}, 1e-4f, "rides with it");
}

// ---- Enemies ---------------------------------------------------------------------------------

TEST_F(SilkShotTest, AShotPassesAnEnemysShellAndHitsThePartInside) {
    Dummy target = MakeEnemy("Grunt", {0, 0, 3});
    SilkBehaviour* shot = Fire({0, 1, 0.3f}, {0, 0, 1});
    ASSERT_NE(shot, nullptr);
    player->DestroyNet();
    Frames(20);
    ASSERT_TRUE(shot->isHit);
    EXPECT_EQ(shot->theObjectHit.Get(), target.part);
    EXPECT_EQ(shot->hitTargetEnemy.Get(), target.enemy);
    EXPECT_EQ(shot->hitPos.Get(), target.part);
    EXPECT_EQ(target.enemy->hp, target.enemy->Maxhp - 1);
    EXPECT_EQ(shot->transform().parent(), &target.part->transform());
    ExpectNear(shot->transform().localPosition(), Vector3::zero(), 1e-4f, "sits on the part");
    EXPECT_FALSE(target.enemy->beingControlled) << "not grabbed with the finger up";
}

TEST_F(SilkShotTest, HoldingTheFingerGrabsAnEnemyButNotABoss) {
    // Pressed once and never raised, so the finger is still down when the boss is hit; the grunt's
    // release below is made by direct calls instead.
    engine::Input::PointerDown(270, 480);
    struct Case {
        const char* what;
        bool boss;
        bool grabbed;
    };
    const Case cases[] = {{"grunt", false, true}, {"boss", true, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dummy target = MakeEnemy(c.what, {x, 0, 3}, c.boss);
        // Bosses are big: one authored at scale 1 is grown to 1.5, so author it that size.
        if (c.boss) target.enemy->transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
        // Read after the scaling: the chest sits at 1 m on the grunt but at 1.5 m on the boss, and
        // the web must fly at that height to meet it.
        const float chestHeight = target.part->transform().position().y;
        SilkBehaviour* shot = Fire({x, chestHeight, 0.3f}, {0, 0, 1});
        ASSERT_NE(shot, nullptr);
        Frames(20);
        ASSERT_TRUE(shot->isHit);
        EXPECT_EQ(target.enemy->beingControlled, c.grabbed);
        EXPECT_EQ(shot->isSilking, c.grabbed) << "a boss is let go at once";
        EXPECT_EQ(target.enemy->isCollisionOtherDie, c.grabbed);
        EXPECT_EQ(target.enemy->myRigidbody->useGravity(), !c.grabbed);
        // Damaged either way (a boss has 6 hit points); a grabbed one has its hit points set
        // to nothing first.
        EXPECT_EQ(target.enemy->hp, c.grabbed ? -1 : (c.boss ? 6 : 3) - 1);

        if (c.grabbed) {
            // Dragged with the finger near the bottom of the screen: the body stops at the
            // wrist's height minus 0.5.
            engine::Input::PointerMove(270, 5);
            Frames(1);
            shot->MoveSilk();
            EXPECT_NEAR(target.enemy->transform().position().y,
                        wrist->transform().position().y - 0.5f, 1e-3f);
            // Released: the body gets its gravity back and is no longer held.
            shot->MouseUpSilkDir();
            player->DestroyNet();
            EXPECT_FALSE(target.enemy->beingControlled);
            EXPECT_TRUE(target.enemy->myRigidbody->useGravity());
        }
        x += 3;
    }
}

// Each web flies at y 1 straight into the nearer enemy's chest; what varies is the part it was
// aimed at. The table shows the aimed part taking the hit when it belongs to the touched enemy,
// and a skill web also hurting the other enemy it was aimed at.
TEST_F(SilkShotTest, TheAimedPartDecidesWhichPartIsHit) {
    struct Case {
        const char* what;
        bool aimAtOther;  // aimed at another enemy's head rather than this one's
        bool skill;
        bool aimedHasNoPart;
        // Expected: the part the web ends on ("head", "chest" or "" for none), and the damage
        // each enemy took.
        const char* tiedTo;
        int damageHere, damageOther;
    };
    const Case cases[] = {
        {"own head aimed, chest touched", false, false, false, "head", 1, 0},
        {"another's head aimed", true, false, false, "chest", 1, 0},
        {"skill web, another's head aimed", true, true, false, "chest", 1, 1},
        {"aimed at something that is no part", false, false, true, "", 0, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dummy here = MakeEnemy("Here", {x, 0, 3});
        SceneObject* head = scene.CreateObject("Head", &here.enemy->transform());
        head->SetLayer(Layer("EnemyMaster"));
        head->SetTag("Head");
        // At 1.6 m with a radius of 0.12, the head starts at y 1.48, well above the web's path. A
        // web tied to it can only have got there through the aim.
        head->transform().SetLocalPosition({0, 1.6f, 0});
        head->AddComponent<engine::SphereCollider>()->radius = 0.12f;
        head->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        if (!c.aimedHasNoPart) head->AddComponent<RagdollPartBehaviour>()->enemy = here.enemy;
        // Stands behind and 1.2 m to the side; its shell begins 0.8 m from the line of flight.
        // Damage to it therefore comes from the aim and not from contact.
        Dummy other = MakeEnemy("Other", {x + 1.2f, 0, 6});
        SceneObject* aimed = c.aimAtOther ? other.part : head;

        SilkBehaviour* shot = Fire({x, 1, 0.3f}, {0, 0, 1}, aimed, c.skill);
        ASSERT_NE(shot, nullptr);
        player->DestroyNet();
        Frames(20);
        ASSERT_TRUE(shot->isHit);
        // hitPos may be empty, so that is tested first; an unexpected part shows up by its name in
        // the failure text.
        const std::string tiedTo = !shot->hitPos                     ? ""
                                   : shot->hitPos.Get() == head      ? "head"
                                   : shot->hitPos.Get() == here.part ? "chest"
                                                                     : shot->hitPos->name();
        EXPECT_EQ(tiedTo, c.tiedTo);
        EXPECT_EQ(here.enemy->Maxhp - here.enemy->hp, c.damageHere);
        EXPECT_EQ(other.enemy->Maxhp - other.enemy->hp, c.damageOther);
        x += 4;
    }
}

// ---- Swallowing scenery ----------------------------------------------------------------------

TEST_F(SilkShotTest, SwallowingSceneryEndsWebsThatTouchOrEnterIt) {
    // The solid and the trigger box must both end a web; the third case repeats the trigger with a
    // marked web, which has to come out at the far side.
    struct Case {
        const char* what;
        bool trigger;
        bool spared;  // the web carries the marker that such volumes let through
    };
    const Case cases[] = {
        {"solid", false, false}, {"volume", true, false}, {"marked web", true, true}};
    std::vector<SilkBehaviour*> shots;
    float x = 0;
    for (const Case& c : cases) {
        SceneObject* sink = Block(c.what, "Default", {x, 1, 3}, {1, 2, 1});
        sink->GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
        sink->AddComponent<SilkEnterDestory>();
        SilkBehaviour* shot = Fire({x, 1, 0.3f}, {0, 0, 1});
        ASSERT_NE(shot, nullptr);
        player->DestroyNet();
        if (c.spared) {
            // The marker sits on a child of the web and not on its root, and is added before any
            // frame runs, so it is in place when the volume is entered.
            SceneObject* mark = scene.CreateObject("Spared", &shot->transform());
            mark->AddComponent<SparedWebMarker>();
        }
        shots.push_back(shot);
        x += 2;
    }
    Frames(20);
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(shots[i]->gameObject().activeSelf(), cases[i].spared);
        EXPECT_EQ(shots[i]->isSilking, false);
        if (cases[i].spared) {
            // The volume spans z 2.5 to 3.5, so being beyond 3.5 means the web went right through.
            EXPECT_GT(shots[i]->transform().position().z, 3.5f) << "flew through the volume";
        }
    }
}

}  // namespace

// Placed at global scope; names from the unnamed namespace above can still be used here, within
// the same source file.
SILK_COMPONENT(SparedWebMarker);
