// Curves: values at keys, between keys, before the first and after the last key, and the
// constant 1 of a curve without keys.
#include "platform/render/fx/FloatCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(FloatCurve, EvaluatesLinearlyAndHoldsTheEnds) {
    const FloatCurve curve({{0.2f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {
        {-1.0f, 0.5f},   // before the first key: the first value
        {0.0f, 0.5f},    //
        {0.2f, 0.5f},    // at a key
        {0.35f, 0.75f},  // halfway up
        {0.5f, 1.0f},    // at the peak
        {0.75f, 0.5f},   // halfway down
        {1.0f, 0.0f},    // at the last key
        {2.0f, 0.0f},    // after the last key: the last value
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6f) << c.t;
}

TEST(FloatCurve, EmptyIsOneAndASingleKeyIsConstant) {
    EXPECT_EQ(FloatCurve().Evaluate(0.3f), 1.0f);
    const FloatCurve single({{0.5f, 0.25f}});
    EXPECT_EQ(single.Evaluate(0.0f), 0.25f);
    EXPECT_EQ(single.Evaluate(1.0f), 0.25f);
}

TEST(FloatCurve, KeysAtTheSameTimeStepWithoutDividingByZero) {
    const FloatCurve step({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(step.Evaluate(0.25f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.75f), 1.0f);
    EXPECT_TRUE(std::isfinite(step.Evaluate(0.5f)));
}

TEST(FloatCurve, SortKeysReportsAndFixesAuthoredDisorder) {
    FloatCurve curve({{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_FALSE(curve.SortKeys());
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.75f, 1e-6f);
    EXPECT_TRUE(curve.SortKeys());
}
