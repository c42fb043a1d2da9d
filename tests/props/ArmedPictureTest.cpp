// With SILK_ARMED_PICTURE=<folder>: the armed enemies as the player sees them, drawn to PNGs
// there for looking at: a shooter and a bat carrier from her stand point, a bullet in flight,
// a knocked-back bullet wrapped in web, and a bat fallen from its dead carrier.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "persistence/SaveKeys.h"
#include "props/ArmedScenario.h"
#include "props/BulletBehaviour.h"
#include "support/LevelPicture.h"

namespace armedtest {
namespace {

constexpr const char* kSwitch = "SILK_ARMED_PICTURE";

class ArmedPictureTest : public ArmedScenarioTest {
protected:
    void Snap(const char* file, Vector3 eye, Vector3 target) {
        picture_.Snap(scene, file, eye, target);
    }
    BulletBehaviour* Flying() {
        for (BulletBehaviour* b : Bullets()) {
            if (b->dir.sqrMagnitude() > 0) return b;
        }
        return nullptr;
    }

    testsupport::LevelPicture picture_{kSwitch};
};

TEST_F(ArmedPictureTest, Picture) {
    if (!picture_.Wanted()) GTEST_SKIP() << "set " << kSwitch << " to a folder";
    ASSERT_TRUE(picture_.Open());
    SaveKeys::FirstKnife.Write(true);

    BuildLevel({{"Shooter", "Shooter", {-1.2f, 0, 0}}, {"Slugger", "Slugger", {1.2f, 0, 0}}});
    Enemy* shooter = FoeNamed("Shooter");
    Enemy* slugger = FoeNamed("Slugger");
    const Vector3 her = player->transform().position();
    const Vector3 fight = her + Vector3{0, 1.0f, 8};
    Snap("armed_stand.png", her + Vector3{0, 4.6f, -7.2f} + Vector3{0, 0, 4}, fight);
    Snap("armed_close.png", fight + Vector3{1.5f, 0.6f, -4.0f}, fight);

    shooter->FindPlayer();
    shooter->AttackA();
    for (int i = 0; i < 60 && !Flying(); ++i) Frames(1);
    BulletBehaviour* bullet = Flying();
    ASSERT_NE(bullet, nullptr);
    Seconds(1.2f);
    const Vector3 at = bullet->transform().position();
    Snap("armed_bullet.png", her + Vector3{0, 4.6f, -7.2f} + Vector3{0, 0, 4}, fight);
    Snap("armed_bullet_close.png", at + Vector3{1.2f, 0.5f, -1.6f}, at);

    ASSERT_NE(ShootAt(at + bullet->dir * 0.6f), nullptr);
    for (int i = 0; i < 60 && !bullet->isCanAttackEnemy; ++i) Frames(1);
    Seconds(0.4f);
    const Vector3 back = bullet->transform().position();
    Snap("armed_parried.png", back + Vector3{1.2f, 0.5f, -1.6f}, back);

    slugger->Die();
    Seconds(3.0f);
    const Vector3 lie = slugger->hips->transform().position();
    Snap("armed_dropped.png", lie + Vector3{1.5f, 1.6f, -2.5f}, lie);
}

}  // namespace
}  // namespace armedtest
