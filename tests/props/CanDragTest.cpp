// The draggable crate (the game's DragCrate piece): a throw makes it harmful until it slows
// down, a harmful crate blows up the ordinary enemies it strikes but not bosses, web hits show
// its two nets in turn, a venom shot dissolves it, and it splashes (or bleeds in hell) when it
// drops into water.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameFlowFixture.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolName.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "props/CanDrag.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// An enemy that notes every blast it is given before taking it.
class BlastNotingEnemy : public Enemy {
public:
    struct Blast {
        float force;
        Vector3 position;
    };
    std::vector<Blast> blasts;
    void Detonate(float force, const Vector3& explosionPos) override {
        blasts.push_back({force, explosionPos});
        Enemy::Detonate(force, explosionPos);
    }
};

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

class CanDragTest : public engine::physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Floor(Layer("Groud"));
    }

    /// The game's crate piece, its centre at `position`.
    CanDrag* Crate(Vector3 position) {
        auto piece = engine::Template::Load("Levels/Pieces/DragCrate");
        EXPECT_TRUE(piece);
        if (!piece) return nullptr;
        SceneObject* crate = piece->Instantiate(position, engine::Quaternion::identity());
        return crate ? crate->GetComponent<CanDrag>() : nullptr;
    }

    /// A small enemy standing at `position`: its hips are a floating ragdoll part (layer
    /// "EnemyMaster") at the crate's height. With `outerCollider` the crate meets the enemy's
    /// outer collider (layer "Enemy") instead, and the hips float above its reach.
    BlastNotingEnemy* SmallEnemy(Vector3 position, bool boss, bool outerCollider) {
        SceneObject* root = scene_.CreateObject("Grunt");
        root->SetLayer(Layer("Enemy"));
        root->transform().SetPosition(position);
        auto* enemy = root->AddComponent<BlastNotingEnemy>();
        enemy->isBoss = boss;
        if (outerCollider) root->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.6f};

        const Vector3 hipsAt = position + Vector3(0, outerCollider ? 4.0f : 0.0f, 0);
        SceneObject* hips = Box("hips", hipsAt, {0.6f, 0.8f, 0.4f}, 10.0f, &root->transform());
        hips->SetLayer(Layer("EnemyMaster"));
        Body(hips).SetUseGravity(false);
        hips->AddComponent<RagdollPartBehaviour>()->enemy = enemy;
        enemy->hips = &Body(hips);
        return enemy;
    }

    /// A web shot that is never flown (its object stays inactive), carrying `power`.
    SilkBehaviour* Shot(SuperPower power) {
        SceneObject* o = scene_.CreateObject("Silk");
        o->SetActive(false);
        auto* shot = o->AddComponent<SilkBehaviour>();
        shot->SetSuperPower(power);
        return shot;
    }

    static engine::RigidBody& CrateBody(CanDrag* crate) { return Body(&crate->gameObject()); }
};

TEST_F(CanDragTest, AThrownCrateBlowsUpTheOrdinaryEnemiesItStrikesButNotBosses) {
    const struct Case {
        const char* name;
        bool boss, outerCollider, thrown;
        bool blown;
    } cases[] = {
        {"an ordinary enemy's body part", false, false, true, true},
        {"an ordinary enemy's outer collider", false, true, true, true},
        {"a boss's body part", true, false, true, false},
        {"a crate that was pushed, not thrown", false, false, false, false},
    };
    float x = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 6;  // each case in a lane of its own, all on the 40 m floor (an enemy off it dies)
        BlastNotingEnemy* enemy = SmallEnemy({x, 0.5f, 2.5f}, c.boss, c.outerCollider);
        CanDrag* crate = Crate({x, 0.55f, 0});
        ASSERT_TRUE(crate);
        Step();
        if (c.thrown) {
            crate->Loosen({0, 0, 120});
        } else {
            CrateBody(crate).SetVelocity({0, 0, 5});
        }
        Vector3 crateAtBlast;
        for (int i = 0; i < 90 && enemy->blasts.empty(); ++i) {
            Step();
            crateAtBlast = crate->transform().position();
        }
        if (!c.blown) {
            EXPECT_TRUE(enemy->blasts.empty());
            EXPECT_TRUE(enemy->living);
            continue;
        }
        ASSERT_EQ(enemy->blasts.size(), 1u);
        EXPECT_EQ(enemy->blasts[0].force, 1000.0f);
        EXPECT_LT(Vector3::Distance(enemy->blasts[0].position, crateAtBlast), 1e-4f);
        EXPECT_FALSE(enemy->living);
    }
}

