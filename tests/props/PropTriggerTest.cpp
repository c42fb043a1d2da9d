// The trigger contract every prop keeps, on the real prop templates: a web sets the prop off,
// lights its lamp and is put away; nothing sets it off once the game is over; a head-shot dart
// gives up its dart on it; the first-use hint shows until the first trigger and never again;
// a second web at a prop that strikes once does nothing but vanish.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "props/MeleePropScenario.h"
#include "props/ToolPostBehaviour.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace proptest {
namespace {

// Fires real webs at real prop templates and reads back what they changed: the prop's trigger
// state, its lamp material, the web's collider, the save key and the hint panel. The table of
// cases drives the loops, and each pass calls Restart and then BuildFight, which must come before
// prop is used. ShootProp returns the web it fired, so a test can tell a web that was ignored from
// one that never existed. The saw has a test of its own because it goes on taking webs after the
// first.
class PropTriggerTest : public MeleePropScenarioTest {
protected:
    static UIPanel* Hint() { return UIManager::FindPanel("HintPannel"); }
    /// Whether the lamp shows the prop's triggered look.
    bool LampLit() {
        // A missing lamp, renderer or trigger material counts as unlit, so a prop that lacks one
        // fails the lit check instead of crashing the test.
        SceneObject* lamp = prop->hintLight.Get();
        auto* renderer = lamp ? lamp->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer && prop->triggerMaterial &&
               renderer->sharedMaterial() == prop->triggerMaterial;
    }
};

struct PropCase {
    const char* tpl;
    // Also tells the hint test which key must stop the hint from coming back.
    const SaveKeys::Flag* key;
    // Expected as the hint's second argument. The number of spaces matters, since the strings are
    // compared exactly.
    const char* text;
    float scale;
    // False keeps the prop out of the second-web test.
    bool onceOnly;
};
const PropCase kProps[] = {
    {"Props/Knife", &SaveKeys::KnifeProp, " ", 0.96f, true},
    {"Props/Hammer", &SaveKeys::HammerProp, " ", 0.96f, true},
    {"Props/Fist", &SaveKeys::FistProp, " ", 0.96f, true},
    {"Props/ToolPost", &SaveKeys::ToolPostProp, "  ", 0.93f, false},
    {"Props/Spine", &SaveKeys::Spine, " ", 0.96f, true},
};

TEST_F(PropTriggerTest, AWebSetsThePropOffLightsItsLampAndIsPutAway) {
    for (const PropCase& c : kProps) {
        SCOPED_TRACE(c.tpl);
        Restart();
        BuildFight({}, c.tpl, {0, 0, 0});
        // Proves the lamp starts dark, so the lit check after the shot can only pass through a
        // change.
        ASSERT_FALSE(LampLit());
        SilkBehaviour* shot = ShootProp();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(prop->isTrigger) << "the web never set it off";
        EXPECT_EQ(prop->silk.Get(), shot);
        EXPECT_TRUE(shot->isHit);
        // Put away here means that the collider is off; the web object itself can still be read.
        EXPECT_FALSE(shot->mySphereCollider->enabled()) << "the web was not put away";
        EXPECT_TRUE(LampLit()) << "the lamp did not light";
        EXPECT_EQ(c.key->Read(), 1) << "the first-use key was not written";
    }
}

TEST_F(PropTriggerTest, NothingSetsThePropOffOnceTheGameIsOver) {
    BuildFight({}, "Props/Knife", {0, 0, 0});
    // Set after the level is built and before the shot, so only the trigger itself meets the
    // finished game.
    game().gameOver = true;
    SilkBehaviour* shot = ShootProp();
    ASSERT_TRUE(shot);
    EXPECT_FALSE(prop->isTrigger);
    EXPECT_FALSE(prop->attack);
    EXPECT_FALSE(LampLit());
    // An ignored web must not use up the first-use hint either.
    EXPECT_EQ(SaveKeys::KnifeProp.Read(), 0);
}

TEST_F(PropTriggerTest, AHeadShotDartGivesUpItsDartOnTheProp) {
    BuildFight({}, "Props/Hammer", {0, 0, 0});
    SilkBehaviour* shot = ShootProp(SuperPower::HeadShot);
    ASSERT_TRUE(shot);
    // Checked first, because a dart that missed would say nothing about how the prop treats it.
    ASSERT_TRUE(prop->isTrigger) << "the dart never reached the prop";
    // This prop is the object the web carries, not the fixture's prop. It must still exist and
    // merely be switched off.
    ASSERT_TRUE(shot->prop.Get());
    EXPECT_FALSE(shot->prop->activeSelf());
}

TEST_F(PropTriggerTest, TheFirstUseHintShowsUntilTheFirstTriggerAndNeverAgain) {
    for (const PropCase& c : kProps) {
        SCOPED_TRACE(c.tpl);
        Restart();
        BuildFight({}, c.tpl, {0, 0, 0});
        UIPanel* hint = Hint();
        ASSERT_TRUE(hint);
        prop->Init();
        ASSERT_TRUE(hint->isShowIng) << "no hint on the first visit";
        // Fatal, because the lines below index all four arguments. Each any_cast also needs the
        // exact stored type: a double scale or a plain char pointer would throw.
        ASSERT_EQ(hint->Args.size(), 4u);
        EXPECT_LT(Vector3::Distance(std::any_cast<Vector3>(hint->Args[0]),
                                    prop->hintAttack->transform().position()),
                  1e-4f);
        EXPECT_EQ(std::any_cast<std::string>(hint->Args[1]), c.text);
        EXPECT_EQ(std::any_cast<std::string>(hint->Args[2]), "3D");
        EXPECT_FLOAT_EQ(std::any_cast<float>(hint->Args[3]), c.scale);

        // Triggered without a web, so hiding the hint and writing the key must not depend on one.
        prop->TriggerProp(nullptr);
        EXPECT_FALSE(hint->isShowIng) << "the trigger leaves the hint up";
        EXPECT_EQ(c.key->Read(), 1);

        // The same prop in the next level, with the same store: no hint.
        auto copy = engine::Template::Load(c.tpl);
        ASSERT_TRUE(copy);
        SceneObject* again = copy->Instantiate();
        ASSERT_TRUE(again);
        Frames(1);
        again->GetComponent<PropBase>()->Init();
        EXPECT_FALSE(hint->isShowIng) << "the hint came back once its key was written";
    }
}

TEST_F(PropTriggerTest, ASecondWebAtAPropThatStrikesOnceOnlyVanishes) {
    for (const PropCase& c : kProps) {
        if (!c.onceOnly) continue;
        SCOPED_TRACE(c.tpl);
        Restart();
        BuildFight({}, c.tpl, {0, 0, 0});
        ASSERT_TRUE(ShootProp());
        ASSERT_TRUE(prop->isTrigger);
        Seconds(2.0f);  // every strike is over and its part back at rest
        // Records the local pose of every part, inactive ones included, so a strike replayed by
        // any child shows up against its own parent.
        std::vector<engine::Transform*> parts;
        std::vector<Vector3> positions, angles, scales;
        for (auto& t : prop->GetComponentsInChildren<engine::Transform>(true)) {
            parts.push_back(t);
            positions.push_back(t->localPosition());
            angles.push_back(t->localEulerAngles());
            scales.push_back(t->localScale());
        }
        SilkBehaviour* first = prop->silk.Get();
        // Compared with its value before the second web, not with false, so the test holds
        // whatever state the first strike left.
        const bool deadly = prop->attack;
        SilkBehaviour* second = ShootProp();
        ASSERT_TRUE(second);
        EXPECT_FALSE(second->mySphereCollider->enabled()) << "the second web stayed out";
        EXPECT_EQ(prop->silk.Get(), first) << "the second web was taken as a trigger";
        EXPECT_EQ(prop->attack, deadly) << "the second web changed its danger";
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]->gameObject().name());
            EXPECT_LT(Vector3::Distance(parts[i]->localPosition(), positions[i]), 1e-3f);
            EXPECT_LT(Vector3::Distance(parts[i]->localEulerAngles(), angles[i]), 1e-2f);
            EXPECT_LT(Vector3::Distance(parts[i]->localScale(), scales[i]), 1e-3f);
        }
    }
}

