// The four killing powers on the real templates: a web shot from "Player/Silk" spawned with the
// power active (so it carries the real "Net/SuperPower/<power>" attachment) hits the street thug
// of the enemy scenario, and the enemy dissolves, burns, freezes and shatters, or is swallowed.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/EnemyScenario.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameManager.h"
#include "managers/ObjectPool.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundEffectControl.h"
#include "persistence/SoundName.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "powers/SuperPower_BlackHole.h"
#include "powers/SuperPower_Fire.h"
#include "powers/SuperPower_Ice.h"
#include "powers/SuperPower_Venom.h"
#include "props/IceToEnemy.h"
#include "skins/NetSkinName.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Each test drops a web shot on the thug's chest with one power active, then steps time and reads
// what happened to the enemy, the shot and the effect. BuildMeadow has to come first: it loads the
// level and records the enemy count and award that ExpectCountedOnce compares against. Shot then
// repeats the pool's spawn calls by hand, and HitChest adds the strike. Because the strike is a
// direct call, tests can check its immediate results before running a frame, and the delays they
// measure start at the hit.
class SuperPowerKillTest : public enemytest::EnemyScenarioTest {
protected:
    // The dummy driver is selected before the base fixture builds anything, and TearDown changes
    // it again only after the base has torn down, so the whole scenario runs under one driver.
    void SetUp() override {
        engine::AudioSystem::SetDriver("dummy");
        EnemyScenarioTest::SetUp();
    }
    void TearDown() override {
        EnemyScenarioTest::TearDown();
        engine::AudioSystem::SetDriver("");
    }

    /// The thug's level, with the web skin "Fire" worn so a shot carries a skin decoration.
    void BuildMeadow() {
        BuildLevel("Meadow");
        if (SaveManager* save = SaveManager::KelInstance())
            save->netSkinName = NetSkinName::Normal_Fire;
        // These baselines are taken once the level is built and before any hit. The -1 only marks
        // a thug without a combat position; ExpectCountedOnce asserts the position first, so -1 is
        // never compared.
        startEnemies_ = enemy->combatPostion ? enemy->combatPostion->enemyNumber : -1;
        startAward_ = game().currentLevelAward;
    }

    /// A shot as the pool hands it out while `power` is active, sitting on the thug's chest.
    SilkBehaviour* Shot(SuperPower power) {
        // The power must be active before the spawn hooks run, since the shot gets its attachment
        // according to the power in force at that time.
        game().SetSuperPower(power);
        auto shot = engine::Template::Load("Player/Silk");
        // An ASSERT cannot be used in a function that returns a value, so a missing template is
        // recorded here and reported to the caller as null.
        EXPECT_TRUE(shot);
        if (!shot) return nullptr;
        SceneObject* o = shot->Instantiate(Part("spine.002")->transform().position(),
                                           engine::Quaternion::identity());
        auto* silk = o->GetComponent<SilkBehaviour>();
        silk->OnInstant();
        silk->OnSpawn({});
        o->SetActive(true);  // the pool activates a shot after its spawn hook
        return silk;
    }

    /// The shot strikes the thug's chest as a contact delivers it.
    SilkBehaviour* HitChest(SuperPower power) {
        SilkBehaviour* silk = Shot(power);
        // Calling the hit handler directly skips the flight and the physics contact, so the result
        // does not depend on aim or on frame timing.
        if (silk) silk->HitTargetPeople(Part("spine.002"));
        return silk;
    }

    // Inactive children are searched too, because the tests still read the material after death
    // has switched the body off. The result is null when there is no skinned renderer, so callers
    // assert it before use.
    engine::Material* Skin() {
        auto* skin = enemy->body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        return skin ? skin->material() : nullptr;
    }
    SceneObject* Face() { return &enemy->enemyFaceControl->faceRenderer->gameObject(); }

