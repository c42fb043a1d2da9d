// The transform starters: which property and space each drives, rotation paths, look-at,
// punches and the reproducible shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {

// Runs transform tweens on one child object and compares the pose they leave with values worked
// out by hand. The fixture puts the object at local (1, 2, 3) under a parent at x 10 with scale 2,
// so world position is 10 + 2 * local on x and 2 * local on y and z, which tells world starters
// from local ones. Tests start a tween, advance the shared TweenManager with Step, then read the
// transform back. Loops that reuse the object must put its pose back between cases, because a
// tween starts from whatever pose it finds.
class TransformTweens : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        parent = scene.CreateObject("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        object = scene.CreateObject("Object", &parent->transform());
        t = &object->transform();
        t->SetLocalPosition({1, 2, 3});
    }
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
    Transform* t = nullptr;
};

// Compares each component on its own, so a failure names the axis that is off. The default
// tolerance leaves room for rounding through the parent's transform; tests that expect a return to
// the start pass a tighter 1e-5.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct AxisCase {
    const char* name;
    // A plain function pointer, so the address of a starter fits directly, and so does a lambda as
    // long as it captures nothing.
    TweenHandle (*start)(Transform&, float, float);
    Vector3 (*read)(const Transform&);
    // Index into the Vector3 that `read` returns: 0 is x, 1 is y, 2 is z.
    int axis;
};

}  // namespace

TEST_F(TransformTweens, SingleAxisStartersMoveOneAxisInTheirSpace) {
    const AxisCase cases[] = {
        {"MoveX", &Tweens::MoveX, [](const Transform& x) { return x.position(); }, 0},
        {"MoveY", &Tweens::MoveY, [](const Transform& x) { return x.position(); }, 1},
        {"MoveZ", &Tweens::MoveZ, [](const Transform& x) { return x.position(); }, 2},
        {"LocalMoveX", &Tweens::LocalMoveX, [](const Transform& x) { return x.localPosition(); },
         0},
        {"LocalMoveY", &Tweens::LocalMoveY, [](const Transform& x) { return x.localPosition(); },
         1},
        {"LocalMoveZ", &Tweens::LocalMoveZ, [](const Transform& x) { return x.localPosition(); },
         2},
        {"ScaleX", &Tweens::ScaleX, [](const Transform& x) { return x.localScale(); }, 0},
        {"ScaleY", &Tweens::ScaleY, [](const Transform& x) { return x.localScale(); }, 1},
        {"ScaleZ", &Tweens::ScaleZ, [](const Transform& x) { return x.localScale(); }, 2},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left one axis at 7, so position and scale go back before `before` is
        // read. Otherwise that change would become part of the expected value.
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalScale({1, 1, 1});
        const Vector3 before = c.read(*t);
        c.start(*t, 7.0f, 1.0f);
        Step(1.0f);
        Vector3 expected = before;
        // Just the driven axis changes; the other two must keep their old values. For MoveX the
        // world position goes from (12, 4, 6) to (7, 4, 6).
        expected[c.axis] = 7.0f;
        ExpectNear(c.read(*t), expected);
    }
}

TEST_F(TransformTweens, WorldAndLocalMovesAndScales) {
    // World x 14 is 4 to the right of the parent, and its scale of 2 halves that to local x 2.
    Tweens::Move(*t, {14, 0, 0}, 1.0f);
    Step(1.0f);
    ExpectNear(t->localPosition(), {2, 0, 0});  // under a parent at x 10, scaled 2
    Tweens::LocalMove(*t, {1, 1, 1}, 1.0f);
    Step(1.0f);
    // Back the other way: local (1, 1, 1) gives 10 + 2 * 1 = 12 on x and 2 on y and z.
    ExpectNear(t->position(), {12, 2, 2});
    Tweens::Scale(*t, 3.0f, 1.0f);
    Step(1.0f);
    ExpectNear(t->localScale(), {3, 3, 3});
}