TEST_F(PropTriggerTest, TheSawTakesEveryLaterWeb) {
    BuildFight({}, "Props/ToolPost", {0, 0, 0});
    SilkBehaviour* first = ShootProp();
    ASSERT_TRUE(first);
    ASSERT_TRUE(prop->isTrigger);
    // The blade runs at 4 m/s: fire at the middle of the rail as it comes up to it.
    auto* saw = static_cast<ToolPostBehaviour*>(prop);
    engine::Transform& blade = saw->knife->transform();
    // The rail's centre across and along, at the blade's own height, turned into a level position
    // for aiming.
    const Vector3 middle = blade.parent()->TransformPoint({0, blade.localPosition().y, 0});
    // Seconds the web needs from the muzzle to the middle of the rail.
    const float flight = Vector3::Distance(Muzzle(), middle) / SilkBehaviour::kSpeed;
    float last = blade.localPosition().z;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const float z = blade.localPosition().z;
        // The blade is closing when its distance from the middle shrinks: z going from -0.9 to
        // -0.8 counts, 0.1 to 0.2 does not.
        const bool closing = std::abs(z) < std::abs(last);
        last = z;
        // Fires once the blade's remaining time is no longer than the web's flight. At 4 m/s a
        // blade 0.8 m away needs 0.2 s, so a web with a 0.2 s flight meets it at the middle.
        if (closing && std::abs(z) * ToolPostBehaviour::kSecondsPerUnit <= flight) break;
    }
    SilkBehaviour* second = ShootAt(SuperPower::Null, middle);
    ASSERT_TRUE(second);
    Seconds(1.0f);
    EXPECT_EQ(prop->silk.Get(), second);
    // The web must hang from the moving blade itself, so that it travels along with it.
    EXPECT_EQ(second->transform().parent(), &saw->knife->transform()) << "not stuck in the blade";
}

}  // namespace
}  // namespace proptest