TEST_F(CanDragTest, AThrowStaysHarmfulUntilTheCrateSlowsBelowPointTwoUnlessItIsHeld) {
    CanDrag* crate = Crate({0, 0.5f, 0});
    ASSERT_TRUE(crate);
    Step(10);  // settle on the floor
    EXPECT_FALSE(crate->isCanAttack());

    crate->Loosen({0, 0, 60});
    EXPECT_TRUE(crate->isCanAttack());
    EXPECT_FALSE(crate->isDraging());
    int harmfulFrames = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        const float speed = CrateBody(crate).velocity().magnitude();
        if (speed >= 0.2f) {
            ASSERT_TRUE(crate->isCanAttack()) << "frame " << i << " at " << speed << " m/s";
            ++harmfulFrames;
        } else {
            EXPECT_FALSE(crate->isCanAttack()) << "frame " << i << " at " << speed << " m/s";
            break;
        }
    }
    EXPECT_GT(harmfulFrames, 5);
    EXPECT_FALSE(crate->isCanAttack());

    // Held by a web, a crate at rest stays harmful.
    crate->Drag();
    EXPECT_TRUE(crate->isDraging());
    Step(30);
    EXPECT_LT(CrateBody(crate).velocity().magnitude(), 0.2f);
    EXPECT_TRUE(crate->isCanAttack());
}

TEST_F(CanDragTest, WebHitsShowTheFirstNetThenTheSecondThenNothingMore) {
    CanDrag* crate = Crate({0, 0.5f, 0});
    ASSERT_TRUE(crate);
    SceneObject* net1 = crate->net1.Get();
    SceneObject* net2 = crate->net2.Get();
    ASSERT_TRUE(net1 && net2);
    EXPECT_FALSE(net1->activeSelf());
    EXPECT_FALSE(net2->activeSelf());
    auto pattern = net1->GetComponent<engine::Renderer>()->sharedMaterial()->mainTexture();
    ASSERT_TRUE(pattern);
    auto web = engine::Resources::Load<engine::Material>("Materials/Web");
    ASSERT_TRUE(web);
    SilkBehaviour* plain = Shot(SuperPower::Null);

    crate->BeAttack(plain, web);
    EXPECT_TRUE(net1->activeSelf());
    EXPECT_FALSE(net2->activeSelf());
    // The net wears the web's look and keeps its thread pattern.
    auto* renderer = net1->GetComponent<engine::Renderer>();
    EXPECT_EQ(renderer->sharedMaterial(), web);
    EXPECT_EQ(renderer->material()->mainTexture(), pattern);

    crate->BeAttack(plain, web);
    EXPECT_TRUE(net2->activeSelf());
    EXPECT_EQ(net2->GetComponent<engine::Renderer>()->sharedMaterial(), web);

    const int children = crate->transform().childCount();
    crate->BeAttack(plain, web);
    EXPECT_TRUE(net1->activeSelf());
    EXPECT_TRUE(net2->activeSelf());
    EXPECT_EQ(crate->transform().childCount(), children);
    EXPECT_TRUE(crate->gameObject().activeSelf());
}