    /// The enemy went down once: one count off its position and one award.
    void ExpectCountedOnce() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(enemy->combatPostion);
        // Exact equality is what catches a double death: from an award of 0, one death gives 20
        // and passes, while two would give 40 and fail.
        EXPECT_EQ(enemy->combatPostion->enemyNumber, startEnemies_ - 1);
        EXPECT_EQ(game().currentLevelAward, startAward_ + 20);
    }

    /// Gives the game a sound player holding only `name`'s clip, so busy channels count it.
    void HearOnly(SoundName name) {
        game().gameObject().AddComponent<engine::AudioSource>();
        auto* sounds = game().gameObject().AddComponent<SoundEffectControl>();
        // Clips are indexed by the enum's value, so the list needs value + 1 slots: a value of 7
        // would need 8. The wanted clip is then the last slot, which is why back() is checked
        // below, and the slots before it stay empty.
        sounds->clips.resize(static_cast<size_t>(name) + 1);
        sounds->clips[static_cast<size_t>(name)] =
            engine::Resources::Load<engine::AudioClip>("Sounds/" + engine::EnumName(name));
        ASSERT_TRUE(sounds->clips.back());
        game().soundEffectControl = sounds;
        game().SetAudioIsOpen(true);
    }

    // Both are set by BuildMeadow and mean nothing before it.
    int startEnemies_ = 0;
    int startAward_ = 0;
};

TEST_F(SuperPowerKillTest, EachPowerFliesAloneWithoutBallOrStrandAndOnlyTheBlackHoleKeepsTheSkin) {
    BuildMeadow();
    const struct Case {
        SuperPower power;
        bool keepsSkin;
    } cases[] = {{SuperPower::Venom, false},
                 {SuperPower::Fire, false},
                 {SuperPower::Ice, false},
                 {SuperPower::BlackHole, true}};
    // No frame is stepped in this loop, so the checks see exactly the state the spawn hooks leave,
    // and no shot has struck yet.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.power));
        SilkBehaviour* silk = Shot(c.power);
        ASSERT_NE(silk, nullptr);
        ASSERT_TRUE(silk->prop) << "the power's attachment rides on the shot";
        auto* power = silk->prop->GetComponent<SuperPowerBase>();
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->silkBehaviour(), silk);
        EXPECT_FALSE(silk->silk->activeSelf()) << "ball hidden";
        EXPECT_FALSE(silk->silking->gameObject().activeSelf()) << "strand hidden";
        EXPECT_EQ(static_cast<bool>(silk->nowIniNetSkin), c.keepsSkin);
        EXPECT_FALSE(power->isCreatCobweb) << "a killing power draws no strand";
    }
}

TEST_F(SuperPowerKillTest, VenomDissolvesTheEnemyGreenAndKillsItOnce) {
    BuildMeadow();
    // The counting pool is put in place before the hit, so that the splash is spawned from it and
    // can be counted.
    ObjectPool* venom = CountingPool(ObjectPoolName::VenomEffect);
    SilkBehaviour* silk = HitChest(SuperPower::Venom);
    ASSERT_NE(silk, nullptr);
    EXPECT_EQ(venom->spawnPoolList.size(), 1u) << "the venom splash marks the hit";
    EXPECT_FALSE(enemy->enabled()) << "it stops in its tracks";
    EXPECT_TRUE(enemy->melting);
    EXPECT_TRUE(enemy->living) << "it dies when the dissolve ends";
    // The part behaviours are looked for only after a frame, which leaves room for their removal
    // to be deferred. Every muscle must have lost its own.
    Frames(1);
    for (const engine::RagdollMuscle& m : enemy->ragdoll->muscles())
        EXPECT_EQ(m.gameObject->GetComponent<RagdollPartBehaviour>(), nullptr) << m.name;
    ASSERT_NE(Skin(), nullptr);
    // Despite its name, this property is read as a colour: the edge of the dissolve, green here
    // and orange for fire.
    const engine::Color edge = Skin()->GetColor("_DissolveGradientTexture");
    EXPECT_FLOAT_EQ(edge.g, 1.0f);
    EXPECT_FLOAT_EQ(edge.r, 0.0f);

    Seconds(0.5f);
    // The value ends at 0.5, not 1. A steady rise over one second would read about 0.25 here, so
    // the bounds show it is under way without fixing its exact pace.
    const float halfway = Skin()->GetFloat("_DissolveValue");
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.45f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Skin()->GetFloat("_DissolveValue"), 0.5f);
    EXPECT_FALSE(enemy->living);
    EXPECT_FALSE(enemy->body->activeSelf());
    EXPECT_FALSE(Face()->activeSelf());
    ExpectCountedOnce();
}

