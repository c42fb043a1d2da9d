// Gradients: colour and alpha keys interpolate separately, hold their end values outside the
// keys, and fall back to white / the colour keys' alpha when a list is empty.
#include "platform/render/fx/ColorGradient.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace

TEST(ColorGradient, ColourAndAlphaKeysInterpolateSeparately) {
    ColorGradient g;
    g.colorKeys = {{0.25f, Color(1, 0, 0)}, {0.75f, Color(0, 0, 1)}};
    g.alphaKeys = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-0.5f, Color(1, 0, 0, 1)},       // before every key
        {0.25f, Color(1, 0, 0, 1)},       // at the first colour key
        {0.5f, Color(0.5f, 0, 0.5f, 1)},  // between colour keys, at an alpha key
        {0.75f, Color(0, 0, 1, 0.5f)},    // at a colour key, between alpha keys
        {1.0f, Color(0, 0, 1, 0)},        // at the last alpha key, after the last colour key
        {3.0f, Color(0, 0, 1, 0)},        // after every key
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, std::to_string(c.t));
}

TEST(ColorGradient, EmptyListsFallBack) {
    ExpectColor(ColorGradient().Evaluate(0.5f), Color::white(), "empty");

    ColorGradient alphaOnly;
    alphaOnly.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ExpectColor(alphaOnly.Evaluate(0.5f), Color(1, 1, 1, 0.5f), "alpha keys only");

    ColorGradient colourOnly;
    colourOnly.colorKeys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(0, 0, 0, 0)}};
    ExpectColor(colourOnly.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f),
                "colour keys carry their alpha");
}

TEST(ColorGradient, SortKeysPutsBothListsInTimeOrder) {
    ColorGradient g;
    g.colorKeys = {{1.0f, Color(0, 0, 0)}, {0.0f, Color(1, 1, 1)}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    EXPECT_FALSE(g.SortKeys());
    ExpectColor(g.Evaluate(0.0f), Color(1, 1, 1, 1), "after sorting");
    EXPECT_TRUE(g.SortKeys());
}