TEST_F(TransformTweens, AxisTweensOnOneObjectDoNotFight) {
    Tweens::LocalMoveX(*t, 5.0f, 1.0f);
    Tweens::LocalMoveY(*t, -5.0f, 0.5f);
    // The y tween ends here while the x tween is half done. The second step must finish x without
    // putting y back, and z must stay at the 3 it had from SetUp.
    Step(0.5f);
    Step(0.5f);
    ExpectNear(t->localPosition(), {5, -5, 3});
}

TEST_F(TransformTweens, EulerRotationTakesTheShortWayUnlessRelative) {
    t->SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees through 0, so half way is no rotation at all. Going the long
    // way round would put the middle at 180.
    Tweens::LocalRotate(*t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.05f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);

    // A relative full turn spins, and keeps spinning with Incremental loops.
    t->SetLocalRotation(Quaternion::identity());
    // 0 and 360 are the same orientation, so a short-way turn would not move. SetRelative makes
    // the 360 an amount to turn by.
    TweenHandle spin = Tweens::LocalRotate(*t, {0, 360, 0}, 1.0f)
                           .SetRelative()
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Incremental);
    Step(0.25f);
    EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 0.05f);
    // 1.5 s have now run, which is 540 degrees in total and reads as 180. The second loop carried
    // on from the end of the first.
    Step(1.25f);
    EXPECT_NEAR(t->localEulerAngles().y, 180.0f, 0.05f);
    // The spin never ends by itself and would go on writing the local rotation during the world
    // rotation below.
    spin.Kill();

    // World rotation under a turned parent.
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    // The parent is turned by 90, so a world yaw of 180 leaves a local yaw of 90. Both are checked
    // below.
    Tweens::Rotate(*t, {0, 180, 0}, 1.0f);
    Step(1.0f);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweens, QuaternionRotationsSlerp) {
    const Quaternion end = Quaternion::Euler(0, 0, 120);
    Tweens::RotateQuaternion(*t, end, 1.0f).SetEase(Ease::Linear);
    // Half of the 120 degree turn about z, measured from the identity it started at: 60.
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 60.0f, 0.05f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), end), 0.0f, 0.05f);
    Tweens::LocalRotateQuaternion(*t, Quaternion::identity(), 1.0f);
    Step(1.0f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(TransformTweens, LookAtAimsFromWhereTheObjectIsAtStart) {
    t->SetLocalPosition({0, 0, 0});  // world (10, 0, 0)
    // The steps below add up to 1 s: 0.5 of delay, then half of the turn.
    Tweens::LookAt(*t, {10, 0, 5}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    t->SetPosition({10, 0, -5});  // moved before the delay ends: aims from here
    Step(0.25f);
    Step(0.5f);
    EXPECT_NEAR(Vector3::Angle(t->forward(), {0, 0, 1}), 0.0f, 0.1f);  // already facing it
    t->SetPosition({0, 0, 0});
    // From the origin, (5, 0, 0) lies along +x, a quarter turn away from the +z the object faces.
    // Half the time gives 45 degrees.
    Tweens::LookAt(*t, {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(Vector3::Angle(t->forward(), {0, 0, 1}), 45.0f, 0.1f);
    Step(0.5f);
    EXPECT_NEAR(Vector3::Angle(t->forward(), {1, 0, 0}), 0.0f, 0.1f);
}

TEST_F(TransformTweens, PunchSwingsAlongThePunchAndSettlesAtTheStart) {
    struct Case {
        float elasticity;
        bool passesStart;
    };
    // With elasticity 1 the swing must also go below the start, and with 0 it must stay on the
    // punch's side.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        t->SetLocalPosition({1, 2, 3});
        Tweens::PunchPosition(*t, {0, 2, 0}, 1.0f, 5, c.elasticity);
        // Both extremes begin at the resting local y of 2. With a punch of 2 the top of the swing
        // can be at most 4.
        float highest = 2, lowest = 2;
        // 100 steps of 0.01 s cover the whole second, finely enough to sample close to the peaks.
        for (int i = 0; i < 100; ++i) {
            Step(0.01f);
            EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-5f);  // only along the punch
            highest = std::fmax(highest, t->localPosition().y);
            lowest = std::fmin(lowest, t->localPosition().y);
        }
        EXPECT_GT(highest, 3.8f);  // close to the full punch early on
        EXPECT_LE(highest, 4.0f);
        // The margin of 1e-3 keeps rounding around the start from counting as a swing past it.
        EXPECT_EQ(lowest < 2.0f - 1e-3f, c.passesStart);
        ExpectNear(t->localPosition(), {1, 2, 3}, 1e-5f);
    }
    Tweens::PunchScale(*t, {0.5f, 0.5f, 0.5f}, 0.5f);
    Tweens::PunchRotation(*t, {0, 0, 30}, 0.5f);
    Step(0.0125f);  // the first peak of 10 swings in 0.5 s
    // 0.0125 s is 2.5% of the duration, and the peak has faded by as much: 30 * 0.975 = 29.25. The
    // scale peak is then about 1 + 0.5 * 0.975 = 1.4875, above the 1.45 asked for.
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 29.25f, 0.1f);
    EXPECT_GT(t->localScale().x, 1.45f);
    // Brings the total to 0.5 s, the full length of both punches, so scale and rotation must be
    // back at rest.
    Step(0.4875f);
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(TransformTweens, ShakesAreReproducibleBoundedAndEndAtTheStart) {
    // Plays one whole shake, 50 steps of 0.02 s, and returns the position after each step.
    // Clearing and moving back to zero first gives each recording the same start, so the seed is
    // the one input that differs.
    auto record = [&](uint32_t seed) {
        TweenManager::Get().Clear();
        t->SetLocalPosition({0, 0, 0});
        Tweens::ShakePosition(*t, 1.0f, Vector3(1, 2, 0), 10, 90.0f, true, seed);
        std::vector<Vector3> path;
        for (int i = 0; i < 50; ++i) {
            Step(0.02f);
            path.push_back(t->localPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = record(7);
    // Compared exactly, without a tolerance: one seed must give the same path down to the last
    // bit.
    EXPECT_EQ(record(7), first);
    EXPECT_NE(record(8), first);
    float largest = 0;
    for (const Vector3& p : first) {
        // Each axis is bounded by its own strength, 1 on x and 2 on y, with a little slack for
        // rounding.
        EXPECT_LE(std::fabs(p.x), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 2.0f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);  // no strength on z
        largest = std::fmax(largest, p.magnitude());
    }
    // A shake that never moved would pass the bounds and the repeat check, so some real movement
    // is asked for as well.
    EXPECT_GT(largest, 0.5f);
    ExpectNear(first.back(), {0, 0, 0}, 1e-5f);

    // Unseeded shakes draw from a sequence that Clear starts over.
    auto unseeded = [&] {
        TweenManager::Get().Clear();
        t->SetLocalRotation(Quaternion::identity());
        Tweens::ShakeRotation(*t, 0.5f, 30.0f);
        // Stops part way through the 0.5 s shake, since at its end the rotation would be back at
        // identity for any draw.
        Step(0.13f);
        return t->localRotation();
    };
    const Quaternion once = unseeded();
    EXPECT_EQ(unseeded(), once);
    // Two identity rotations would be equal too; this shows that the shake had turned the object.
    EXPECT_GT(Quaternion::Angle(once, Quaternion::identity()), 0.5f);
}

TEST_F(TransformTweens, EveryStarterWithNoDurationEndsOnTheFirstUpdate) {
    // The object starts at local (1, 2, 3), world (12, 4, 6), facing +z, unscaled.
    struct Case {
        const char* name;
        TweenHandle (*start)(Transform&);
        Vector3 (*read)(const Transform&);
        Vector3 expected;
    };
    // These readers capture nothing, so they convert to the plain function pointer in Case.
    auto local = [](const Transform& x) { return x.localPosition(); };
    auto scale = [](const Transform& x) { return x.localScale(); };
    auto facing = [](const Transform& x) { return x.forward(); };
    const Case cases[] = {
        {"Move",
         [](Transform& x) {
             return Tweens::Move(x, {14, 0, 0}, 0);
         },
         local,
         {2, 0, 0}},
        {"LocalMove",
         [](Transform& x) {
             return Tweens::LocalMove(x, {4, 5, 6}, 0);
         },
         local,
         {4, 5, 6}},
        {"LocalMoveY", [](Transform& x) { return Tweens::LocalMoveY(x, 7, 0); }, local, {1, 7, 3}},
        {"Scale", [](Transform& x) { return Tweens::Scale(x, 3.0f, 0); }, scale, {3, 3, 3}},
        {"ScaleX", [](Transform& x) { return Tweens::ScaleX(x, 3, 0); }, scale, {3, 1, 1}},
        {"Rotate",
         [](Transform& x) {
             // Rotations are compared by where forward points. The parent is not turned, so world
             // and local rotations give the same direction here.
             return Tweens::Rotate(x, {0, 90, 0}, 0);
         },
         facing, Quaternion::Euler(0, 90, 0) * Vector3::forward()},
        {"LocalRotate",
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, -90, 0}, 0);
         },
         facing, Quaternion::Euler(0, -90, 0) * Vector3::forward()},
        {"RotateQuaternion",
         [](Transform& x) { return Tweens::RotateQuaternion(x, Quaternion::Euler(90, 0, 0), 0); },
         facing, Quaternion::Euler(90, 0, 0) * Vector3::forward()},
        {"LookAt",
         [](Transform& x) {
             // The target differs from the object's world position (12, 4, 6) on x alone, so the
             // object must end up facing +x.
             return Tweens::LookAt(x, {20, 4, 6}, 0);
         },
         facing,
         {1, 0, 0}},
        {"PunchPosition",
         [](Transform& x) {
             // A punch or shake ends where it began, so with no duration the pose must come out
             // unchanged.
             return Tweens::PunchPosition(x, {0, 2, 0}, 0);
         },
         local,
         {1, 2, 3}},
        {"PunchScale",
         [](Transform& x) {
             return Tweens::PunchScale(x, {1, 1, 1}, 0);
         },
         scale,
         {1, 1, 1}},
        {"PunchRotation",
         [](Transform& x) {
             return Tweens::PunchRotation(x, {0, 45, 0}, 0);
         },
         facing,
         {0, 0, 1}},
        {"ShakePosition",
         [](Transform& x) { return Tweens::ShakePosition(x, 0, 1.0f); },
         local,
         {1, 2, 3}},
        {"ShakeRotation",
         [](Transform& x) { return Tweens::ShakeRotation(x, 0, 45.0f); },
         facing,
         {0, 0, 1}},
        {"Sequence",
         [](Transform& x) -> TweenHandle {
             // Both children must play within the one update: x reaches 5, y reaches 6 and z keeps
             // its 3. The lambda spells out its return type so that it fits the TweenHandle
             // pointer in Case, whatever Append returns.
             return Tweens::NewSequence(x)
                 .Append(Tweens::LocalMoveX(x, 5, 0))
                 .Append(Tweens::LocalMoveY(x, 6, 0));
         },
         local,
         {5, 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale({1, 1, 1});
        int completed = 0;
        // OnComplete is attached after the starter has returned, yet must still be called, so a
        // tween with no duration may not complete before its first update.
        TweenHandle h = c.start(*t).OnComplete([&] { ++completed; });
        Step(0.0f);  // even a frame that takes no time, as at time scale 0
        ExpectNear(c.read(*t), c.expected);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.IsActive());
        Step(0.1f);
        EXPECT_EQ(completed, 1) << "completes once";
    }
}