TEST_F(SuperPowerKillTest, AVenomShotThatMissesLeavesNoSplash) {
    BuildMeadow();
    ObjectPool* venom = CountingPool(ObjectPoolName::VenomEffect);
    SilkBehaviour* silk = Shot(SuperPower::Venom);
    ASSERT_NE(silk, nullptr);
    // The effect is requested without HitTargetPeople having run, so the shot has no enemy to
    // mark.
    silk->CreatHitEffect();
    EXPECT_TRUE(venom->spawnPoolList.empty());
}

TEST_F(SuperPowerKillTest, FireSetsTheHipsAlightCharsTheBodyAndBurnsItAway) {
    BuildMeadow();
    ASSERT_NE(HitChest(SuperPower::Fire), nullptr);
    engine::Transform& hips = enemy->hips->transform();
    SceneObject* fire = nullptr;
    // Only direct children of the hips are searched, so flames attached elsewhere on the body
    // would fail the test.
    for (engine::Transform* child : hips.children())
        if (child->gameObject().name() == "Fire") fire = &child->gameObject();
    ASSERT_NE(fire, nullptr) << "the flames sit on the hips";
    EXPECT_LT(Vector3::Distance(fire->transform().position(), hips.position()), 0.05f);
    EXPECT_TRUE(enemy->isFall) << "the ordinary knock-back still throws the burning body";
    EXPECT_FALSE(enemy->isCanMove);
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Dead);
    EXPECT_FLOAT_EQ(enemy->ragdoll->mappingWeight, 1.0f);
    ASSERT_NE(Skin(), nullptr);
    EXPECT_NEAR(Skin()->GetColor("_Color").r, 0.337f, 1e-4f) << "charred";
    EXPECT_TRUE(enemy->melting);

    // Together with the next wait this brackets the start of the dissolve: still 0 at 0.4 s, above
    // 0 at 0.7 s.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Skin()->GetFloat("_DissolveValue"), 0.0f) << "it burns before it dissolves";
    EXPECT_TRUE(enemy->living);
    Seconds(0.3f);
    const engine::Color edge = Skin()->GetColor("_DissolveGradientTexture");
    EXPECT_FLOAT_EQ(edge.r, 1.0f);
    EXPECT_FLOAT_EQ(edge.g, 0.2f);
    EXPECT_GT(Skin()->GetFloat("_DissolveValue"), 0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(enemy->living);
    EXPECT_FALSE(enemy->body->activeSelf());
    EXPECT_FALSE(Face()->activeSelf());
    EXPECT_NEAR(Skin()->GetColor("_Color").r, 0.337f, 1e-4f)
        << "dying keeps the charred look, not the dead material";
    ExpectCountedOnce();
}

