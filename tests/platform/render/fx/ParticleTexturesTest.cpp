// Built-in particle pictures: every name draws a shape inside a transparent border, pictures
// are made once and shared, and an unknown name warns once and falls back to the soft dot.
#include "platform/render/fx/ParticleTextures.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/render/Texture.h"

using namespace engine;

// Reads pixels back from the built-in pictures, mostly their alpha, to check them without
// comparing stored images. The first test runs the same checks over the whole name list, the
// second probes chosen points of particular shapes, and the third takes the fallback path for a
// name outside the set. Pictures come from Get as shared pointers, so comparing two pointers shows
// whether they are the same texture object and not just equal pixels.
TEST(ParticleTextures, EveryNameDrawsAShapeInsideATransparentBorder) {
    for (const std::string& name : ParticleTextures::Names()) {
        std::shared_ptr<const Texture> t = ParticleTextures::Get(name);
        ASSERT_TRUE(t) << name;
        ASSERT_EQ(t->width(), 64) << name;
        ASSERT_EQ(t->height(), 64) << name;
        for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
            EXPECT_EQ(t->GetPixel(x, y).a, 0.0f) << name << " corner " << x << "," << y;
        }
        float strongest = 0.0f;
        int covered = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                float a = t->GetPixel(x, y).a;
                strongest = std::max(strongest, a);
                // The 0.05 cut-off keeps a faint halo from counting as coverage. The limit below
                // is an integer division, 4096 / 10 = 409, so at least 410 pixels must pass.
                covered += a > 0.05f ? 1 : 0;
            }
        }
        EXPECT_GT(strongest, 0.6f) << name;
        EXPECT_GT(covered, 64 * 64 / 10) << name << " covers too little to read at phone size";
        EXPECT_EQ(ParticleTextures::Get(name), t) << name << " is made once";
    }
}

TEST(ParticleTextures, ShapesAreWhereTheirNamesSay) {
    auto alpha = [](const char* name, int x, int y) {
        return ParticleTextures::Get(name)->GetPixel(x, y).a;
    };
    EXPECT_EQ(alpha("Ring", 32, 32), 0.0f) << "a ring is hollow";
    // Row 0 is the top, so this point lies 25 pixels above the centre, on the band itself.
    EXPECT_GT(alpha("Ring", 32, 7), 0.9f);
    EXPECT_GT(alpha("HardDot", 32, 32), 0.99f);
    // (40, 40) is about 11 pixels from the centre, where the soft dot must already have faded.
    EXPECT_GT(alpha("HardDot", 32, 32), alpha("SoftDot", 40, 40) + 0.3f);
    EXPECT_GT(alpha("Droplet", 32, 12), 0.9f) << "round head at the top";
    EXPECT_LT(alpha("Droplet", 24, 58), 0.1f) << "pointed tail at the bottom";
    Color coin = ParticleTextures::Get("Coin")->GetPixel(32, 20);
    EXPECT_GT(coin.r, coin.b + 0.4f) << "gold, not white: drawn untinted";
}

TEST(ParticleTextures, UnknownNamesWarnOnceAndFallBackToTheSoftDot) {
    LogCapture log;
    EXPECT_EQ(ParticleTextures::Get("Glitter"), ParticleTextures::Get("SoftDot"));
    // The second request must return the same fallback silently, which is why the count below
    // stays at 1.
    EXPECT_EQ(ParticleTextures::Get("Glitter"), ParticleTextures::Get("SoftDot"));
    EXPECT_EQ(log.Count("Glitter"), 1);
    EXPECT_FALSE(ParticleTextures::Has("Glitter"));
}
