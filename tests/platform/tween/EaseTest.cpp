// Easing curves: exact end points for every curve, and known values in between.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

// Evaluates the easing curves at their ends, at chosen points between and beyond the end value,
// then checks that the type registry knows them by name. This table feeds the end point test, and
// its size is compared with the number of registered members. A curve added to the enum and the
// registry therefore has to be added here too, or the name test fails.
constexpr Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// One sample of a curve: progress going in and the value that should come out.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAllEases) {
        // Adds the curve's number to a failure message, since the checks in the loop look alike
        // for each curve.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, so a tween never shows a value past its ends.
        EXPECT_FLOAT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownValuesInBetween) {
    // The Out values mirror the In values: Out(t) is 1 - In(1 - t), so OutQuad at 0.5 is 1 - 0.25
    // = 0.75 and InBounce at 0.5 is 1 - 0.765625 = 0.234375. An InOut curve runs the In curve at
    // double speed and half height first, so InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start before leaving
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
        // Every InOut curve is symmetric about its middle.
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        // The tolerance is absolute, which suits expected values rounded to a few decimals, such
        // as the one for InBack.
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackAndElasticOvershootTheEnd) {
    float maxOutBack = 0, maxOutElastic = 0;
    // Samples 0.01 to 0.99 and leaves out the end points, which are pinned to 0 and 1.
    for (int i = 1; i < 100; ++i) {
        maxOutBack = std::fmax(maxOutBack, EvaluateEase(Ease::OutBack, i / 100.0f));
        maxOutElastic = std::fmax(maxOutElastic, EvaluateEase(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxOutElastic, 1.2f);
    // A larger overshoot goes further past the end.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 4.0f), EvaluateEase(Ease::OutBack, 0.7f));
    // Without overshoot the back curve is the plain cubic: at 0.7 both give 1 - 0.3^3 = 0.973.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.7f, 0.0f), EvaluateEase(Ease::OutCubic, 0.7f), 1e-6f);
}

TEST(Ease, AuthoredNamesPickTheRightMembers) {
    const engine::EnumInfo* ease = engine::TypeRegistry::Get().FindEnum(typeid(Ease));
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(ease, nullptr);
    // Equal counts catch a curve that is registered but not listed above, or the reverse.
    EXPECT_EQ(ease->members.size(), std::size(kAllEases));
    // Names are matched to enumerator values, so a registration that pairs a name with the wrong
    // member shows up even when the count is right.
    EXPECT_EQ(ease->ValueOf("Linear"), static_cast<int>(Ease::Linear));
    EXPECT_EQ(ease->ValueOf("OutQuad"), static_cast<int>(Ease::OutQuad));
    EXPECT_EQ(ease->ValueOf("OutBack"), static_cast<int>(Ease::OutBack));
    EXPECT_EQ(ease->ValueOf("InOutBounce"), static_cast<int>(Ease::InOutBounce));
    const engine::EnumInfo* loops = engine::TypeRegistry::Get().FindEnum(typeid(engine::LoopType));
    ASSERT_NE(loops, nullptr);
    EXPECT_EQ(loops->ValueOf("Yoyo"), static_cast<int>(engine::LoopType::Yoyo));
    EXPECT_EQ(loops->ValueOf("Incremental"), static_cast<int>(engine::LoopType::Incremental));
}