TEST_F(SuperPowerKillTest, IceFreezesTheEnemyInABlockThatShattersTwoSecondsLater) {
    BuildMeadow();
    HearOnly(SoundName::IceBroken);
    SilkBehaviour* silk = HitChest(SuperPower::Ice);
    ASSERT_NE(silk, nullptr);
    EXPECT_FALSE(enemy->isFall) << "a frozen enemy is not knocked back";
    IceToEnemy* ice = nullptr;
    for (engine::Transform* child : enemy->transform().children())
        if (auto* block = child->gameObject().GetComponent<IceToEnemy>()) ice = block;
    ASSERT_NE(ice, nullptr) << "the block is made under the enemy";
    EXPECT_LT(Vector3::Distance(ice->transform().position(), enemy->hips->transform().position()),
              0.05f);
    ASSERT_GE(ice->iceCube.size(), 10u);
    for (auto& cube : ice->iceCube) EXPECT_FALSE(cube->gameObject().activeSelf());

    // Early enough that some cubes are still hidden: more than one shows, but not the whole block.
    Seconds(0.3f);
    int shown = 0;
    for (auto& cube : ice->iceCube) shown += cube->gameObject().activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 1) << "cubes appear one after another";
    EXPECT_LT(shown, static_cast<int>(ice->iceCube.size()));
    EXPECT_TRUE(enemy->living) << "frozen, not yet dead";

    // This is 1.9 s after the hit and the next check is at 2.1 s, so the two straddle the
    // two-second shatter. Until then the cubes are full size and kinematic, which holds the block
    // together.
    Seconds(1.6f);
    EXPECT_TRUE(enemy->living);
    for (auto& cube : ice->iceCube) {
        EXPECT_TRUE(cube->gameObject().activeSelf());
        EXPECT_NEAR(cube->transform().localScale().x, 1.0f, 0.01f);
        EXPECT_TRUE(cube->isKinematic());
    }
    // Taken just before the shatter, so the difference is the breaking sound. HearOnly loaded no
    // other clip that could add a channel.
    const int busy = engine::AudioSystem::busyChannelCount();
    Seconds(0.2f);
    EXPECT_FALSE(enemy->living) << "it shatters";
    EXPECT_FALSE(enemy->myRigidbody->gameObject().activeSelf()) << "the body goes with the ice";
    EXPECT_FALSE(silk->gameObject().activeSelf()) << "the shot ends with the block";
    EXPECT_EQ(engine::AudioSystem::busyChannelCount(), busy + 1) << "the ice breaks aloud";
    const Vector3 centre = ice->transform().position();
    Seconds(1.0f);
    for (size_t i = 0; i < ice->iceCube.size(); ++i) {
        const engine::Transform& piece = ice->iceCube[i]->transform();
        EXPECT_TRUE(ice->iceCube[i]->gameObject().activeSelf()) << "the pieces lie a while";
        EXPECT_LT(piece.position().y, 0.4f) << i << ": every piece is down on the floor";
        EXPECT_GT(piece.position().y, 0.1f) << i << ": and not through it";
        Vector3 out = piece.position() - centre;
        // Height is dropped so that falling does not pass for bursting: a piece 0.3 m aside and 1
        // m down is over 1 m away in space, but counts as 0.3 and fails.
        out.y = 0;
        EXPECT_GT(out.magnitude(), 0.4f) << i << ": the block has burst apart";
    }
    // Counting this late, about three seconds after the shatter, also catches a second death
    // booked while the pieces lie about or are cleared.
    Seconds(2.0f);
    ExpectCountedOnce();
}

TEST_F(SuperPowerKillTest, ABlackHoleOpensBehindTheEnemyAndSwallowsIt) {
    BuildMeadow();
    SilkBehaviour* silk = HitChest(SuperPower::BlackHole);
    ASSERT_NE(silk, nullptr);
    EXPECT_FALSE(enemy->living) << "dead at once";
    EXPECT_TRUE(enemy->isFall) << "the ordinary reaction runs while it is swallowed";
    // The hole hangs under the enemy's parent, not the enemy, which shrinks and is switched off; a
    // child would shrink and vanish with it, yet the hole must outlast it.
    engine::Transform* parent = enemy->transform().parent();
    ASSERT_NE(parent, nullptr);
    SceneObject* hole = nullptr;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().name() == "BlackHole") hole = &child->gameObject();
    ASSERT_NE(hole, nullptr) << "the hole opens beside the enemy, under its parent";
    EXPECT_LT(Vector3::Distance(hole->transform().position(),
                                enemy->transform().position() + Vector3::up()),
              0.01f);
    EXPECT_FLOAT_EQ(hole->transform().localScale().x, 0.5f);

    // Checks fall at 0.5 s, 0.8 s and 1.3 s after the hit: the enemy is part shrunk, then gone
    // while the hole is still open, then the hole is closed too.
    Seconds(0.5f);
    const float shrinking = enemy->transform().localScale().x;
    EXPECT_LT(shrinking, 1.0f);
    EXPECT_GT(shrinking, 0.5f);
    Seconds(0.3f);
    EXPECT_FALSE(enemy->gameObject().activeSelf()) << "swallowed after 0.7 s";
    EXPECT_TRUE(hole->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(hole->activeSelf()) << "the hole closes after a second";
    ExpectCountedOnce();
}

}  // namespace
