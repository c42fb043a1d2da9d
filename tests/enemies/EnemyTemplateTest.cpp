// The enemy templates in a running level: every template under Enemy/ loads and wakes without
// an error, builds its ragdoll of 16 parts that carry body-part components bound to the enemy
// with hidden nets on the bones, stands on the ground (the ragdoll is not shoved by the outer
// collider and is sized to the body), keeps its web wrappings hidden and on the right bones, has
// 3 hit points and shows exactly its level theme's outfit. The enemy state machine moves
// between its states as the enemy code drives it. With SILK_ENEMY_PICTURE=<folder>, a line-up
// of each theme's variants (one of them limp) goes there as enemies*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameFlowFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/Scene.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"
#include "support/PictureStage.h"

namespace flowtest {
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

/// The enemy folder of each level theme in use.
const std::map<std::string, std::string> kFolderOfTheme = {
    {"Meadow", "1_Meadow_2_Grid_8_Corsair_19_RedInterior"},
    {"Harbor", "Harbor"},
    {"Spacecraft", "6_Spacecraft"},
    {"Hell", "14_Hell"},
};

/// Every enemy template of `folder` ("Enemy/<folder>/<name>"), sorted.
std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& path : engine::Resources::List(".json")) {
        if (!path.starts_with("Enemy/" + folder + "/")) continue;
        out.push_back(path.ends_with(".json") ? path.substr(0, path.size() - 5) : path);
    }
    return out;
}

std::string Theme(const std::string& objectName) {
    return objectName.substr(0, objectName.find('_'));
}