TEST_F(CanDragTest, AVenomShotDissolvesTheCrateAndPutsItAwayAfterHalfASecond) {
    CanDrag* crate = Crate({0, 0.5f, 0});
    ASSERT_TRUE(crate);
    auto* renderer = crate->GetComponent<engine::Renderer>();
    crate->BeAttack(Shot(SuperPower::Venom),
                    engine::Resources::Load<engine::Material>("Materials/Web"));
    EXPECT_FALSE(crate->net1->activeSelf());  // venom leaves no net

    Step(13);  // 0.26 s
    EXPECT_TRUE(crate->gameObject().activeSelf());
    const float halfway = renderer->material()->GetFloat("_DissolveValue");
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f);

    Step(13);  // 0.52 s
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_DissolveValue"), 0.5f);
}

}  // namespace

SILK_COMPONENT(BlastNotingEnemy);

namespace flowtest {
namespace {

// A crate dropping into a level's water: the splash, or blood in a hell level, from the
// game's pools for 2 s.
class CanDragWaterTest : public GameFlowTest {
protected:
    // Writes an effect template and a level with a water trigger and a crate above it.
    std::string LevelWithWater(const std::string& rootName) {
        std::filesystem::create_directories(content_.Path() / "DragTest");
        for (const char* effect : {"Splash", "Blood"}) {
            std::ofstream(content_.Path() / "DragTest" / (std::string(effect) + ".json"))
                << R"({ "name": ")" << effect << R"(", "active": false })";
        }
        std::ofstream(content_.Path() / "DragTest" / (rootName + ".json")) << R"({
          "name": ")" << rootName << R"(",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Water", "layer": "Water", "position": [0, -1, 0],
              "components": [{ "BoxCollider": { "isTrigger": true, "size": [6, 2, 6] } }] },
            { "name": "Crate", "template": "Levels/Pieces/DragCrate", "position": [1, 1.5, 0] } ] })";
        return "DragTest/" + rootName;
    }

    ObjectPool* AddPool(ObjectPoolName key, const std::string& effect) {
        engine::SceneObject* pools = scene.Find("FlowScene/Managers/Pools");
        EXPECT_TRUE(pools);
        if (!pools) return nullptr;
        auto* pool =
            scene.CreateObject(effect + "Pool", &pools->transform())->AddComponent<ObjectPool>();
        pool->_objectPoolName = key;
        pool->template_ = engine::Template::Load("DragTest/" + effect);
        return pool;
    }
};

TEST_F(CanDragWaterTest, ACrateFallingIntoWaterSplashesAndBleedsInHell) {
    for (const char* theme : {"Meadow", "Hell"}) {
        SCOPED_TRACE(theme);
        const bool hell = std::string(theme) == "Hell";
        BuildScene({LevelWithWater(std::string(theme) + "_1")});
        ObjectPool* splash = AddPool(ObjectPoolName::FallIntoWaterEffect, "Splash");
        ObjectPool* blood = AddPool(ObjectPoolName::BloodEffect, "Blood");
        ASSERT_TRUE(splash && blood);

        Frames(60);
        ObjectPool* used = hell ? blood : splash;
        ObjectPool* unused = hell ? splash : blood;
        EXPECT_TRUE(unused->spawnPoolList.empty());
        ASSERT_EQ(used->spawnPoolList.size(), 1u);
        engine::SceneObject* effect = used->spawnPoolList.front().Get();
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf());
        // Spawned where the crate met the water (it was dropped at x = 1, z = 100 + 0).
        EXPECT_NEAR(effect->transform().position().x, 1.0f, 0.05f);
        EXPECT_NEAR(effect->transform().position().z, 100.0f, 0.05f);
        EXPECT_LT(effect->transform().position().y, 0.6f);

        Frames(120);  // back in its pool after 2 s
        EXPECT_TRUE(used->spawnPoolList.empty());
        EXPECT_FALSE(effect->activeSelf());
        scene.Clear();
    }
}

}  // namespace
}  // namespace flowtest