class EnemyTemplateTest : public GameFlowTest, public ::testing::WithParamInterface<std::string> {
protected:
    /// Builds a level "<theme>_1" with every template of the theme's folder standing in a row
    /// on the ground, 1.1 m apart, facing the stand point (with `twiceTheFirst`, the first
    /// template once more at the end), and runs `frames` frames.
    void BuildLevel(const std::string& theme, int frames, bool twiceTheFirst = false) {
        paths = TemplatesIn(kFolderOfTheme.at(theme));
        ASSERT_FALSE(paths.empty()) << "no enemy in the " << theme << " folder";
        if (twiceTheFirst) paths.push_back(paths.front());
        std::ostringstream enemies;
        for (size_t i = 0; i < paths.size(); ++i) {
            const float x = (static_cast<float>(i) - (paths.size() - 1) * 0.5f) * 1.1f;
            enemies << (i ? ",\n" : "") << R"({ "name": "Enemy)" << i << R"(", "template": ")"
                    << paths[i] << R"(", "position": [)" << x
                    << R"(, 0, 0], "rotation": [0, 180, 0] })";
        }
        const std::string level = R"({
          "name": ")" + theme + R"(_1",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "position": [0, 0, -8], "components": [{ "PlayerControl": {} }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [{ "name": "Stand", "position": [0, 0, -8] }, )" +
                                  enemies.str() + R"(] }
          ] })";
        std::filesystem::create_directories(content_.Path() / "EnemyTest");
        std::ofstream(content_.Path() / "EnemyTest" / (theme + "_1.json")) << level;
        BuildScene({"EnemyTest/" + theme + "_1"});
        Frames(frames);
    }

    /// The enemies of the level, in the order of `paths`.
    std::vector<Enemy*> Enemies() {
        std::vector<Enemy*> out;
        for (Enemy* e : scene.FindObjectsOfType<Enemy>()) out.push_back(e);
        std::sort(out.begin(), out.end(), [](Enemy* a, Enemy* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return out;
    }

    std::vector<std::string> paths;
};

// Every theme's folder: its enemies wake without errors and come out whole.
TEST_P(EnemyTemplateTest, EveryEnemyWakesWholeWithItsRagdollPartsAndHiddenNets) {
    const int enemyMaster = engine::LayerMask::NameToLayer("EnemyMaster");
    {
        engine::LogCapture log;
        BuildLevel(GetParam(), 40);
        if (HasFatalFailure()) return;
        for (const engine::LogEntry& e : log.Entries()) {
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.tag << ": " << e.message;
        }
        const std::vector<Enemy*> enemies = Enemies();
        ASSERT_EQ(enemies.size(), paths.size()) << "every template made an enemy";
        for (size_t i = 0; i < enemies.size(); ++i) {
            Enemy* enemy = enemies[i];
            SCOPED_TRACE(paths[i]);
            EXPECT_EQ(enemy->GetHp(), 3);
            EXPECT_TRUE(enemy->living);
            EXPECT_FALSE(enemy->isBoss);

            // The bones carry the outfit now; nothing bone-named is left outside the rig.
            SceneObject* body = enemy->body.Get();
            ASSERT_TRUE(body);
            EXPECT_EQ(body->transform().Find("Attachments"), nullptr);
            auto* humanoid = body->GetComponent<engine::HumanoidCharacter>();
            ASSERT_TRUE(humanoid && humanoid->rig());

            // The wrappings: hidden, one child to scale in, riding on their bones.
            const struct {
                const char* name;
                SceneObject* net;
                const char* bone;
            } nets[] = {{"headNet", enemy->headNet.Get(), "face"},
                        {"armNet", enemy->armNet.Get(), "hand.R"},
                        {"footNet", enemy->footNet.Get(), "shin.R"}};
            for (const auto& n : nets) {
                SCOPED_TRACE(n.name);
                ASSERT_TRUE(n.net);
                EXPECT_FALSE(n.net->activeSelf());
                EXPECT_EQ(n.net->transform().childCount(), 1);
                EXPECT_EQ(n.net->transform().parent(), humanoid->bone(n.bone));
            }
            ASSERT_TRUE(enemy->onWallSilk);
            EXPECT_FALSE(enemy->onWallSilk->activeSelf());
            EXPECT_TRUE(enemy->hintPos);
            EXPECT_TRUE(enemy->dieMaterials);

            // The ragdoll: 16 parts on EnemyMaster, each bound to this enemy, with a hidden
            // net on the bone it follows; the head part is the one tagged "Head".
            engine::ActiveRagdoll* ragdoll = enemy->ragdoll.Get();
            ASSERT_TRUE(ragdoll && ragdoll->isBuilt());
            ASSERT_EQ(ragdoll->muscles().size(), 16u);
            for (engine::RagdollMuscle& m : ragdoll->muscles()) {
                SCOPED_TRACE(m.name);
                SceneObject* part = m.gameObject.Get();
                ASSERT_TRUE(part);
                EXPECT_EQ(part->layer(), enemyMaster);
                EXPECT_EQ(part->CompareTag("Head"), m.name == "face");
                auto* behaviour = part->GetComponent<RagdollPartBehaviour>();
                ASSERT_TRUE(behaviour);
                EXPECT_EQ(behaviour->enemy.Get(), enemy);
                EXPECT_EQ(behaviour->ragdoll.Get(), ragdoll);
                ASSERT_TRUE(behaviour->partNet);
                EXPECT_FALSE(behaviour->partNet->activeSelf());
                EXPECT_EQ(behaviour->partNet->transform().parent(), m.target.Get());
                EXPECT_LT(Vector3::Distance(behaviour->partNet->transform().position(),
                                            part->transform().position()),
                          0.06f * enemy->transform().lossyScale().y)
                    << "the net sits on its part";
            }

            // The physical parts are cut to the same body as the visible one.
            const engine::HumanoidProportions& seen = humanoid->proportions;
            const engine::HumanoidProportions& felt = ragdoll->proportions;
            EXPECT_EQ(seen.height, felt.height);
            EXPECT_EQ(seen.shoulderWidth, felt.shoulderWidth);
            EXPECT_EQ(seen.hipWidth, felt.hipWidth);
            EXPECT_EQ(seen.armLength, felt.armLength);
            EXPECT_EQ(seen.legLength, felt.legLength);
            EXPECT_EQ(seen.headSize, felt.headSize);
            EXPECT_EQ(seen.girth, felt.girth);

            // Standing: the ragdoll is sized to the body and nothing pushes it about, so the
            // physical head stays where the animated one is.
            engine::RagdollMuscle& head = ragdoll->muscles()[3];
            const float scale = enemy->transform().lossyScale().y;
            const Vector3 foot = enemy->transform().position();
            EXPECT_GT(head.transform->position().y - foot.y, 1.35f * scale);
            EXPECT_LT(Vector3::Distance(head.transform->position(), head.target->position()),
                      0.15f * scale);
            const Vector3 hips = ragdoll->muscles()[0].transform->position();
            EXPECT_LT(Vector3(hips.x - foot.x, 0, hips.z - foot.z).magnitude(), 0.15f * scale);

            auto* faces = body->GetComponent<EnemyFaceControl>();
            ASSERT_TRUE(faces);
            ASSERT_EQ(faces->face.size(), 5u);
            for (const auto& texture : faces->face) EXPECT_TRUE(texture);
            faces->ChangeFace(1);
            engine::Renderer* face = humanoid->faceRenderer();
            ASSERT_TRUE(face);
            EXPECT_EQ(face->material()->mainTexture(), faces->face[1]) << "the hurt face shows";
        }
    }
}

// Each folder's enemies wear their own theme's outfit in its levels, and nothing else.
TEST_P(EnemyTemplateTest, EachEnemyShowsExactlyItsThemesOutfit) {
    {
        const std::string theme = GetParam();
        BuildLevel(theme, 2);
        if (HasFatalFailure()) return;
        const std::vector<Enemy*> enemies = Enemies();
        ASSERT_EQ(enemies.size(), paths.size());
        for (size_t i = 0; i < enemies.size(); ++i) {
            SCOPED_TRACE(paths[i]);
            int shown = 0;
            for (const auto& piece : enemies[i]->decoration) {
                ASSERT_TRUE(piece);
                EXPECT_EQ(piece->activeSelf(), Theme(piece->name()) == theme) << piece->name();
                shown += piece->activeSelf();
            }
            EXPECT_GE(shown, 1) << "an enemy dresses for its theme";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, EnemyTemplateTest,
                         ::testing::Values("Meadow", "Harbor", "Spacecraft", "Hell"),
                         [](const auto& info) { return info.param; });

// The state machine the enemy code drives: walking, the swing, a hit, being dragged (a trigger
// fired every frame must not restart the dangle), the guarded walk, guns, getting up.
class EnemyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        SceneObject* enemy = scene.CreateObject("Enemy");
        engine::HumanoidRig::BuildSkeleton(scene, engine::HumanoidProportions{},
                                           &enemy->transform());
        animator = enemy->AddComponent<engine::Animator>();
        animator->SetController(engine::Resources::Load<engine::AnimatorController>("Anim/Enemy"));
        ASSERT_TRUE(animator->controller);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) animator->Evaluate(1.0f / 60);
    }

    engine::Scene scene;
    engine::Animator* animator = nullptr;
};

TEST_F(EnemyControllerTest, TheEnemyCodesParametersLeadToItsStates) {
    using Act = std::function<void(engine::Animator&)>;
    const Act nothing = [](engine::Animator&) {};
    struct Step {
        Act act;
        float seconds;         // then played for this long
        const char* expected;  // the state reached
    };
    const struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"walks and stops",
         {{[](auto& a) { a.SetBool("isWalk", true); }, 0.5f, "Walk"},
          {[](auto& a) { a.SetBool("isWalk", false); }, 0.5f, "Idle"}}},
        {"swings with its fists and comes back",
         {{[](auto& a) { a.SetTrigger("isAttack"); }, 0.2f, "Boxing"}, {nothing, 1.0f, "Idle"}}},
        {"swings on the way and walks on",
         {{[](auto& a) { a.SetBool("isWalk", true); }, 0.5f, "Walk"},
          {[](auto& a) { a.SetTrigger("isAttack"); }, 0.2f, "Boxing"},
          {nothing, 1.0f, "Walk"}}},
        {"reels from a hit",
         {{[](auto& a) { a.SetTrigger("isHit"); }, 0.2f, "Hit"}, {nothing, 0.8f, "Idle"}}},
        {"is dragged off its walk",
         {{[](auto& a) { a.SetBool("isWalk", true); }, 0.5f, "Walk"},
          {[](auto& a) { a.SetTrigger("isDrag"); }, 0.3f, "Drag"}}},
        {"walks guarded behind a shield",
         {{[](auto& a) { a.SetBool("isDefense", true); }, 0.5f, "Defend"},
          {[](auto& a) { a.SetBool("isWalk", true); }, 0.5f, "Walking"},
          {[](auto& a) { a.SetBool("isWalk", false); }, 1.0f, "Defend"}}},
        {"aims and fires a gun, then aims again",
         {{[](auto& a) {
               a.SetInteger("AttackReadyID", 1);
               a.SetInteger("AttackID", 1);
               a.CrossFade("ReadyFire", 0);
           },
           0.5f, "ReadyFire"},
          {[](auto& a) { a.SetTrigger("isAttack"); }, 0.2f, "Attack"},
          {nothing, 1.0f, "ReadyFire"}}},
        {"claws at a wrapped face",
         {{[](auto& a) { a.SetTrigger("isNoFace"); }, 0.2f, "Spat In Face"},
          {nothing, 1.6f, "Idle"}}},
        {"gets up after a throw",
         {{[](auto& a) { a.CrossFade("FlyOut", 0.2f); }, 1.0f, "FlyOut"},
          {[](auto& a) { a.CrossFade("Getting Up", 0.2f); }, 2.4f, "Idle"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->SetController(animator->controller);  // fresh parameters, Idle
        for (const Step& step : c.steps) {
            step.act(*animator);
            Run(step.seconds);
            EXPECT_EQ(animator->currentStateName(), step.expected);
        }
    }
}

TEST_F(EnemyControllerTest, ADraggedEnemyDanglesOnWhileTheDragIsRepeated) {
    animator->SetBool("isWalk", true);
    Run(0.5f);
    animator->SetTrigger("isDrag");
    Run(0.5f);
    ASSERT_EQ(animator->currentStateName(), "Drag");
    const float before = animator->normalizedTime();
    for (int i = 0; i < 30; ++i) {
        animator->SetTrigger("isDrag");  // the enemy fires it each frame while held
        animator->Evaluate(1.0f / 60);
    }
    EXPECT_EQ(animator->currentStateName(), "Drag");
    EXPECT_GT(animator->normalizedTime(), before + 0.4f) << "the dangle was not restarted";
}

// The picture: every variant of a theme in a row, standing, and one more of the first, limp.
class EnemyPictureTest : public EnemyTemplateTest {};

TEST_P(EnemyPictureTest, LineUp) {
    const std::string name =
        GetParam() == "Meadow" ? "enemies.png" : "enemies_" + GetParam() + ".png";
    const auto file = testsupport::PictureFile("SILK_ENEMY_PICTURE", name);
    if (!file) GTEST_SKIP() << "set SILK_ENEMY_PICTURE to a folder to draw";
    constexpr int kWidth = 540, kHeight = 960;
    auto window = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    ASSERT_TRUE(window);
    engine::Screen::SetSize(kWidth, kHeight);
    BuildLevel(GetParam(), 10, true);
    std::vector<Enemy*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    if (engine::ActiveRagdoll* r = enemies.back()->ragdoll.Get()) {
        r->state = engine::RagdollState::Dead;
        r->mappingWeight = 1;
        r->pinWeight = 0;
        r->muscleWeight = 0.4f;
    }
    // With SILK_ENEMY_NETS=1 too, the second enemy shows every wrapping, a web on its left arm
    // and left shin, and the wall splat behind it.
    const char* nets = std::getenv("SILK_ENEMY_NETS");
    if (nets && *nets == '1' && enemies.size() > 1) {
        Enemy* wrapped = enemies[1];
        for (SceneObject* net : {wrapped->headNet.Get(), wrapped->armNet.Get(),
                                 wrapped->footNet.Get(), wrapped->onWallSilk.Get()}) {
            if (net) net->SetActive(true);
        }
        for (engine::RagdollMuscle& m : wrapped->ragdoll->muscles()) {
            auto* part = m.gameObject->GetComponent<RagdollPartBehaviour>();
            if (part && part->partNet && (m.name == "upper_arm.L" || m.name == "shin.L")) {
                part->partNet->SetActive(true);
            }
        }
        if (SceneObject* splat = wrapped->onWallSilk.Get()) {
            splat->transform().SetPosition(wrapped->transform().position() + Vector3(0, 1, 0.4f));
        }
    }
    Frames(90);
    // The camera where the heroine's would be: behind her, above the stand point, alone.
    for (engine::Camera* other : scene.FindObjectsOfType<engine::Camera>()) {
        other->SetEnabled(false);
    }
    const Vector3 centre = enemies.front()->transform().parent()->position();
    testsupport::AddPictureStage(scene, centre + Vector3(0, 2.2f, -8.0f),
                                 centre + Vector3(0, 0.8f, 0));
    Frames(1);
    window->Clear(0, 0, 0, 1);
    engine::RenderPipeline::RenderFrame(kWidth, kHeight);
    EXPECT_TRUE(engine::ScreenCapture::SavePng(*file, kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(Themes, EnemyPictureTest,
                         ::testing::Values("Meadow", "Harbor", "Spacecraft", "Hell"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace flowtest
